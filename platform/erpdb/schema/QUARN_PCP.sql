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
