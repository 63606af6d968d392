/* The session user's open load lists of company :CODIGO_EMPRESA, for the search dialog. */
SELECT /*PRG# 0231*/ SEQUENCIAL_ROMANEIO "Romaneio", DATA "Data"
  FROM QUARN_VEN.ROMANEIO
 WHERE USUARIO_VISTO = USER
   AND NVL(EXPEDIDO, 0) = 0
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
