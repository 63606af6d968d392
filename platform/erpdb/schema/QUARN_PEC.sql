-- Schema QUARN_PEC: livestock.

-- Slaughter destinations an order item may name.
CREATE TABLE QUARN_PEC.DESTINO_ABATE (
  ID_DESTINO_ABATE  NUMBER(10) NOT NULL PRIMARY KEY,
  DESCRICAO         VARCHAR2(60)
);
