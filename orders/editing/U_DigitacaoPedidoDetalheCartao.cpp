// The order's card-payment link and its transaction history.
//
// The link is asked for on every close of an order whose charging species is a card integrated
// with the checkout service. An order never holds two live links: a paid link ("A") stays and
// no other is made; any other link is first deleted at the service, and the new one is made
// only when the deletion went through and the order no longer holds a link (with the deletion
// resource disabled the client answers "OK" without a call, and the old link is kept).

#include <stdexcept>
#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "integration/Cielo.API.Checkout.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_HistoricoTransacaoPagamento.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using Cielo::API::Checkout::TCieloCheckout;

// The order's link and card situation as the link client left them in the database.
struct LinkPedido {
    std::string idLink;
    std::string situacao;
};

LinkPedido LeLinkPedido(const data::Variant& pedido) {
    auto q = framework::ConsultaAberta(
        "SELECT ID_LINK, CARTAO_SITUACAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
        {{"P", pedido}});
    if (q->isEmpty()) return {};
    return {q->fieldByName("ID_LINK").asString(), q->fieldByName("CARTAO_SITUACAO").asString()};
}

// Runs one operation of a link client made for it; a result other than "OK" is an error.
void Executa(std::string (TCieloCheckout::*operacao)(const std::string&, std::string&),
             const std::string& pedido) {
    std::string retorno;
    TCieloCheckout cliente;
    const std::string resultado = (cliente.*operacao)(pedido, retorno);
    if (resultado != "OK") throw std::runtime_error(resultado);
}

// The order number as the link client takes it.
std::string TextoPedido(const data::Variant& pedido) {
    return data::Variant(pedido.toInteger()).toText();
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    if (EditandoCabecalho()) {
        Grava();
        Altera();
    }
    Q_EspecieCobranca.close();
    Q_EspecieCobranca.paramByName("ID_ESPECIE_COBRANCA")
        .setValue(Campo("ID_ESPECIE_COBRANCA").value());
    Q_EspecieCobranca.open();
    if (Q_EspecieCobranca.isEmpty() || Q_EspecieCobranca.fieldByName("TIPO").asString() != "CT" ||
        Q_EspecieCobranca.fieldByName("TIPO_INTEGRACAO_API").asString() != "1")
        return;
    const data::Variant sequencial = Campo("SEQUENCIAL_PEDIDO").value();
    const std::string pedido = TextoPedido(sequencial);
    try {
        const LinkPedido atual = LeLinkPedido(sequencial);
        if (!atual.idLink.empty()) {
            if (atual.situacao == "A") return;
            Executa(&TCieloCheckout::ExcluirLinkPagamento, pedido);
            if (!LeLinkPedido(sequencial).idLink.empty()) return;
        }
        Executa(&TCieloCheckout::CriarLinkPagamento, pedido);
    } catch (const std::exception& e) {
        throw U_QUARN::Erro(std::string("Erro ao comunicar com a Cielo ") + "\r" + e.what());
    }
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(ui::Component*) {
    auto historico = ui::makeForm<U_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento>(
        "F_HistoricoTransacaoPagamento");
    historico->SetSequencialPedido(Campo("SEQUENCIAL_PEDIDO").asFloat());
    historico->showModal();
}

}  // namespace U_DigitacaoPedidoDetalhe
