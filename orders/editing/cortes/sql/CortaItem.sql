-- The cut bookkeeping of an item (run in replication mode): the rescued quantity is kept, as a
-- new cut does not bring back goods already recovered.
UPDATE QUARN_VEN.ITEM_PEDIDO SET DATA_CORTE = SYSDATE, USUARIO_CORTE = USER,
QUANTIDADE_CORTE = NVL(QUANTIDADE_CORTE, 0) + :QUANTIDADE_CORTAR,
JUSTIFICATIVA_CORTE = :JUSTIFICATIVA, EXPEDIDO = :EXPEDIDO
WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
