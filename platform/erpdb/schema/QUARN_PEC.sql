-- Schema QUARN_PEC: livestock.

-- Slaughter destinations an order item may name.
CREATE TABLE QUARN_PEC.DESTINO_ABATE (
  ID_DESTINO_ABATE  NUMBER(10) NOT NULL PRIMARY KEY,
  DESCRICAO         VARCHAR2(60)
);

-- The item form's destination search: the destination's abbreviation and whether it is active.
ALTER TABLE QUARN_PEC.DESTINO_ABATE ADD COLUMN SIGLA VARCHAR2(10);
ALTER TABLE QUARN_PEC.DESTINO_ABATE ADD COLUMN ATIVO NUMBER(1);
