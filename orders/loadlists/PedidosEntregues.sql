/* Whether the order list handed orders over under key 2. */
select max(1) filtrar_por_pedido from quarn.clausula_in where chave = 2
