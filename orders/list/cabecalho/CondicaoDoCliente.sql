/* The condition allowed for the customer's situation in the order's company (a row without
   company counts for all). Whether the condition has instalments is the next check's to say,
   with its own message: a condition allowed but without instalments is not "not allowed". */
SELECT COUNT(*) QTDE
  FROM QUARN_FIN.CONDICAO_SITUACAO CS
  JOIN QUARN_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO
   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :CODIGO_EMPRESA)
