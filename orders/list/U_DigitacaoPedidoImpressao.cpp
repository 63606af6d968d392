// The order list's print command: the marked orders (else the focused one) handed over under
// key 2 to the print screen, with the grid's filter applied to MainTable while it is open.

#include "framework/U_QUARN.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "orders/list/U_DigitacaoPedidoParametroRelatorio.h"

namespace U_DigitacaoPedido {

namespace {

constexpr const char* kFiltroPedidos =
    " AND EXISTS (SELECT 1 FROM QUARN.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = "
    "Z.SEQUENCIAL_PEDIDO) ";

}  // namespace

void TF_DigitacaoPedido::B_PrintClick(ui::Component* Sender) {
    TF_EntryGrid5::B_PrintClick(Sender);
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    // Applying the grid's filter moves MainTable: the current order is taken first, and the list
    // comes back to it.
    const data::Variant atual = MainTable.fieldByName("SEQUENCIAL_PEDIDO").value();
    MainTable.disableControls();
    struct Restaura {
        TF_DigitacaoPedido& lista;
        const data::Variant& atual;
        ~Restaura() {
            lista.view_Pedido->removeFilterFromDataset();
            lista.MainTable.locate("SEQUENCIAL_PEDIDO", atual);
            lista.MainTable.enableControls();
        }
    } restaura{*this, atual};
    U_QUARN::LimpaClausulaIn(2);
    view_Pedido->collapseAllRows();
    view_Pedido->applyFilterToDataset();
    using U_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio;
    auto tela =
        ui::makeForm<TF_DigitacaoPedidoParametroRelatorio>("F_DigitacaoPedidoParametroRelatorio");
    EntregaPedidosParaImpressao(atual.toFloat());
    U_QUARN::SubstituiTextoSQL(tela->Q_Pedidos, "/*FILTRO*/", kFiltroPedidos);
    PreparaImpressao(*tela);
    tela->showModal();
}

void TF_DigitacaoPedido::EntregaPedidosParaImpressao(double atual) {
    if (ContaSelecionados() > 0) {
        std::set<double> entregues;  // an order listed twice goes once
        for (int linha = 0; linha < view_Pedido->rowCount(); ++linha)
            if (view_Pedido->displayText(linha, *view_PedidoSELECIONA) == "1" &&
                entregues.insert(PedidoDaLinha(linha)).second)
                U_QUARN::InsereClausulaIn(2, data::Variant(PedidoDaLinha(linha)));
        return;
    }
    U_QUARN::InsereClausulaIn(2, data::Variant(atual));
}

void TF_DigitacaoPedido::PreparaImpressao(
    U_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio& tela) {
    tela.modelo = MainTable.fieldByName("MODELO_IMPRESSAO_PEDIDO").asString();
    tela.empresa = Q_Empresa.isEmpty() ? "" : Q_Empresa.fieldByName("RAZAO_SOCIAL").asString();
    data::Query& q = tela.Q_Pedidos;
    for (const char* nome : {"DATA", "DATA_FINAL"}) {
        q.paramByName(nome).setDataType(data::FieldType::Date);
        q.paramByName(nome).clear();
    }
    for (const char* nome :
         {"REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA"})
        q.paramByName(nome).setAsFloat(0);
    q.paramByName("CODIGO_EMPRESA").setValue(EmpresaSelecionada());
}

}  // namespace U_DigitacaoPedido
