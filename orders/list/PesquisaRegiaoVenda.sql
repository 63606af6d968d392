/* Every sales region, for the picker of a user who sees every order; "< Todas >" first. */
SELECT 0 "Código", '< Todas >' "Nome" FROM DUAL
UNION ALL
SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM QUARN_FIN.REGIAO_VENDA RV
