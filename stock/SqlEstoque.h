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
// One row per product and company of the physical stock position. Parameters DATA_ENTREGA (null:
// today) and BASE_ESTOQUE_COMERCIAL.
extern const char* const Q_Consulta;
// The reserved order items of the product :CODIGO_PRODUTO. Parameters BASE_ESTOQUE_COMERCIAL,
// DATA_ENTREGA, SEQUENCIAL_PEDIDO (0: all), ID_CAMPANHA_FIFO (0 or null: any).
extern const char* const Q_ConsultaDetalhe;
// The physical figures of one product and company, as a new search gives them. Parameters
// CODIGO_MATERIAL, DATA_ENTREGA, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA.
extern const char* const Q_AtualizaGrid;

}  // namespace SqlEstoque
