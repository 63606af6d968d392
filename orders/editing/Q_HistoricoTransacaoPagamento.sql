SELECT /*PRG#270*/ H.ID_HISTORICO_TRANSACAO_CARTAO,
       CASE H.OPERACAO WHEN 'A' THEN 'Pré-Autorização Crédito'
                       WHEN 'C' THEN 'Cancelamento'
                       WHEN 'P' THEN 'Consulta Pré-Autorização'
                       WHEN 'F' THEN 'Consulta Faturamento'
                       WHEN 'V' THEN 'Captura de Valor' END OPERACAO,
       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,
       CASE H.STATUS WHEN 1 THEN 'Pendente'
                     WHEN 2 THEN 'Pago'
                     WHEN 3 THEN 'Negado'
                     WHEN 4 THEN 'Expirado'
                     WHEN 5 THEN 'Cancelado'
                     WHEN 6 THEN 'Não Finalizado'
                     WHEN 7 THEN 'Autorizado'
                     ELSE 'Chargeback' END STATUS,
       M.SIGNIFICADO MOTIVO
  FROM QUARN_VEN.HISTORICO_TRANSACAO_CARTAO H
  LEFT JOIN QUARN_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = H.MOTIVO
 WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY H.DATA, H.DATA_EVENTO
