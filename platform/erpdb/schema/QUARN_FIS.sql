-- Schema QUARN_FIS: companies and the accounting posting's inconsistencies.

CREATE TABLE QUARN_FIS.EMPRESA (
  CODIGO_EMPRESA    NUMBER(5) NOT NULL PRIMARY KEY,
  RAZAO_SOCIAL      VARCHAR2(60) NOT NULL,
  LOGOTIPO          BLOB,
  UTILIZA_PROXY     NUMBER(1),
  PROXY             VARCHAR2(100),
  PORTA_INTERNET    NUMBER(5),
  USUARIO_SINTEGRA  VARCHAR2(30),
  SENHA_SINTEGRA    VARCHAR2(30),
  HOST              VARCHAR2(100),
  -- The plant's federal inspection number and what its certificates print.
  SIF                        NUMBER(10),
  CIDADE                     VARCHAR2(60),
  MARCA                      VARCHAR2(60),
  PONTO_EMBARQUE             VARCHAR2(60),
  ESTABELECIMENTO_ORIGEM     VARCHAR2(60),
  IMPRIME_DADOS_CERTIFICADO  NUMBER(1),
  SOMA_FRETE_NOTA            NUMBER(1),
  CGC                        VARCHAR2(20),
  -- The plant's state and address, as the certificates print them.
  UF                         VARCHAR2(2),
  ENDERECO                   VARCHAR2(60),
  NUMERO                     VARCHAR2(10),
  -- Line of business; "FRIG" for a meat-packing plant.
  RAMO_ATIVIDADE             VARCHAR2(10)
);

-- Inconsistencies of a failed accounting posting, written by
-- QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA and listed then emptied by the
-- error window of the session that met the failure. The table is private to each session:
-- a shared table would let one user's error window list and erase another user's rows.
-- Rows outlive the commit of the recording block, so the window can list them.
CREATE GLOBAL TEMPORARY TABLE QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(10),
  DOCUMENTO       VARCHAR2(30),
  DESCRICAO_ERRO  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- Fiscal document models ("55" electronic invoice, "65" consumer invoice, ...).
CREATE TABLE QUARN_FIS.MODELO_DOCUMENTO_EFD (
  ID_MODELO_DOCUMENTO_EFD  NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO                   VARCHAR2(2) NOT NULL,
  DESCRICAO                VARCHAR2(60)
);

-- Freight modes of the electronic invoice (0 by the sender, 1 by the receiver, ... 9 none).
CREATE TABLE QUARN_FIS.MODALIDADE_FRETE_NFE (
  CODIGO_MODALIDADE_FRETE  NUMBER(2) NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(60) NOT NULL
);

-- Order printouts: fiscal classifications with their IPI rate, and whether a company is subject
-- to IPI.
CREATE TABLE QUARN_FIS.CLASSIFICACAO_FISCAL (
  ID_CLASSIFICACAO_FISCAL  NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_NCM               VARCHAR2(10) NOT NULL,
  ALIQUOTA_IPI             NUMBER(7,4)
);
ALTER TABLE QUARN_FIS.EMPRESA ADD COLUMN INCIDE_IPI NUMBER(1);
