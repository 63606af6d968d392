#pragma once
// Server routines of the ERP schema implemented in C++, one file per package (or standalone
// procedure), each registered by its full Oracle name.
//
// Error rule: routines raise erpdb::Error with Oracle texts (application refusals as
// "ORA-20001: ..."), as the engine's routine registry expects.

#include "platform/erpdb/RoutineRegistry.h"

namespace erpdb::packages {

// Registers every package below. The engine calls it once per registry it creates.
void registerAll(RoutineRegistry& registry);

// QUARN.SET_NLS_PARAMETERS: the session's NLS date format and numeric characters.
void registerSetNlsParameters(RoutineRegistry& registry);
// QUARN.PKG_QUARN: current company, current program and the user's rights on it.
void registerPkgQuarn(RoutineRegistry& registry);
// QUARN_FIN: whether a kind of charge may be used with a payment condition.
void registerCobrancaPermitida(RoutineRegistry& registry);
// QUARN_VEN.PKG_CONDICAO_DESCONTO: the fixed and maximum discount rates of an order.
void registerPkgCondicaoDesconto(RoutineRegistry& registry);
void registerPkgTabelaPreco(RoutineRegistry& registry);
void registerPesoBrutoProduto(RoutineRegistry& registry);
void registerPkgBoletimPedidoRefaturado(RoutineRegistry& registry);
// QUARN.PKG_ERRO: user wording of raw error texts.
void registerPkgErro(RoutineRegistry& registry);
// QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL: inconsistencies of a failed accounting posting.
void registerPkgInconsistenciaContabil(RoutineRegistry& registry);
// QUARN_FIN.PKG_CLIENTE: the customer's name as the company shows it.
void registerPkgCliente(RoutineRegistry& registry);
// QUARN_VEN.PKG_ITEM_PRECO: an item's quantity in the units of a mix order.
void registerPkgItemPreco(RoutineRegistry& registry);
// QUARN_VEN.PKG_ITEM_PEDIDO: the order's items waiting for a price release.
void registerPkgItemPedido(RoutineRegistry& registry);
// QUARN_VEN.PKG_PEDIDO: pre-authorisation share and value of an order, payment-link notices.
void registerPkgPedido(RoutineRegistry& registry);
// QUARN_VEN.PKG_PEDIDO: an order's cancellation and its move to another company.
void registerPkgPedidoCancelamento(RoutineRegistry& registry);
// The load lists' weight and loading-order routines.
void registerOrdemCarregamento(RoutineRegistry& registry);
// QUARN.PKG_RPL: the session's replication mode.
void registerPkgRpl(RoutineRegistry& registry);
// QUARN.SO_NUMERO: the digits of a text.
void registerSoNumero(RoutineRegistry& registry);
// QUARN_VEN.PKG_NOTA_SAIDA: the company's billing date.
void registerPkgNotaSaida(RoutineRegistry& registry);
// QUARN_FRO.DESCRICAO_EQUIPAMENTO: a fleet vehicle's description.
void registerDescricaoEquipamento(RoutineRegistry& registry);
// QUARN_MAT.PKG_SALDO_ESTOQUE: the stock available for sale, per product and company.
void registerPkgSaldoEstoque(RoutineRegistry& registry);
// QUARN_VEN.PKG_ITEM_PEDIDO.VOLUMETOTALEXPEDIDO: the shipped volume of an order item.
void registerVolumeTotalExpedido(RoutineRegistry& registry);
// QUARN_PCP.PKG_CONTA_CORRENTE_LOTE: the stock job's routine (refreshes the reserved figures).
void registerPkgContaCorrenteLote(RoutineRegistry& registry);
// The item form's routines: the commercial stock of a product, the quota still to sell and an
// item's default commission.
void registerPkgSaldoEstoqueComercial(RoutineRegistry& registry);
void registerPkgDisponibilidadeProduto(RoutineRegistry& registry);
void registerPkgPedidoComissao(RoutineRegistry& registry);

// QUARN_FIN.PKG_FINANCEIRO: the next working day of a company (extended due dates).
void registerPkgFinanceiro(RoutineRegistry& registry);
// Customer credit: QUARN_FIN.PKG_CLIENTE's credit limit, debt and pending orders; the due dates
// of an order's instalments (QUARN_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS); the refresh of the
// replicated credit history (QUARN_VEN.ATUALIZA_HIST_CREDITO_CLIENTE).
void registerPkgClienteCredito(RoutineRegistry& registry);
void registerVencimentoTitulos(RoutineRegistry& registry);
void registerAtualizaHistCreditoCliente(RoutineRegistry& registry);
// QUARN_VEN.PKG_PEDIDO: the order's close check, its store-chain distribution and its undoing.
void registerPkgPedidoFechamento(RoutineRegistry& registry);

// QUARN.PERMISSAO_EMPRESA: whether connections may work in a company.
void registerPermissaoEmpresa(RoutineRegistry& registry);

}  // namespace erpdb::packages
