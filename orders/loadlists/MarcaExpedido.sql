/* The load list is released to expedition with the screen's notes. */
UPDATE /*PRG# 0231*/ QUARN_VEN.ROMANEIO
   SET EXPEDIDO = 1,
       OBSERVACOES = :OBSERVACOES
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
