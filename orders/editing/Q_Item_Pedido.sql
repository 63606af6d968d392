SELECT /*PRG#270*/ ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_PEDIDO) - 1 NUM_LINHA, I.*
  FROM (SELECT C.*,
               ROUND(C.VALOR, 2) VALOR_TOTAL,
               QUARN_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(C.SEQUENCIAL_TABELA_PRECO, C.SEQUENCIAL_PRODUTO,
                                                      C.QUANTIDADE_FATOR) QUANTIDADE_ITEM_FATOR,
               TO_CHAR(0, 'FM999G990D0000') PRECO_MINIMO,
               SUM(CASE WHEN NVL(C.ROTULO, ' ') <> 'CANCELADO' THEN ROUND(C.VALOR, 2) ELSE 0 END) OVER ()
                 VALOR_TOTAL_GERAL_PEDIDO,
               SUM(CASE WHEN NVL(C.ROTULO, ' ') <> 'CANCELADO'
                        THEN QUARN_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(C.SEQUENCIAL_TABELA_PRECO, C.SEQUENCIAL_PRODUTO,
                                                                   C.QUANTIDADE_FATOR)
                        ELSE 0 END) OVER () TOTAL_QUANTIDADE_ITEM
          FROM (SELECT B.*,
                       CASE
                         WHEN B.EXPEDIDO_ITEM = 1 AND B.TIPO_UNIDADE_MEDIDA = 'UN' AND B.UNIDADE_PRODUTO = 'KG'
                           THEN CASE WHEN B.QTDE_PESO <> 0 THEN B.QTDE_PESO ELSE B.QTDE * B.PESO_LIQUIDO END
                         WHEN B.EXPEDIDO_ITEM = 1 AND B.TIPO_UNIDADE_MEDIDA = 'UN'
                           THEN CASE WHEN B.QTDE_EXPEDIDO <> 0 THEN B.QTDE_EXPEDIDO ELSE B.QTDE END
                         WHEN B.EXPEDIDO_ITEM = 1
                           THEN CASE WHEN B.QTDE_PESO <> 0 THEN B.QTDE_PESO ELSE B.QTDE END
                         WHEN B.TIPO_UNIDADE_MEDIDA = 'UN' AND B.UNIDADE_PRODUTO = 'KG'
                           THEN B.QTDE * B.PESO_MEDIO
                         ELSE B.QTDE
                       END * NVL(B.VALOR_UNITARIO, 0) VALOR,
                       CASE
                         WHEN B.EXPEDIDO_ITEM = 1
                           THEN CASE WHEN NVL(B.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN B.QUANTIDADE_EXPEDIDO ELSE B.QUANTIDADE END
                         WHEN B.TIPO_UNIDADE_MEDIDA = 'UN' THEN NVL(B.QUANTIDADE, 1)
                         WHEN B.PESO_MEDIO > 0 AND NVL(B.QUANTIDADE, 0) / B.PESO_MEDIO >= 1
                           THEN ROUND(B.QUANTIDADE / B.PESO_MEDIO)
                         ELSE 1
                       END QUANTIDADE_ITEM,
                       CASE
                         WHEN B.EXPEDIDO_ITEM = 1 AND NVL(B.QUANTIDADE_PESO, 0) > 0 THEN B.QUANTIDADE_PESO
                         WHEN B.TIPO_UNIDADE_MEDIDA = 'UN' THEN NVL(B.QUANTIDADE, 0) * B.PESO_MEDIO
                         ELSE NVL(B.QUANTIDADE, 0)
                       END PESO_ITEM,
                       CASE
                         WHEN B.EXPEDIDO_ITEM = 1
                           THEN CASE WHEN NVL(B.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN B.QUANTIDADE_EXPEDIDO ELSE B.QUANTIDADE END
                         WHEN B.TIPO_UNIDADE_MEDIDA = 'UN' THEN NVL(B.QUANTIDADE, 0)
                         WHEN B.PESO_MEDIO = 0 THEN 0
                         ELSE NVL(B.QUANTIDADE, 0) / B.PESO_MEDIO
                       END QUANTIDADE_FATOR
                  FROM (SELECT A.*
                          FROM (SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO,
                                       ROUND(IP.QUANTIDADE, 3) QUANTIDADE,
                                       ROUND(IP.QUANTIDADE_ORIGINAL, 3) QUANTIDADE_ORIGINAL,
                                       DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'KG') TIPO_UNIDADE_MEDIDA,
                                       IP.VALOR_UNITARIO, IP.VALOR_UNITARIO_TABELA, IP.VALOR_UNITARIO_MINIMO,
                                       IP.PESO_MINIMO_NEGOCIADO, IP.ACRESCIMO_FINANCEIRO, IP.DESCONTO, IP.DATA_VALIDADE,
                                       IP.MODO_EMBARQUE, IP.PRECO_CUSTO, NVL(IP.EXPEDIDO, 0) EXPEDIDO_ITEM, IP.ROTULO,
                                       IP.PESO_MINIMO_EXPEDICAO, IP.ID_CONTRATO, IP.ID_TABELA_PCP, IP.ID_ORDEM_VENDA,
                                       IP.ID_DESTINO_ABATE, IP.NUMERO_DRAWNBACK, IP.OBSERVACAO, IP.COMISSAO,
                                       IP.SEQUENCIAL_PRODUTO_FATURAMENTO, IP.UNIDADE_MEDIDA_FATURAMENTO,
                                       IP.QUANTIDADE_FATURAMENTO, IP.VALOR_UNITARIO_FATURAMENTO,
                                       IP.PERMITE_CARREGAR_PRODUCAO_DIA, IP.QUANTIDADE_EXPEDIDO, IP.QUANTIDADE_PESO,
                                       IP.QUANTIDADE_PESO_BRUTO, NVL(IP.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE,
                                       NVL(IP.DESATIVAR_CONTRATO, 0) DESATIVAR_CONTRATO, IP.LIMITE_CREDITO_CLIENTE,
                                       NVL(IP.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,
                                       IP.CODIGO_ITEM_PEDIDO_CLIENTE, IP.CODIGO_PRODUTO_CLIENTE, IP.QUANTIDADE_AUXILIAR,
                                       IP.PESO_MEDIO_ESTOQUE, NVL(IP.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO,
                                       NVL(IP.SEQUENCIAL_TABELA_PRECO, PED.SEQUENCIAL_TABELA_PRECO) SEQUENCIAL_TABELA_PRECO,
                                       P.CODIGO_PRODUTO, P.DESCRICAO NOME, P.SEQUENCIAL_LINHA, P.TIPO_CLASSIFICACAO,
                                       P.QUANTIDADE_EMBALAGEM, NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO,
                                       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_PRODUTO,
                                       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,
                                       CASE WHEN NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN P.PESO_LIQUIDO
                                            WHEN NVL(P.QUANTIDADE_EMBALAGEM, 0) = 0 THEN NULL
                                            ELSE P.PESO_LIQUIDO / P.QUANTIDADE_EMBALAGEM END PESO_BRUTO,
                                       NVL(IP.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0)) PESO_MEDIO,
                                       DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,
                                       UMP.DESCRICAO DESC_UNIDADE_PRODUTO, UMF.DESCRICAO DESC_UNIDADE_MEDIDA_FAT,
                                       PF.CODIGO_PRODUTO CODIGO_PRODUTO_FATURAMENTO,
                                       PF.DESCRICAO NOME_PRODUTO_FATURAMENTO,
                                       IP.QUANTIDADE_FATURAMENTO * IP.VALOR_UNITARIO_FATURAMENTO VALOR_TOTAL_FATURAMENTO,
                                       DECODE(IP.PERMITE_CARREGAR_PRODUCAO_DIA, 1, 'Sim', 'Não') SITUACAO_PERMITE_CARREGAR,
                                       DA.DESCRICAO DESCRICAO_DESTINO_ABATE, OV.DESCRICAO DESC_ORDEM_VENDA,
                                       CF.DESCRICAO DESCRICAO_CAMPANHA, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA,
                                       (SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO_LOTE L
                                         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO,
                                       -- The quantities of the value, rounded to 3 places for a dollar order.
                                       NVL(CASE WHEN (CFG.CODIGO_PAIS_EMPRESA = 5860 AND :V_INDICE_DOLAR = CFG.MOEDA_ESTRANGEIRA1) THEN ROUND(IP.QUANTIDADE, 3)
                                                ELSE IP.QUANTIDADE END, 0) QTDE,
                                       NVL(CASE WHEN (CFG.CODIGO_PAIS_EMPRESA = 5860 AND :V_INDICE_DOLAR = CFG.MOEDA_ESTRANGEIRA1) THEN ROUND(IP.QUANTIDADE_PESO, 3)
                                                ELSE IP.QUANTIDADE_PESO END, 0) QTDE_PESO,
                                       NVL(CASE WHEN (CFG.CODIGO_PAIS_EMPRESA = 5860 AND :V_INDICE_DOLAR = CFG.MOEDA_ESTRANGEIRA1) THEN ROUND(IP.QUANTIDADE_EXPEDIDO, 3)
                                                ELSE IP.QUANTIDADE_EXPEDIDO END, 0) QTDE_EXPEDIDO
                                  FROM QUARN_VEN.ITEM_PEDIDO IP
                                  JOIN QUARN_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
                                  JOIN QUARN_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
                                  JOIN QUARN.CONFIG_QUARN CFG ON 1 = 1
                                  LEFT JOIN QUARN_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO_FATURAMENTO
                                  LEFT JOIN QUARN_VEN.CAMPANHA_FIFO CF ON CF.ID_CAMPANHA_FIFO = IP.ID_CAMPANHA_FIFO
                                  LEFT JOIN QUARN_MAT.UNIDADE_MEDIDA UMF
                                    ON UMF.CODIGO_UNIDADE_MEDIDA = IP.UNIDADE_MEDIDA_FATURAMENTO
                                  LEFT JOIN QUARN_MAT.UNIDADE_MEDIDA UMP ON UMP.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA
                                  LEFT JOIN QUARN_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = IP.ID_DESTINO_ABATE
                                  LEFT JOIN QUARN_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IP.ID_ORDEM_VENDA
                                  LEFT JOIN QUARN_VEN.TABELA_PRECO TP
                                    ON TP.SEQUENCIAL_TABELA_PRECO = NVL(IP.SEQUENCIAL_TABELA_PRECO, PED.SEQUENCIAL_TABELA_PRECO)
                                 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
                                   AND IP.SEQUENCIAL_ITEM_PEDIDO > 0) A) B) C) I
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO
