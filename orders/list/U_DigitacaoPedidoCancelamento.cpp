/*
 * Asks for a motive, settles the order's card payment with the checkout service and then cancels
 * the order in the database. FormShow loads the motives, and btnConfirmarClick drives the rest for
 * the order in pedido. LePagamento copies the payment data into a struct, from which
 * CancelaPagamentoCartao decides whether to look up an order number, void the payment and delete
 * the link, in that order. The service steps go through chama, and an exception from one of them
 * leaves before CancelaPedido is reached.
 */
#include "orders/list/U_DigitacaoPedidoCancelamento.h"

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "integration/Cielo.API.Checkout.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"

namespace U_DigitacaoPedidoCancelamento {

namespace {

// The added row 0 with a blank description gives the combo an entry for "nothing chosen yet".
// Motive 1 is kept out of the user's choice.
constexpr const char* kMotivos =
    "SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO FROM QUARN_VEN.MOTIVO_CANCELAMENTO\n"
    " WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1\n"
    "UNION ALL SELECT 0, ' ' FROM DUAL\n"
    " ORDER BY 1";

// The left join keeps the order's row when it has no charging species; the two columns of E are
// then null.
constexpr const char* kPagamento =
    "SELECT P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API\n"
    "  FROM QUARN_VEN.PEDIDO P\n"
    "  LEFT JOIN QUARN_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The commit is part of the block, so the caller cannot roll the cancellation back once it
// returns. If the procedure raises an error, the COMMIT is not reached.
constexpr const char* kCancelar =
    "BEGIN /*PRG# 0263*/\n"
    "  quarn_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo);\n"
    "  COMMIT;\n"
    "END;";

// The void of a payment the service already voided is as good as done.
constexpr const char* kJaCancelada = "A Transação já está cancelado no sistema Cielo, Verifique.";

// A refusal of the service as the error of its step.
[[noreturn]] void falha(const std::string& passo, const std::string& texto) {
    throw U_QUARN::Erro("Erro cancelamento Cielo" + passo + " \r" + texto);
}

// Runs one call of the checkout on a client of its own; an error of the call becomes the step's.
template <class Chamada>
std::string chama(const std::string& passo, Chamada chamada) {
    // Only std::runtime_error is reworded with the step's name; other exceptions pass through
    // unchanged. No return is needed after the catch because falha always throws.
    try {
        Cielo::API::Checkout::TCieloCheckout checkout;
        return chamada(checkout);
    } catch (const std::runtime_error& e) {
        falha(passo, e.what());
    }
}

}  // namespace

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento() {
    setCaption("Motivo Cancelamento Pedido");
    Q_Motivo.setName("Q_Motivo");
    Q_Motivo.setDatabaseName(U_QUARN::kDataBase);
    Q_Motivo.sql().setText(kMotivos);
    Q_Pedido.setName("Q_Pedido");
    Q_Pedido.setDatabaseName(U_QUARN::kDataBase);
    Q_Pedido.sql().setText(kPagamento);

    btnConfirmar = ui::add<ui::SpeedButton>(*this, "btnConfirmar")
                       .parent(*ToolBar1)
                       .caption("&Confirmar")
                       .hint("Confirmar o Cancelamento")
                       .size(70, 26)
                       .onClick(this, &TF_DigitacaoPedidoCancelamento::btnConfirmarClick);
    B_Sair->setHint("Fechar tela");
    lbMotivo = ui::add<ui::Label>(*this, "lbMotivo").parent(*this).caption("Motivo");
    cmbMotivo = ui::add<ui::DBLookupComboBox>(*this, "cmbMotivo").parent(*this);
    cmbMotivo->setListSource(&DS_Motivo);
    cmbMotivo->setKeyField("SEQUENCIAL_MOTIVO_CANCELAMENTO");
    cmbMotivo->setListField("DESCRICAO");
    onShow.bind(this, &TF_DigitacaoPedidoCancelamento::FormShow);
}

void TF_DigitacaoPedidoCancelamento::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The confirm button is placed first, since the exit button's position is computed from its
    // right edge.
    btnConfirmar->setLeft(0);
    B_Sair->setLeft(btnConfirmar->left() + btnConfirmar->width());
    Q_Motivo.close();
    Q_Motivo.open();
    // Starts on the blank row, so confirming without a choice yields motive 0 and is refused.
    cmbMotivo->chooseKey(data::Variant(0));
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(ui::Component*) {
    // An empty key counts as 0, the same as the blank row. Both get the warning and leave the
    // dialog open.
    const double motivo =
        cmbMotivo->keyValue().isNullOrEmpty() ? 0 : cmbMotivo->keyValue().toFloat();
    if (motivo == 0) {
        ui::messageDlg("É Necessário Informar o Motivo de Cancelamento!", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        return;
    }
    // The payment comes first because kCancelar commits. In the reverse order, a refusal by the
    // service would leave a cancelled order with its payment still standing.
    if (CancelaPagamentoCartao(data::floatToText(pedido))) CancelaPedido(motivo);
    close();
}

void TF_DigitacaoPedidoCancelamento::CancelaPedido(double motivo) {
    framework::ExecutaSql(kCancelar, {{"sequencial_pedido", data::Variant(pedido)},
                                      {"data", data::Variant(U_QUARN::DataHoraServidor())},
                                      {"sequencial_motivo", data::Variant(motivo)}});
}

// A TIPO other than "CT" needs no service and answers true, as does a card order without a link.
// Only a "CT" whose integration is not 1 answers false.
bool TF_DigitacaoPedidoCancelamento::CancelaPagamentoCartao(const std::string& pedidoTexto) {
    const Pagamento pagamento = LePagamento(pedidoTexto);
    if (pagamento.tipo != "CT") return true;
    if (pagamento.integracao != 1) return false;
    if (pagamento.idLink.empty()) return true;
    // The stored order number spares a consult. It only decides whether there is something to
    // void; the void itself is asked with the order's own number.
    const std::string orderNumber =
        pagamento.orderNumber.empty() ? ConsultaOrderNumber(pedidoTexto) : pagamento.orderNumber;
    // The void precedes the deletion of the link. If the deletion fails, a new attempt gets the
    // "already cancelled" answer here, which is accepted, and reaches the deletion again.
    if (!orderNumber.empty()) CancelaTransacao(pedidoTexto);
    ExcluiLink(pedidoTexto);
    return true;
}

TF_DigitacaoPedidoCancelamento::Pagamento TF_DigitacaoPedidoCancelamento::LePagamento(
    const std::string& pedidoTexto) {
    Q_Pedido.close();
    Q_Pedido.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(data::Variant(pedidoTexto).toFloat());
    Q_Pedido.open();
    // When the order is not found the defaults stay: an empty tipo is not "CT", so no card step
    // follows.
    Pagamento p;
    if (!Q_Pedido.isEmpty()) {
        p.tipo = Q_Pedido.fieldByName("TIPO").asString();
        p.integracao = Q_Pedido.fieldByName("TIPO_INTEGRACAO_API").asInteger();
        p.idLink = Q_Pedido.fieldByName("ID_LINK").asString();
        p.orderNumber = Q_Pedido.fieldByName("ORDER_NUMBER_LINK").asString();
    }
    Q_Pedido.close();  // the checkout calls run with no read of the session open
    return p;
}

// The consult of a link never paid answers no "OK": no order number, so no void.
std::string TF_DigitacaoPedidoCancelamento::ConsultaOrderNumber(const std::string& pedidoTexto) {
    std::string resposta;
    const std::string resultado =
        chama(" (ConsultarPagamentoIDLink)", [&](Cielo::API::Checkout::TCieloCheckout& c) {
            return c.ConsultarPagamentoIDLink(pedidoTexto, resposta);
        });
    if (resultado != "OK") return {};
    return Cielo::API::Checkout::TCieloCheckout::getCamposJsonString(resposta, "orderNumber");
}

void TF_DigitacaoPedidoCancelamento::CancelaTransacao(const std::string& pedidoTexto) {
    std::string resposta;
    const std::string resultado =
        chama(" (CancelarTransacao)", [&](Cielo::API::Checkout::TCieloCheckout& c) {
            return c.CancelarTransacao(pedidoTexto, resposta);
        });
    // The "already cancelled" answer is recognised by its whole text, so kJaCancelada must match
    // the returned string character for character.
    if (resultado != "OK" && resultado != kJaCancelada) falha(" (CancelarTransacao)", resultado);
}

void TF_DigitacaoPedidoCancelamento::ExcluiLink(const std::string& pedidoTexto) {
    std::string resposta;
    const std::string resultado =
        chama("(ExcluirLinkPagamento)", [&](Cielo::API::Checkout::TCieloCheckout& c) {
            return c.ExcluirLinkPagamento(pedidoTexto, resposta);
        });
    // No answer but "OK" is accepted here, so any other one stops the cancellation before the
    // database is touched.
    if (resultado != "OK") falha("(ExcluirLinkPagamento)", resultado);
}

}  // namespace U_DigitacaoPedidoCancelamento
