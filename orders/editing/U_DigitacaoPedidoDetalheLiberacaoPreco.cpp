// The price release of the item in focus: the hidden release list the form owns, found or new
// release handed to the release record form, and the credit-limit request of the customer.

#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/pricerelease/U_LiberacaoPreco.h"
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/ui/Application.h"

namespace U_DigitacaoPedidoDetalhe {

using U_LiberacaoPreco::F_LiberacaoPreco;
using U_LiberacaoPrecoDetalhe::TLiberacaoTelaPedido;

// The order form owns the list, and the click handler is bound after the list exists because that
// handler dereferences F_LiberacaoPreco without a null test.
void TF_DigitacaoPedidoDetalhe::CriaLiberacaoPreco() {
    F_LiberacaoPreco =
        &ui::createForm<U_LiberacaoPreco::TF_LiberacaoPreco>(*this, "F_LiberacaoPreco");
    btnLiberarPrecoVenda->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick);
}

// A second call finds the pointer null and does nothing. The pointer is cleared before the list is
// destroyed, so nothing running during the destruction can reach it through F_LiberacaoPreco.
void TF_DigitacaoPedidoDetalhe::DestroiLiberacaoPreco() {
    if (F_LiberacaoPreco == nullptr) return;
    U_LiberacaoPreco::TF_LiberacaoPreco* lista = F_LiberacaoPreco;
    F_LiberacaoPreco = nullptr;
    destroyComponent(*lista);
}

