SELECT QUARN_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa,
:p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,
:p_id_campanha_fifo) DISPONIVEL,
QUARN_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa,
:p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,
:p_id_campanha_fifo) * NVL(P.PESO_LIQUIDO, 0) DISPONIVEL_PESO,
NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA
FROM QUARN_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :p_sequencial_produto
