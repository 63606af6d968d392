// The load-list command of the order list: the user's right, the orders the grid shows handed
// over under key 2 of QUARN.CLAUSULA_IN, the screen the sales parameters choose, and the search
// that follows it.

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/list/AbreTelaRomaneio.h"
#include "orders/list/U_DigitacaoPedido.h"

namespace U_DigitacaoPedido {

namespace {

constexpr const char* kPermiteGerarRomaneio =
    "SELECT PERMITE_GERAR_ROM_TELA_PEDIDO FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = USER";

// The load lists and the print screen read the orders the list hands over under this key.
constexpr int kChavePedidos = 2;

}  // namespace

void TF_DigitacaoPedido::B_CarregamentoClick(ui::Component*) {
    // The shortcut and the menu reach here too: the button's state (an expedited load list, a
    // cancelled order) decides.
    if (!B_Carregamento->isEnabled()) return;
    if (!PermiteGerarRomaneio()) {
        ui::messageDlg("Atenção! Usuário sem permissão para gerar romaneio! Verifique!",
                       ui::MessageKind::Warning, ui::Buttons::OK);
        return;
    }
    const bool adicionados = EntregaPedidosMostrados();
    AbreTelaRomaneio(TelaDeRomaneio(), vFiltro_digitacao_pedido, adicionados);
    PesquisaChamadaPorTela();
}

bool TF_DigitacaoPedido::PermiteGerarRomaneio() {
    auto q = framework::ConsultaAberta(kPermiteGerarRomaneio, {});
    return !q->isEmpty() && q->fieldByName("PERMITE_GERAR_ROM_TELA_PEDIDO").asInteger() == 1;
}

bool TF_DigitacaoPedido::EntregaPedidosMostrados() {
    U_QUARN::LimpaClausulaIn(kChavePedidos);
    if (!MainTable.isActive() || MainTable.isEmpty()) return false;
    bool algum = false;
    for (const data::Variant& pedido : PedidosMostrados()) {
        if (pedido.isNullOrEmpty()) continue;
        U_QUARN::InsereClausulaIn(kChavePedidos, data::Variant(pedido.toFloat()));
        algum = true;
    }
    MainTable.first();
    return algum;
}

std::vector<data::Variant> TF_DigitacaoPedido::PedidosMostrados() const {
    std::vector<data::Variant> pedidos;
    const ui::GridColumn& coluna = *view_PedidoSEQUENCIAL_PEDIDO;
    for (int linha = 0; linha < view_Pedido->rowCount(); ++linha)
        pedidos.push_back(view_Pedido->value(linha, coluna));
    return pedidos;
}

TelaRomaneio TF_DigitacaoPedido::TelaDeRomaneio() const {
    const bool ordemCarregamento =
        Q_Parametros.isActive() && !Q_Parametros.isEmpty() &&
        Q_Parametros.fieldByName("UTILIZA_ORDEM_CARREGAMENTO").asInteger() != 0;
    return ordemCarregamento ? TelaRomaneio::AdicionaPedidoRomaneioCarregamento
                             : TelaRomaneio::AdicionaPedidoRomaneio;
}

}  // namespace U_DigitacaoPedido
