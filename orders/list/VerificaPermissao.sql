/* The user's rights on orders. The user's row by equality: with LIKE, the "_" of a user name
   would match another user's row. */
SELECT VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS, ALTERA_PEDIDO_APROVADO,
       CANCELAR_PEDIDO, VISUALIZAR_REGIOES
  FROM QUARN_RH.FUNCIONARIO
 WHERE USERNAME = :USUARIO
