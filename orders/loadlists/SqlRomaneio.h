#pragma once
// The SQL of the load-list screens, kept in the .sql files beside this header and embedded at
// build time.

namespace SqlRomaneio {

// The load lists the picker offers (column 1 "Romaneio"), by sales team or by sales region of
// the list's creator; parameter CODIGO_EMPRESA (the screen's company).
extern const char* const RomaneiosOferecidosEquipe;
extern const char* const RomaneiosOferecidosRegiao;

// The release: the company's delivery-order setting (parameter CODIGO_EMPRESA), the inversion
// block (p_sequencial_romaneio) and the mark (SEQUENCIAL_ROMANEIO, OBSERVACOES).
extern const char* const UtilizaOrdemEntrega;
extern const char* const InverteOrdem;
extern const char* const MarcaExpedido;

// The list's own rows (Romaneio.h): the new list, the route-planner state, the Marchant
// orders, the highest loading order, the user's open lists and the deletion of an empty list.
extern const char* const InsereRomaneio;
extern const char* const VerificaRoteirizacao;
extern const char* const MarchantNoRomaneio;
extern const char* const OrdemCarregamento;
extern const char* const RomaneioAbertoUsuario;
extern const char* const ExcluiRomaneioVazio;

// Orders joining and leaving a list (AtribuicaoRomaneio.h).
extern const char* const AtribuiPedido;
extern const char* const RetiraPedido;
extern const char* const SituacaoPedido;
extern const char* const ObjetoCustoDiferente;

// The list's weight ("Peso").
extern const char* const PesoRomaneio;

// The two grids: the orders that can be loaded (Q_Pedidos, with the marker FILTRO_PEDIDOS and
// the title-click markers) and the orders of the open list (Q_Pedido_Romaneio).
extern const char* const PedidosCarregaveis;
extern const char* const PedidosDoRomaneio;

// The screens' smaller statements: one order's loading order, the user's open lists of a
// company (search dialog), a list's stored notes, and whether the order list handed orders over.
extern const char* const AtualizaOrdemCarregamento;
extern const char* const RomaneiosAbertosUsuario;
extern const char* const ObservacoesRomaneio;
extern const char* const PedidosEntregues;

extern const char* const QuantidadePedidosRomaneio;
extern const char* const PermiteAlterarRomaneioIntegrado;

}  // namespace SqlRomaneio
