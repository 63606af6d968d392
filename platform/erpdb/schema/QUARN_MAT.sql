-- Schema QUARN_MAT: outgoing invoices.

-- One row per outgoing invoice of an order.
CREATE TABLE QUARN_MAT.NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO      NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  NUMERO_NOTA            NUMBER(10) NOT NULL,
  SERIE                  VARCHAR2(3),
  DATA_EMISSAO           DATE
);
