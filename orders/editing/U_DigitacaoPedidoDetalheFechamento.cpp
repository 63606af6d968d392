// Closing and reopening the order from the order form: the close button, the close (the form's
// checks, the card-payment link, then the close block that validates, closes, distributes and
// commits on the server), the reopen with its right and refusals, the automatic close of an
// order a load list holds, and enabling an order whose taxpayer consult was not possible.

#include <cmath>
#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/U_Login_Confirmacao.h"
#include "framework/dialogs/U_MotivoSintegra.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using framework::ConsultaAberta;

// Shows the refusal and stops the action.
[[noreturn]] void recusa(const std::string& mensagem, ui::MessageKind tipo) {
    ui::messageDlg(mensagem, tipo, ui::Buttons::OK);
    ui::abort();
}

// A right of a user in QUARN_RH.FUNCIONARIO: granted only when 1.
bool direito(const char* coluna, const std::string& usuario) {
    return U_QUARN::BuscaCampo("QUARN_RH.FUNCIONARIO", coluna, "USERNAME", "",
                               data::Variant(usuario))
               .toIntegerOrZero() == 1;
}

// Runs one of the order's blocks or statements (parameter SEQUENCIAL_PEDIDO).
void executa(const std::string& sql, const data::Variant& pedido) {
    framework::ExecutaSql(sql, {{"SEQUENCIAL_PEDIDO", pedido}});
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::LigaFechamento() {
    onCloseQuery.bind(this, &TF_DigitacaoPedidoDetalhe::FormCloseQuery);
    B_FecharPedido->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick);
    btnHabilitaPedido->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick);
    btnSituacaoPagamento->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick);
}

// ---- Closing ----

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(ui::Component* Sender) {
    if (B_FecharPedido->caption() != "&Fechar") {
        ReabrePedido();
        AposFecharOuReabrir();
        return;
    }
    const bool distribuicao = Campo("DISTRIBUICAO_REDE").value().toIntegerOrZero() == 1;
    if (distribuicao && (Q_ItemDistribuicaoRede.state() == data::DatasetState::Edit ||
                         Q_ItemDistribuicaoRede.state() == data::DatasetState::Insert))
        Q_ItemDistribuicaoRede.post();
    FechandoPedido = true;
    ValidaPedidoMinimoEspecie();
    FechaPedido();
    if (Campo("FECHADO").value().toIntegerOrZero() == 1 && Sender == B_FecharPedido) {
        if (distribuicao) {
            Q_BuscaSituacao.close();
            Q_BuscaSituacao.paramByName("SEQUENCIAL_PEDIDO")
                .setValue(Campo("SEQUENCIAL_PEDIDO").value());
            Q_BuscaSituacao.open();
            const std::string situacao =
                Q_BuscaSituacao.isEmpty() ? ""
                                          : Q_BuscaSituacao.fieldByName("SITUACAO_PED").asString();
            if (situacao == "Pendente")
                ui::messageDlg(
                    "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, "
                    "sendo que no "
                    "momento da aprovação a distribuição será gerada automativamente!",
                    ui::MessageKind::Warning, ui::Buttons::OK);
            else if (situacao == "Cancelado")
                ui::messageDlg(
                    "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será "
                    "cancelado.",
                    ui::MessageKind::Information, ui::Buttons::OK);
        }
        close();
    }
    if (gbAdicionaItensBO->isVisible()) MarcaBoletimPendenteRefaturamento();
    AposFecharOuReabrir();
}

void TF_DigitacaoPedidoDetalhe::MarcaBoletimPendenteRefaturamento() {
    executa(SqlPedidoDetalhe::BoletimPendenteRefaturamento, Campo("SEQUENCIAL_PEDIDO").value());
}

// The items' after-scroll refresh belongs to the items toolbar's screen and is not run here.
void TF_DigitacaoPedidoDetalhe::AposFecharOuReabrir() {
    AtualizaBotaoFechar();
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->caption() == "&Fechar" &&
                                     Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull());
    atualizaSituacao();
    AplicaModalidadeFrete();
}

