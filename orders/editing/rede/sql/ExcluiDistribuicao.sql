-- Every distribution row of the order, with its typed quantities.
DELETE FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
