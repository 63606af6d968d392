-- A card order with its payment link, not yet paid: order 32 ('132') of two days ago in company 1,
-- customer 101, charged by the integrated card species 2. The link was created (no order number
-- of a payment yet), so the order waits for the financial approval. It has no items, so that
-- stock figures stay as they were. Cancelling it from the order list consults the link's
-- payments, voids what was paid and deletes the link.

INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO,
  SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,
  CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, MERCADO,
  TIPO_FRETE, PEDIDO_CLIENTE, USUARIO_DIGITACAO, USUARIO_CRIACAO, DATA_CRIACAO, DATA_ENTREGA,
  DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL, DESCONTO_DUPLICATA, VALOR_FRETE,
  SITUACAO_SINTEGRA, PEDIDO_PLATAFORMA, REENTREGA, COMISSAO, QUANTIDADE_PREVISTA, VALOR,
  ID_LINK, URL_LINK, CARTAO_SITUACAO)
VALUES (32, '132', 1, TRUNC(SYSDATE) - 2,
  1, 101, 1, 1,
  201, 1, 2, 'E', 1, 'I',
  'C', 'S/N', 'DEMO', 'DEMO', TRUNC(SYSDATE) - 2 + 0.45, TRUNC(SYSDATE) + 3,
  0, 0, 0, 0, 0,
  'H', 0, 0, 2.5, NULL, 389.40,
  'demo-link-132', 'https://checkout.exemplo/demo-link-132', 'P');