void TF_DigitacaoPedidoDetalhe::FechaPedido() {
    if (Q_ItemDistribuicaoRede.state() == data::DatasetState::Edit) Q_ItemDistribuicaoRede.post();
    if (EditandoCabecalho()) {
        if (!CheckBox1->isChecked()) Campo("DATA_ENTREGA").clear();
        Grava();
        Altera();
        if (tabRemessaContaOrdem->tabVisible() &&
            Campo("CODIGO_CLIENTE_REMESSA").value().toFloatOrZero() <= 0)
            recusa(
                "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por "
                "favor verifique.",
                ui::MessageKind::Warning);
        if (!Q_Item_Pedido.isActive() || Q_Item_Pedido.isEmpty()) {
            Q_Item_Pedido.close();
            Q_Item_Pedido.paramByName("SEQUENCIAL_PEDIDO")
                .setValue(Campo("SEQUENCIAL_PEDIDO").value());
            Q_Item_Pedido.open();
            if (Q_Item_Pedido.isEmpty())
                recusa("Atenção! É Necessário informar os itens do pedido.",
                       ui::MessageKind::Warning);
        }
        const bool mix = Lista().QtdeNegociadaMixProduto();
        if (mix) {
            edtQuantidadePrevistaExit(edtQuantidadePrevista);
            if (Campo("QUANTIDADE_PREVISTA").value().toFloatOrZero() >
                Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").value().toFloatOrZero())
                recusa(
                    "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste "
                    "a Quantidade Prevista "
                    "para realizar o Fechamento do Pedido!",
                    ui::MessageKind::Error);
        }
        // The link is asked for only once the form's own checks passed: a close refused above
        // leaves no link behind.
        GeraSuperLinkCartao();
        executa(SqlPedidoDetalhe::FechaPedido, Campo("SEQUENCIAL_PEDIDO").value());
        if (mix)
            Campo("QUANTIDADE_PREVISTA")
                .setAsFloat(std::nearbyint(
                    Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").value().toFloatOrZero()));
        Grava();
        Altera();
        Campo("FECHADO").setAsFloat(1);
        btnCalcular->setEnabled(false);
        B_FecharPedido->setCaption("&Reabrir");
    }
    if (Campo("FECHADO").value().toIntegerOrZero() <= 0) ExibePrecoMinimoItens();
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (gbAdicionaItensBO->isVisible()) return;
    auto q = ConsultaAberta(
        "SELECT fechado, sequencial_romaneio FROM QUARN_VEN.pedido WHERE sequencial_pedido = "
        ":sequencial_pedido",
        {{"sequencial_pedido", Campo("SEQUENCIAL_PEDIDO").value()}});
    if (q->isEmpty() || B_FecharPedido->caption() != "&Fechar") return;
    if (q->fieldByName("sequencial_romaneio").value().toFloatOrZero() <= 0) return;
    if (!EditandoCabecalho()) Altera();
    B_FecharPedidoClick(B_FecharPedido);
}

// ---- Reopening ----

bool TF_DigitacaoPedidoDetalhe::ExistePedidoDistribuicao() {
    if (!Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull() ||
        Campo("DISTRIBUICAO_REDE").value().toIntegerOrZero() != 1)
        return false;
    auto q = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P",
        {{"P", Campo("SEQUENCIAL_PEDIDO").value()}});
    return q->fieldByName("QTDE").asInteger() > 0;
}

void TF_DigitacaoPedidoDetalhe::ReabrePedido() {
    if (EditandoCabecalho()) {
        const data::Variant pedido = Campo("SEQUENCIAL_PEDIDO").value();
        DireitoDeReabrir();
        CartaoSemPreAutorizacao(pedido);
        PedidoSemTransferencia(pedido);
        RomaneioSemLacre(pedido);
        ReabreNoServidor(pedido);
        btnCalcular->setEnabled(false);
    }
    B_FecharPedido->setCaption("&Fechar");
    exibeMensagem = true;
}

void TF_DigitacaoPedidoDetalhe::DireitoDeReabrir() {
    if (!direito("PERMITE_REABRIR_PEDIDO", U_QUARN::UsuarioAtual()))
        recusa("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!",
               ui::MessageKind::Warning);
}

// A card payment whose pre-authorisation was sent to the card operator cannot change.
void TF_DigitacaoPedidoDetalhe::CartaoSemPreAutorizacao(const data::Variant& pedido) {
    Q_EspecieCobranca.close();
    Q_EspecieCobranca.paramByName("ID_ESPECIE_COBRANCA")
        .setValue(Campo("ID_ESPECIE_COBRANCA").value());
    Q_EspecieCobranca.open();
    // The card situation is read from the database: the link client writes it on its own
    // session, so the list's row may not show it yet.
    const data::Variant cartao =
        U_QUARN::BuscaCampo("QUARN_VEN.PEDIDO", "CARTAO_SITUACAO", "SEQUENCIAL_PEDIDO", "", pedido);
    if (!Q_EspecieCobranca.isEmpty() && Q_EspecieCobranca.fieldByName("TIPO").asString() == "CT" &&
        !cartao.isNullOrEmpty())
        recusa(
            "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
            "Pagamento por meio de "
            "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a "
            "Operadora do Cartão!",
            ui::MessageKind::Error);
}

// An order generated by a transfer order is changed only through the transfer.
void TF_DigitacaoPedidoDetalhe::PedidoSemTransferencia(const data::Variant& pedido) {
    auto transferencia = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = "
        ":P",
        {{"P", pedido}});
    if (transferencia->fieldByName("QTDE").asInteger() > 0)
        recusa("Operação não permitida! O Pedido " + Campo("NUMERO_PEDIDO").asString() +
                   " é proveniente de uma transferência e não pode ser alterado nesta tela.",
               ui::MessageKind::Error);
}

// A load list sealed with its vehicle holds its orders; re-invoicing orders are not on one.
void TF_DigitacaoPedidoDetalhe::RomaneioSemLacre(const data::Variant& pedido) {
    if (gbAdicionaItensBO->isVisible()) return;
    auto romaneio = ConsultaAberta(SqlPedidoDetalhe::PedidoEmRomaneioLacrado, {{"P", pedido}});
    if (romaneio->fieldByName("QTDE").asInteger() > 0)
        recusa("Operação não permitida! O Pedido " + Campo("NUMERO_PEDIDO").asString() +
                   " já teve seu romaneio encerrado ao receber o lacre.",
               ui::MessageKind::Error);
}

// A distributed order reopens with its distribution orders; any other reopens alone, its
// controls enabled again, and is validated again on its next close.
void TF_DigitacaoPedidoDetalhe::ReabreNoServidor(const data::Variant& pedido) {
    if (ExistePedidoDistribuicao()) {
        executa(SqlPedidoDetalhe::ReabrePedidoDistribuicao, pedido);
        Campo("FECHADO").setAsFloat(0);
        return;
    }
    executa(SqlPedidoDetalhe::ReabrePedido, pedido);
    Campo("FECHADO").setAsFloat(0);
    if (Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) {
        U_QUARN::HabilitaControles(*this, true);
        U_QUARN::HabilitaControles(*cxGridItens, true);
    } else {
        U_QUARN::HabilitaControles(*pnlDataEntrega, true);
    }
    executa(
        "UPDATE QUARN_VEN.PEDIDO SET REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO",
        pedido);
    if (!EditandoCabecalho()) Altera();
}

// ---- Enabling an order without the taxpayer consult ----

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(ui::Component*) {
    const std::string situacao = Campo("SITUACAO_SINTEGRA").asString();
    if (situacao == "B" || situacao == "H" || situacao == "F") {
        ui::messageDlg("Não é possivel Habilitar o pedido por que o pedido esta com a situação: " +
                           txtSituacaoConsultaSefaz->caption(),
                       ui::MessageKind::Warning, ui::Buttons::OK);
        return;
    }
    const char* const semPermissao = "Usuário sem permissão para Habilitar o Pedido";
    if (!direito("LIBERA_PEDIDO_SEM_SINTEGRA", U_QUARN::UsuarioAtual()))
        recusa(semPermissao, ui::MessageKind::Warning);

    auto login = ui::makeForm<U_Login_Confirmacao::TF_Login_Confirmacao>("F_Login_Confirmacao");
    login->showModal();
    if (!login->conectou) return;
    // The one who confirms must hold the right too (it may be the session user with their own
    // password).
    if (!direito("LIBERA_PEDIDO_SEM_SINTEGRA", login->current_user))
        recusa(semPermissao, ui::MessageKind::Warning);

    {
        auto motivo = ui::makeForm<U_MotivoSintegra::TF_MotivoSintegra>("F_MotivoSintegra");
        motivo->showModal();
        if (motivo->ok) {
            txtSituacaoConsultaSefaz->setCaption("HABILITADO PELO USUÁRIO");
            if (!EditandoCabecalho()) Altera();
            Campo("SITUACAO_SINTEGRA").setAsString("F");
            RegistraOcorrenciaCliente(motivo->Memo1->text(),
                                      Campo("CODIGO_CLIENTE").value().toFloatOrZero());
            btnHabilitaPedido->setEnabled(false);
        }
    }
    Grava();
    Altera();
}

void TF_DigitacaoPedidoDetalhe::RegistraOcorrenciaCliente(const std::string& historico,
                                                          double cliente) {
    framework::ExecutaSql(
        SqlPedidoDetalhe::InsereOcorrenciaCliente,
        {{"CODIGO_CLIENTE", data::Variant(cliente)}, {"HISTORICO", data::Variant(historico)}});
}

}  // namespace U_DigitacaoPedidoDetalhe
