-- Schema QUARN_NFE: electronic invoices.

-- Settings of the electronic-document manager, one row per company.
CREATE TABLE QUARN_NFE.PARAMETROS (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL PRIMARY KEY,
  EDOC_HOST       VARCHAR2(100),
  EDOC_PORTA      VARCHAR2(10),
  EDOC_GRUPO      VARCHAR2(30),
  EDOC_USUARIO    VARCHAR2(60),
  EDOC_SENHA      VARCHAR2(60)
);
