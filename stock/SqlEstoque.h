#pragma once
// The SQL of the stock query, kept in the .sql files of sql/ and embedded at build time.

namespace SqlEstoque {

// The user's stored stock base (F physical, C quota).
extern const char* const Q_Funcionario;
// CORTE_AUTOMATICO_PEDIDO and COTA_ESTOQUE_SEGMENTAR of the company :CODIGO_EMPRESA.
extern const char* const Q_ParametroVenda;
// "Nenhuma" (0) and the company's campaigns valid today or carrying open order items.
// Parameters CODIGO_EMPRESA, DATA_ENTREGA.
extern const char* const QR_CampanhaFIFO;
// One row per product and company: the physical stock position (base F) or the sales quota
// (base C). Parameters DATA_ENTREGA (null: today), BASE_ESTOQUE_COMERCIAL, ID_CAMPANHA_FIFO,
// SEQUENCIAL_REGIAO_VENDA and SEQUENCIAL_SETOR_VENDA (0 or null: any).
extern const char* const Q_Consulta;
// The order items of the product :CODIGO_PRODUTO: those with stock reserved (base F) or those sold
// against the quota :ID_DISPONIBILIDADE_PRODUTO (base C). Parameters BASE_ESTOQUE_COMERCIAL,
// DATA_ENTREGA, SEQUENCIAL_PEDIDO (0: all), ID_CAMPANHA_FIFO (0 or null: any).
extern const char* const Q_ConsultaDetalhe;
// The physical figures of one product and company, as a new search gives them. Parameters
// CODIGO_MATERIAL, DATA_ENTREGA, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA.
extern const char* const Q_AtualizaGrid;
// The report's rows: the physical figures per product and company of the products under key 99,
// by family, line and product name. Parameters DATA_ENTREGA (null: today) and
// DESCONSIDERA_PRODUCAO_DIA (1: the available figures without the day's production).
extern const char* const Q_ConsultaRel;
// The contact, address and phones of the customer :CODIGO_CLIENTE, with the city of its entity.
extern const char* const Q_Cliente;

}  // namespace SqlEstoque
