-- Schema QUARN_RH: employees, who are the database users of the ERP, with their rights.
-- Each right is 1 when granted; the readers treat null and any other value as refused.

CREATE TABLE QUARN_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO              NUMBER(10) NOT NULL PRIMARY KEY,
  USERNAME                        VARCHAR2(30) NOT NULL UNIQUE,
  NOME                            VARCHAR2(60) NOT NULL,
  ID_ENTIDADE                     NUMBER(10),
  VISUALIZAR_PEDIDOS              NUMBER(1),
  VISUALIZA_PEDIDOS_USUARIO       NUMBER(1),
  ALTERAR_PEDIDOS                 NUMBER(1),
  ALTERA_PEDIDO_APROVADO          NUMBER(1),
  CANCELAR_PEDIDO                 NUMBER(1),
  VISUALIZAR_REGIOES              NUMBER(1),
  PERMITE_LIBERAR_PRECO_VENDA     NUMBER(1),
  PERMITE_GERAR_ROM_TELA_PEDIDO   NUMBER(1),
  PERMITE_CLIENTE_DEV_ROMANEIO    NUMBER(1),
  LIBERA_PEDIDO_SEM_SINTEGRA      NUMBER(1),
  PERMITE_ALTERAR_ROM_INTEGRADO   NUMBER(1),
  PERMITE_PREC_FORA_FX_LIBERACAO  NUMBER(1),
  VISUALIZA_FRETE_PEDIDO          NUMBER(1),
  -- The stock query's last base (F physical, C quota) and whether the user's orders are
  -- validated against the stock quota ("1").
  BASE_ESTOQUE_COMERCIAL          VARCHAR2(1),
  VERIFICA_ESTOQUE                VARCHAR2(1)
);

-- The right to reopen a closed order.
ALTER TABLE QUARN_RH.FUNCIONARIO ADD PERMITE_REABRIR_PEDIDO NUMBER(1);

-- The item form: whether the user sees and may change an item's commission (MODO 0 raise only,
-- 1 lower only), may switch off the sales-order check and sees the shipping criteria.
ALTER TABLE QUARN_RH.FUNCIONARIO ADD COLUMN PERMITE_VISUALIZAR_COMISSAO NUMBER(1);
ALTER TABLE QUARN_RH.FUNCIONARIO ADD COLUMN MODO_ALTERACAO_COMISSAO NUMBER(1);
ALTER TABLE QUARN_RH.FUNCIONARIO ADD COLUMN PERMITE_DESATIVAR_VALIDACAO NUMBER(1);
ALTER TABLE QUARN_RH.FUNCIONARIO ADD COLUMN VISUALIZA_CRITERIO_EXPEDICAO NUMBER(1);
