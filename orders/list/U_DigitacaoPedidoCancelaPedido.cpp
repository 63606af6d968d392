// The order list's cancellation command: the refusals (stale button, return bulletin, valid
// invoices, the route planner), the motive dialog, and the list reopened on the same order.

#include <algorithm>

#include "framework/Consultas.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "orders/list/U_DigitacaoPedidoCancelamento.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedido {

namespace {

constexpr const char* kRoteirizador =
    "SELECT ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO\n"
    "  FROM QUARN_VEN.RETORNO_ROTEIRIZADOR_PEDIDO\n"
    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA";

}  // namespace

void TF_DigitacaoPedido::B_CancelaClick(ui::Component*) {
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    // The button may be stale: the rights and the order are read again.
    BuscaPermissaoUsuario();
    if (PedidoCancelado() || !PodeCancelar()) return;
    if (ui::messageDlg("Deseja cancelar o pedido selecionado ?", ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    const double pedido = MainTable.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    if (PedidoNoBoletim(pedido) || TemNotaValida(pedido)) return;
    if (MainTable.fieldByName("CONDICAO_PEDIDO").asString() == "FATURADO" &&
        ui::messageDlg("Confirma o cancelamento do pedido?", ui::MessageKind::Confirmation,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    if (Cancela_Pedido(pedido)) ReabreMantendoPosicao();
}

bool TF_DigitacaoPedido::PedidoNoBoletim(double pedido) {
    Q_VerificaBoletimOcorrencia.close();
    Q_VerificaBoletimOcorrencia.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(pedido);
    Q_VerificaBoletimOcorrencia.open();
    if (Q_VerificaBoletimOcorrencia.isEmpty()) return false;
    ui::messageDlg(
        "Não é possivel Cancelar o Pedido " + data::floatToText(pedido) +
            ", ele esta vinculado ao Boletim de Ocorrencia " +
            data::floatToText(
                Q_VerificaBoletimOcorrencia.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asFloat()),
        ui::MessageKind::Warning, ui::Buttons::OK);
    return true;
}

// Counted for every order, not only the invoiced ones: the row may be older than the invoice.
bool TF_DigitacaoPedido::TemNotaValida(double pedido) {
    Q_Nota_Saida.close();
    Q_Nota_Saida.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(pedido);
    Q_Nota_Saida.open();
    if (Q_Nota_Saida.fieldByName("QTDE").asInteger() == 0) return false;
    ui::messageDlg("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ",
                   ui::MessageKind::Warning, ui::Buttons::OK);
    return true;
}

bool TF_DigitacaoPedido::Cancela_Pedido(double pedido) {
    const TRetornoPedido retorno =
        verificaPedidoTemRoteirizador(MainTable.fieldByName("CODIGO_EMPRESA").asInteger(),
                                      MainTable.fieldByName("SEQUENCIAL_PEDIDO").asInteger());
    if (retorno.idRoteirizador > 0 &&
        ui::messageDlg("O pedido que está tentando cancelar está vinculado ao roteirizador " +
                           std::to_string(retorno.idRoteirizador) +
                           ", deseja realmente cancelar o pedido?",
                       ui::MessageKind::Confirmation, ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return false;
    using U_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento;
    auto dialogo = ui::makeForm<TF_DigitacaoPedidoCancelamento>("F_DigitacaoPedidoCancelamento");
    dialogo->pedido = pedido;
    dialogo->showModal();
    return true;
}

TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int empresa, int pedido) {
    auto q = framework::ConsultaAberta(kRoteirizador, {{"SEQUENCIAL_PEDIDO", data::Variant(pedido)},
                                                       {"CODIGO_EMPRESA", data::Variant(empresa)}});
    if (q->isEmpty()) return {};
    return {q->fieldByName("ID_RETORNO_ROTEIRIZADOR").asInteger(),
            q->fieldByName("ID_RETORNO_ROTEIRIZADOR_PEDIDO").asInteger()};
}

// Back on the same order when it is still listed (a row number can name another order after the
// reopening), else on the same row number, within the rows there are.
void TF_DigitacaoPedido::ReabreMantendoPosicao() {
    const int linha = MainTable.recNo();
    const data::Variant pedido = MainTable.fieldByName("SEQUENCIAL_PEDIDO").value();
    MainTable.close();
    MainTable.open();
    if (MainTable.isEmpty()) return;
    if (!MainTable.locate("SEQUENCIAL_PEDIDO", pedido))
        MainTable.setRecNo(std::clamp(linha, 1, MainTable.recordCount()));
    view_PedidoFocusedRecordChanged();
}

}  // namespace U_DigitacaoPedido
