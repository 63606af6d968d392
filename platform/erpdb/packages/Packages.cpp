/*
 * Fills one routine registry by calling the register function of each package in turn; each adds
 * its routines under their full Oracle names. Nothing is returned and no result is checked. A
 * package is reachable only through its call here: a new register function that is declared and
 * built but not called leaves its routines out of the registry. Several functions add to one
 * Oracle package, as VENCIMENTO_TITULOS does to QUARN_VEN.PKG_PEDIDO, so routine names have to
 * stay distinct across them.
 */
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerAll(RoutineRegistry& registry) {
    registerSetNlsParameters(registry);
    registerPkgQuarn(registry);
    registerPkgErro(registry);
    registerPkgInconsistenciaContabil(registry);
    registerPkgCliente(registry);
    registerPkgItemPreco(registry);
    registerPkgItemPedido(registry);
    registerPkgPedido(registry);
    registerOrdemCarregamento(registry);
    registerPkgRpl(registry);
    registerSoNumero(registry);
    registerPkgNotaSaida(registry);
    registerDescricaoEquipamento(registry);
    registerCobrancaPermitida(registry);
    registerPkgCondicaoDesconto(registry);
    registerPkgTabelaPreco(registry);
    registerPesoBrutoProduto(registry);
    registerPkgBoletimPedidoRefaturado(registry);
    registerPkgSaldoEstoque(registry);
    registerVolumeTotalExpedido(registry);
    registerPkgFinanceiro(registry);
    // The item form's routines.
    registerPkgSaldoEstoqueComercial(registry);
    registerPkgDisponibilidadeProduto(registry);
    registerPkgPedidoComissao(registry);
    // Customer credit.
    registerPkgClienteCredito(registry);
    registerVencimentoTitulos(registry);
    registerAtualizaHistCreditoCliente(registry);
    registerPkgContaCorrenteLote(registry);
    registerPkgPedidoFechamento(registry);
    // The order list's cancellation and move.
    registerPkgPedidoCancelamento(registry);
    // Price releases.
    registerPermissaoEmpresa(registry);
}

}  // namespace erpdb::packages
