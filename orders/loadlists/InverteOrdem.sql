/* The last order to be loaded becomes the first to be delivered: the orders of load list
   :p_sequencial_romaneio, walked from the highest loading order down (ties by order number),
   are numbered 1, 2, 3... Only a list not yet released is inverted, so releasing a list again
   keeps its order. */
DECLARE /*PRG# 0231*/
  v_ordem NUMBER := 0;
BEGIN
  FOR r IN (SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO
              FROM QUARN_VEN.PEDIDO
             WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio
               AND EXISTS (SELECT 1
                             FROM QUARN_VEN.ROMANEIO R
                            WHERE R.SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio
                              AND NVL(R.EXPEDIDO, 0) = 0)
             ORDER BY ORDEM_CARREGAMENTO DESC, SEQUENCIAL_PEDIDO) LOOP
    v_ordem := v_ordem + 1;
    UPDATE QUARN_VEN.PEDIDO SET ORDEM_CARREGAMENTO = v_ordem
     WHERE SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO;
  END LOOP;
END;
