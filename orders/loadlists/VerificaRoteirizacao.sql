/* Whether an order of load list :SEQUENCIAL_ROMANEIO went to the company's route planner
   (integration E or R; none counts as P), and that planner's name. */
SELECT /*PRG# 0231*/ X.POSSUI_ROTEIRIZACAO,
       X.ROTEIRIZADOR,
       CASE WHEN X.POSSUI_ROTEIRIZACAO = 1 AND X.ROTEIRIZADOR IS NOT NULL
            THEN 'Integrado pleo ' || X.ROTEIRIZADOR END DESCRICAO_ROTEIRIZACAO
  FROM (SELECT CASE WHEN EXISTS (SELECT 1
                                   FROM QUARN_VEN.PEDIDO P, QUARN_VEN.PEDIDO_INTEGRACAO I
                                  WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                    AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                    AND NVL(I.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R'))
                    THEN 1 ELSE 0 END POSSUI_ROTEIRIZACAO,
               DECODE(PA.LAYOUT_EXPORTACAO_DADOS, '1', 'Roteirizador',
                                                  '2', 'Roteirizador Visilog',
                                                  '3', 'Pathfind') ROTEIRIZADOR
          FROM QUARN_VEN.ROMANEIO R
          LEFT JOIN QUARN_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) X