// Only a table whose price varies with the quantity sold keeps a quantity: the order's planned
// quantity when it is negotiated per order, the item's when per item.
double TF_DigitacaoPedidoDetalhe::QuantidadeDaLiberacao() {
    if (Campo("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero() != 1) return 0;
    // With type "I" and an item quantity of 250 the result is 250; with type "P" the item's
    // quantity is ignored and the planned one returned. Other types give 0.
    const std::string tipo = Campo("TIPO_QTDE_NEGOCIADA").value().toText();
    if (tipo == "P") return Campo("QUANTIDADE_PREVISTA").value().toFloatOrZero();
    if (tipo == "I") return CampoItem("QUANTIDADE_ITEM_FATOR").value().toFloatOrZero();
    return 0;
}

// Looks for a release matching the order and the current item, then opens the record form on it or
// on a new one. The items are reopened afterwards whether that worked or failed.
void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(ui::Component*) {
    if (Q_Item_Pedido.isEmpty()) return;
    if (Campo("RESTANTE_MIX_PRODUTO").value().toFloatOrZero() > 0) {
        ui::messageDlg(
            "Não é permitido lançar Liberação de Preço enquanto a quantidade restante "
            "for maior que zero",
            ui::MessageKind::Error, ui::Buttons::OK);
        return;
    }
    // The issue date loses its time of day through the integer cast: 45000.75 becomes 45000.
    // QuantidadeDaLiberacao supplies the quantity here and again when a new release is filled in,
    // so the search and the new record use the same figure.
    auto busca = framework::ConsultaAberta(
        SqlPedidoDetalhe::Q_LiberacaoPreco,
        {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
         {"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()},
         {"SEQUENCIAL_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO").value()},
         {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA").value()},
         {"SEQUENCIAL_PRODUTO", CampoItem("SEQUENCIAL_PRODUTO").value()},
         {"SEQUENCIAL_ITEM_PEDIDO", CampoItem("SEQUENCIAL_ITEM_PEDIDO").value()},
         {"DATA_VENCIMENTO", data::DateTime{static_cast<double>(static_cast<long long>(
                                 Campo("DATA_EMISSAO").value().toDateTime().days))}},
         {"QUANTIDADE", QuantidadeDaLiberacao()}});
    // The id is taken out before the query is closed, and a null stands for "no release found".
    const data::Variant encontrada =
        busca->isEmpty() ? data::Variant::null() : busca->fieldByName("ID_LIBERACAO_PRECO").value();
    busca->close();
    auto& detalhe = *F_LiberacaoPreco->F_LiberacaoPrecoDetalhe;
    try {
        F_LiberacaoPreco->DBLookupComboBox1->chooseKey(Campo("CODIGO_EMPRESA").value());
        // Exactly one blank record is put in place, discarding any earlier content. Both opening
        // methods write to front() and depend on it being there.
        detalhe.vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
        // The list is searched, with the company already chosen, before either path runs, because
        // AbreLiberacaoEncontrada locates its row in the list's MainTable.
        F_LiberacaoPreco->B_LocalizaClick(F_LiberacaoPreco->B_Localiza);
        if (encontrada.isNull())
            AbreNovaLiberacao();
        else
            AbreLiberacaoEncontrada(encontrada);
    } catch (...) {
        // The same clean-up stands here and after the block, so the record does not outlive the
        // handler and the error still reaches the caller.
        detalhe.vLiberacaoTelaPedido.clear();
        ReabreItens();
        throw;
    }
    detalhe.vLiberacaoTelaPedido.clear();
    ReabreItens();
}

void TF_DigitacaoPedidoDetalhe::AbreLiberacaoEncontrada(const data::Variant& idLiberacao) {
    // The row must be current before B_NovoClick runs. The same handler serves new releases too,
    // and the sender, B_Altera or B_Novo, is what differs between the two calls.
    F_LiberacaoPreco->MainTable.locate("ID_LIBERACAO_PRECO", idLiberacao);
    F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.front().PRECO_LIBERADO =
        CampoItem("VALOR_UNITARIO").value().toFloatOrZero();
    F_LiberacaoPreco->B_NovoClick(F_LiberacaoPreco->B_Altera);
}

void TF_DigitacaoPedidoDetalhe::AbreNovaLiberacao() {
    // The reference points into the vector, so the vector must not be resized while the fields are
    // being filled.
    TLiberacaoTelaPedido& r =
        F_LiberacaoPreco->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.front();
    // Customer and representative come from the CODIGO_ENTIDADE fields here, whereas the search
    // uses CODIGO_CLIENTE and CODIGO_REPRESENTANTE. Don't swap one pair for the other.
    r.CODIGO_CLIENTE = Campo("CODIGO_ENTIDADE_CLIENTE").value().toFloatOrZero();
    r.CODIGO_EMPRESA = Campo("CODIGO_EMPRESA").value().toFloatOrZero();
    r.CODIGO_REPRESENTANTE = Campo("CODIGO_ENTIDADE_REPRESENTANTE").value().toFloatOrZero();
    r.SEQUENCIAL_TABELA_PRECO = Campo("SEQUENCIAL_TABELA_PRECO").value().toFloatOrZero();
    r.NUMERO_TABELA = Campo("NUMERO_TABELA").value().toText();
    r.CODIGO_PRODUTO = CampoItem("CODIGO_PRODUTO").value().toText();
    r.PRECO_LIBERADO = CampoItem("VALOR_UNITARIO").value().toFloatOrZero();
    r.DATA = Campo("DATA_EMISSAO").value().toDateTime();
    r.SEQUENCIAL_ITEM_PEDIDO = CampoItem("SEQUENCIAL_ITEM_PEDIDO").value().toFloatOrZero();
    r.PESO_MINIMO_LIBERACAO = QuantidadeDaLiberacao();
    r.SEQUENCIAL_CONDICAO_PAGAMENTO =
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero();
    r.CODIGO_CONDICAO_PAGAMENTO = Campo("CODIGO_CONDICAO_PAGAMENTO").value().toText();
    F_LiberacaoPreco->B_NovoClick(F_LiberacaoPreco->B_Novo);
}

// A request of the order's customer, made on a list that is never shown; the list goes when the
// request form closes, also after an error.
void TF_DigitacaoPedidoDetalhe::SolicitaAlteracaoLimiteCredito() {
    using U_Solicita_Alteracao_Limite_Credito::F_Solicita_Alteracao_Limite_Credito;
    // The application owns this list, not the order form, so it has to be destroyed through the
    // application.
    ui::Application& app = ui::Application::current();
    F_Solicita_Alteracao_Limite_Credito =
        &ui::createForm<U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito>(
            app, "F_Solicita_Alteracao_Limite_Credito");
    // Shared by the normal and the failing path; it clears the pointer before destroying the list,
    // as DestroiLiberacaoPreco does.
    auto libera = [&app] {
        auto* lista = F_Solicita_Alteracao_Limite_Credito;
        F_Solicita_Alteracao_Limite_Credito = nullptr;
        app.destroyComponent(*lista);
    };
    try {
        // The request form is reached through its own pointer, which is used just after the list
        // has been created; keep that order. An order without a customer passes 0.
        U_Solicita_Alteracao_Limite_Credito_Detalhe::F_Solicita_Alteracao_Limite_Credito_Detalhe
            ->DadosCliente("PD", Campo("CODIGO_CLIENTE").value().toFloatOrZero());
    } catch (...) {
        libera();
        throw;
    }
    libera();
}

}  // namespace U_DigitacaoPedidoDetalhe
