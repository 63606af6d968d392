SELECT /*PRG#270*/ NVL(SUM(ROUND(CASE
                                   WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U'
                                        AND NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG'
                                     THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO
                                               ELSE NVL(I.QUANTIDADE, 0) * NVL(P.PESO_LIQUIDO, 0) END
                                   WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U'
                                     THEN CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN I.QUANTIDADE_EXPEDIDO
                                               ELSE NVL(I.QUANTIDADE, 0) END
                                   WHEN NVL(I.EXPEDIDO, 0) = 1
                                     THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO
                                               ELSE NVL(I.QUANTIDADE, 0) END
                                   WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                        AND NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG'
                                     THEN NVL(I.QUANTIDADE, 0) * NVL(I.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0))
                                   ELSE NVL(I.QUANTIDADE, 0)
                                 END * NVL(I.VALOR_UNITARIO, 0), 2)), 0) VALOR_PEDIDOS
  FROM QUARN_VEN.PEDIDO PD
  JOIN QUARN_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO
  JOIN QUARN_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE TRUNC(PD.DATA_EMISSAO) = :P_DATA_EMISSAO
   AND PD.SITUACAO <> 'C'
   AND PD.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO
   AND ((NVL(:LIMITE_REDE, 0) = 0 AND PD.CODIGO_CLIENTE = :P_CODIGO_CLIENTE)
        OR (NVL(:LIMITE_REDE, 0) > 0
            AND PD.CODIGO_CLIENTE IN (SELECT R.CODIGO_CLIENTE
                                        FROM QUARN_FIN.CLIENTE R
                                        JOIN QUARN_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE
                                       WHERE R.CGC_MATRIZ = C.CGC_MATRIZ OR R.CGC = C.CGC_MATRIZ)))
