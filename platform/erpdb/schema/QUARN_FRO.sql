-- Schema QUARN_FRO: the fleet.

-- Vehicles and other equipment of the fleet.
CREATE TABLE QUARN_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) NOT NULL PRIMARY KEY,
  DESCRICAO           VARCHAR2(200) NOT NULL
);
