-- Schema QUARN_PCP: production entry lots.

-- Entry lots of an order item's lot (ITEM_PEDIDO_LOTE), with the plant (SIF) they were
-- produced in and the sanitary document they were last printed on: TIPO_DOCUMENTO "G" for a
-- transit guide, "C" for a certificate.
CREATE TABLE QUARN_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA      NUMBER(10) NOT NULL PRIMARY KEY,
  ID_ITEM_PEDIDO_LOTE  NUMBER(10) NOT NULL,
  CODIGO_SIF           VARCHAR2(10),
  TIPO_DOCUMENTO       VARCHAR2(1),
  NUMERO_DOCUMENTO     NUMBER(10)
);

-- Transfer orders between companies; TRANSF_SEQUENCIAL_PEDIDO is the order they generated.
CREATE TABLE QUARN_PCP.ORDEM_TRANSFERENCIA (
  ID_ORDEM_TRANSFERENCIA    NUMBER(10) NOT NULL PRIMARY KEY,
  TRANSF_SEQUENCIAL_PEDIDO  NUMBER(10)
);
