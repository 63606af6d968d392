/* How many freight modalities the orders of load list :SEQUENCIAL_ROMANEIO mix; orders without
   one count as a modality of their own. */
SELECT COUNT(*) QUANTIDADE
  FROM (SELECT CODIGO_MODALIDADE_FRETE
          FROM QUARN_VEN.PEDIDO
         WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
         GROUP BY CODIGO_MODALIDADE_FRETE)
