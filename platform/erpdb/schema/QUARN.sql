-- Schema QUARN: the ERP's common objects (session hand-over, key table, configuration,
-- per-user preferences, allowed companies, per-user form rights).
-- Each statement ends with ";". Names stay schema-qualified and types stay Oracle's, so
-- that the declared types reach the engine's catalogue.

-- Rows the host leaves for a plug-in's connection; the plug-in reads and deletes those
-- whose NAME begins with "*BDE*", in ascending N_VALUE. The rows carry the session's
-- password, so the table is private to the session: no other session sees them and they
-- never reach a database file, whether the host commits or not.
CREATE GLOBAL TEMPORARY TABLE QUARN.QUARN_SESSION (
  NAME     VARCHAR2(100) NOT NULL,
  C_VALUE  VARCHAR2(4000),
  N_VALUE  NUMBER
) ON COMMIT PRESERVE ROWS;

-- Key table that feeds IN lists: every session sees only its own rows (a temporary
-- table), so two users filling key 2 at the same time never mix their orders. Rows stay
-- across commits until the session deletes them (the programs empty a key before refilling
-- it) or ends. Exactly one of NUMERO, DATA, CARACTER is filled per row.
CREATE GLOBAL TEMPORARY TABLE QUARN.CLAUSULA_IN (
  CHAVE     NUMBER(10) NOT NULL,
  NUMERO    NUMBER,
  DATA      DATE,
  CARACTER  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- One row, one column per setting.
CREATE TABLE QUARN.CONFIG_QUARN (
  CALCULO_FATURAMENTO          VARCHAR2(20),
  CODIGO_PAIS_EMPRESA          NUMBER(5),
  MOEDA_ESTRANGEIRA1           NUMBER(5),
  MULTI_TABELA_APP_PEDIDO      NUMBER(1),
  UTILIZA_TABELA_PRECO         NUMBER(1),
  ATIVA_LOG_AUDITORIA          NUMBER(1),
  FORMA_FATURAMENTO            VARCHAR2(1),
  GERAR_ROMANEIO_PEDIDO        NUMBER(1),
  LIMITE_ITENS_PEDIDO          NUMBER(5),
  TOTAL_ITENS_NOTA             NUMBER(5),
  UTILIZA_PEDIDO_PLATAFORMA    NUMBER(1),
  UTILIZA_REPLICACAO_DADOS     NUMBER(1),
  VALOR_UNITARIO_TABELA_PRECO  VARCHAR2(1),
  CONTROLA_NUMERACAO_PEDIDO    NUMBER(1),
  -- The stock-update job: offered on the stock query (ESTOQUE_AUTOMATICO 1), or run after every
  -- order change (ESTOQUE_ON_LINE 1).
  ESTOQUE_AUTOMATICO           NUMBER(1),
  ESTOQUE_ON_LINE              NUMBER(1)
);

-- Per-user state of a form's check boxes, kept as an INI image; one row per user and form.
CREATE TABLE QUARN.PREFERENCIA_USUARIO (
  ID_PREFERENCIA_USUARIO  NUMBER(10) NOT NULL PRIMARY KEY,
  USERNAME                VARCHAR2(30) NOT NULL,
  FORM                    VARCHAR2(100) NOT NULL,
  PREFERENCIA             BLOB,
  UNIQUE (USERNAME, FORM)
);

CREATE SEQUENCE QUARN.SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1;

-- The companies that connections of this database may work in.
CREATE TABLE QUARN.EMPRESAS_PERMITIDAS (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL PRIMARY KEY
);

-- Rights of a database user on one program (form) of the host, read by
-- QUARN.PKG_QUARN.GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE for the program the
-- host named with QUARN.PKG_QUARN.SET_PROGRAMA. 1 forbids; null or 0 allows; a user
-- without a row for the program is not restricted.
CREATE TABLE QUARN.PERMISSAO_PROGRAMA (
  USERNAME   VARCHAR2(30) NOT NULL,
  PROGRAMA   VARCHAR2(60) NOT NULL,
  NO_INSERT  NUMBER(1),
  NO_UPDATE  NUMBER(1),
  NO_DELETE  NUMBER(1),
  PRIMARY KEY (USERNAME, PROGRAMA)
);

-- One-day cache of the SEFAZ registry answers, at most one row per CNPJ and UF. DATA is the
-- time of storing, filled by the table.
CREATE TABLE QUARN.CACHE_CADASTRO (
  CNPJ  VARCHAR2(20) NOT NULL,
  UF    VARCHAR2(2) NOT NULL,
  XML   VARCHAR2(4000),
  DATA  DATE DEFAULT SYSDATE
);

-- The item form: which commercial stock routine shows a product's stock (1 per company,
-- 2 commercial) and whether orders carry the item's commission.
ALTER TABLE QUARN.CONFIG_QUARN ADD COLUMN VERSAO_ESTOQUE_COMERCIAL NUMBER(1);
ALTER TABLE QUARN.CONFIG_QUARN ADD COLUMN UTILIZA_COMISSAO_PEDIDO NUMBER(1);

-- Indirect export of order items: 0 shows the item form's "Exportação" tab to export categories.
ALTER TABLE QUARN.CONFIG_QUARN ADD COLUMN UTILIZA_EXPORTACAO NUMBER(1);

-- Order printouts: whether the installation recovers IPI (the items print their IPI).
ALTER TABLE QUARN.CONFIG_QUARN ADD COLUMN RECUPERA_IPI NUMBER(1);
