#pragma once
// The SQL of the order list, kept in the .sql files beside this header and embedded at build
// time: the order query with its FILTRO markers, the three statements of the header update, the
// list's other datasets and the search field's pickers.

namespace SqlPedido {

// The orders the user may see, with their figures and situations (MainTable.sql). Parameters
// DATA, DATA_FINAL, REGIAO_VENDA, CODIGO_EQUIPE_VENDA, CODIGO_EMPRESA,
// SOMENTE_AGUARDANDO_LIBERACAO, CONSULTA; markers /*FILTRO_DATA*/, /*FILTRO_PEDIDO*/,
// /*FILTRO_ROMANEIO*/ (both branches), /*FILTRO*/ and /*FILTRO_SITUACAO*/ (outermost).
extern const char* const MainTable;
// UPD_MainTable's statements: insert, modify and delete by :OLD_SEQUENCIAL_PEDIDO.
extern const char* const UPD_MainTable_Insert;
extern const char* const UPD_MainTable_Modify;
extern const char* const UPD_MainTable_Delete;

// The list's datasets: Q_Empresa (the companies the user may work in), Q_Parametros (the sales
// parameters of :CODIGO_EMPRESA), Q_VerificaPermissao (the rights of :USUARIO), Q_Observacoes
// (the notes of :SEQUENCIAL_PEDIDO) with UPD_Observacoes' modify statement, and
// Q_AcordoComercial (the header's commercial agreement, most specific first).
extern const char* const Empresa;
extern const char* const Parametros;
extern const char* const VerificaPermissao;
extern const char* const Observacoes;
extern const char* const UPD_Observacoes_Modify;
extern const char* const AcordoComercial;
// The search field's pickers: the user's sales teams, and the sales regions (every one, or the
// user's own).
extern const char* const PesquisaEquipeVenda;
extern const char* const PesquisaRegiaoVenda;
extern const char* const PesquisaRegiaoVendaDoUsuario;
// The name of the user's sales team :CODIGO, shown beside the search field.
extern const char* const EquipeVendaDoUsuario;
// The name of the user's sales region :REGIAO, shown beside the search field.
extern const char* const RegiaoVendaDoUsuario;
// The items of the listed orders (Q_ItemPedido, the grid's item level): parameter
// CODIGO_EMPRESA, marker /*FILTRO*/ for the orders' condition.
extern const char* const ItemPedido;
// The move dialog's companies: the user's companies but :CODIGO_EMPRESA_ORIGEM.
extern const char* const EmpresasDestino;
// The stock balance's rows of a region (:REGIAO_VENDA) and of a sales team
// (:CODIGO_EQUIPE_VENDA), for :CODIGO_EMPRESA and :DATA.
extern const char* const ConsultaEstoqueR;
extern const char* const ConsultaEstoqueE;
// The items of one order (:SEQUENCIAL_PEDIDO) as the order printouts show them.
extern const char* const ItemPedidoImpressao;

// The load lists' checks: the debts of :CODIGO_CLIENTE that bar loading in :CODIGO_EMPRESA
// (oldest due date first), and the freight modalities of list :SEQUENCIAL_ROMANEIO.
extern const char* const DebitosQueImpedemCarregamento;
extern const char* const ModalidadesFreteDoRomaneio;

}  // namespace SqlPedido
