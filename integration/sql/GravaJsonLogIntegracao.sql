update quarn_mat.integracao_log
   set JSON_ENVIO = :ENVIO, JSON_RETORNO = :RETORNO,
       MENSAGEM_RETORNO = :RETORNO
 where ID_INTEGRACAO_LOG = :ID
