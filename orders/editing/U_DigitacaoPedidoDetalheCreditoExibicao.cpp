// The customer's credit as the order form shows it: the figures of the customer or of its
// chain, their formats and colours, the outside analysis service's logo, the update button
// (a new refresh of the replicated history) and the credit-request button.

#include <string>

#include "framework/U_QUARN.h"
#include "orders/editing/Desenho.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

// The zeros in the mask keep at least one whole digit and two decimals, so a zero figure still
// reads as an amount instead of a blank.
constexpr const char* kFormatoValor = "#,###,###,##0.00";
// The after-open handler looks up every one of these names at each opening, even when no row came
// back. Both SQL texts that CarregaCreditoCliente can put into Q_Credito_Cliente therefore have to
// return all of them.
constexpr const char* kColunasValor[] = {
    "VALOR_CREDITO_TOTAL",       "VALOR_TOLERANCIA_CTG",
    "VALOR_DEBITO_FINANCEIRO",   "VALOR_DEBITO_PEDIDOS_PENDENTES",
    "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_TOTAL",
    "VALOR_DISPONIVEL",          "VALOR_DISPONIVEL_EXIBICAO",
    "VALOR_LIMITE_PEDIDO",       "VALOR_LIMITE_PEDIDO_REDE"};

}  // namespace

// Runs before the first opening of Q_Credito_Cliente, because the after-open handler uses the
// controls created here without testing them. The panels, lbLimitePedido and B_SolicitaCredito
// must already exist, since they are only placed, filled or bound here.
void TF_DigitacaoPedidoDetalhe::MontaCredito() {
    auto consulta = [](data::Query& q, const char* nome, const char* sql) {
        q.setName(nome);
        q.setDatabaseName(U_QUARN::kDataBase);
        q.sql().setText(sql);
    };
    // CarregaCreditoCliente copies this query's text into Q_Credito_Cliente when
    // vUtilizaLimiteCreditoRpl is 1, so a column added for the form has to be added here and in
    // Q_CreditoCliente alike.
    consulta(Q_CreditoClienteRPL, "Q_CreditoClienteRPL", SqlPedidoDetalhe::Q_CreditoClienteRPL);
    consulta(Q_Pedidos_Dia, "Q_Pedidos_Dia", SqlPedidoDetalhe::Q_Pedidos_Dia);
    consulta(Q_LogoAnaliseCredito, "Q_LogoAnaliseCredito", SqlPedidoDetalhe::Q_LogoAnaliseCredito);
    prcAtualizaHistCreditoCliente.setName("prcAtualizaHistCreditoCliente");
    prcAtualizaHistCreditoCliente.setDatabaseName(U_QUARN::kDataBase);
    prcAtualizaHistCreditoCliente.setProcedureName("QUARN_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");
    // The handler hangs on the query, not on the loader, so an opening caused by a limit check
    // repaints the panel as well.
    Q_Credito_Cliente.afterOpen = [this](data::Dataset& d) { Q_Credito_ClienteAfterOpen(d); };

    // One row per figure, its caption on the left; the customer's and the chain's figures share
    // the rows, one set shown at a time (ExibeLimitesRede).
    constexpr int kPasso = 16, kXValor = 132, kLarguraValor = 116;
    const int largura = pnlSituacao->width();
    // Row 0 starts at 2, row 3 at 2 + 3 * 16 = 50 and row 6 at 98. Captions run from 6 to 128,
    // which leaves 4 before the values at 132.
    auto linha = [](int n) { return 2 + n * kPasso; };
    auto rotulo = [this, &linha](const char* nome, const char* legenda, int n) {
        ui::add<ui::Label>(*this, nome)
            .parent(*pnlSituacao)
            .caption(legenda)
            .bounds(6, linha(n), kXValor - 10, orders::desenho::kAlturaTexto);
    };
    // Creates a right-aligned figure in the value column and returns it, so that callers can move
    // or realign it. The bounds given here are only a default for the controls placed again below.
    auto figura = [this, &linha](const char* nome, const char* coluna, int n) {
        ui::DBText* t = ui::add<ui::DBText>(*this, nome).parent(*pnlSituacao);
        t->setDataSource(&DsQ_Credito_Cliente);
        t->setDataField(coluna);
        t->setAlignment(ui::TextAlignment::Right);
        t->setBounds(kXValor, linha(n), kLarguraValor, orders::desenho::kAlturaTexto);
        return t;
    };
    // The chain's figures come hidden: until a customer of a chain shows them, the customer's
    // figures (still blank without a customer) hold the rows.
    auto daRede = [&figura](const char* nome, const char* coluna, int n) {
        ui::DBText* t = figura(nome, coluna, n);
        t->setVisible(false);
        return t;
    };
    rotulo("lbLimiteCredito", "Limite Crédito", 0);
    rotulo("lbToleranciaLimite", "Tolerância", 1);
    rotulo("lbDebito", "Débito", 2);
    lbLimitePedido->setBounds(6, linha(3), kXValor - 10, orders::desenho::kAlturaTexto);
    rotulo("lbSaldo", "Saldo", 4);
    rotulo("lbPedidosPendentes", "Pedidos Pendentes", 5);
    dbLimiteCreditoC = figura("dbLimiteCreditoC", "VALOR_CREDITO_TOTAL", 0);
    dbTolLimiteCreditoC = figura("dbTolLimiteCreditoC", "VALOR_TOLERANCIA_CTG", 1);
    dbLimitePedidoC = figura("dbLimitePedidoC", "VALOR_LIMITE_PEDIDO", 3);
    dbSaldoC = figura("dbSaldoC", "VALOR_DISPONIVEL_EXIBICAO", 4);
    dbPedPendenteC = figura("dbPedPendenteC", "VALOR_DEBITO_PED_EXIBICAO", 5);
    // Each chain figure lies exactly over the customer's figure of the same row, and most pairs
    // read the same column. Only the order limit has a column of its own for the chain.
    dbLimiteCreditoR = daRede("dbLimiteCreditoR", "VALOR_CREDITO_TOTAL", 0);
    dbTolLimiteCreditoR = daRede("dbTolLimiteCreditoR", "VALOR_TOLERANCIA_CTG", 1);
    // The debit row gets a figure only in the chain's set, which is why ExibeLimitesRede switches
    // six controls one way and five the other.
    dbDebitoR = daRede("dbDebitoR", "VALOR_DEBITO_FINANCEIRO", 2);
    dbLimitePedidoR = daRede("dbLimitePedidoR", "VALOR_LIMITE_PEDIDO_REDE", 3);
    dbSaldoR = daRede("dbSaldoR", "VALOR_DISPONIVEL_EXIBICAO", 4);
    dbPedPendenteR = daRede("dbPedPendenteR", "VALOR_DEBITO_PED_EXIBICAO", 5);
    dbDescricaoSituacao = figura("dbDescricaoSituacao", "DESCRICAO_SITUACAO", 6);
    dbDescricaoSituacao->setAlignment(ui::TextAlignment::Left);
    dbDescricaoSituacao->setBounds(6, linha(6), 120, orders::desenho::kAlturaTexto);
    dbObsAtualizacaoLimiteCredito =
        figura("dbObsAtualizacaoLimiteCredito", "OBSERVACAO_ATUALIZACAO", 6);
    dbObsAtualizacaoLimiteCredito->setAlignment(ui::TextAlignment::Left);
    // The note shares row 6 with the situation text, which ends at 126, and with the update
    // button. With a panel 400 wide it runs from 130 to 364, and the button from 370 to 393.
    dbObsAtualizacaoLimiteCredito->setBounds(130, linha(6), largura - 166,
                                             orders::desenho::kAlturaTexto);
    dbObsAtualizacaoLimiteCredito->setVisible(false);
    dbVencimentos = figura("dbVencimentos", "VENCIMENTOS", 0);
    dbVencimentos->setParent(pnlVencimentos);
    dbVencimentos->setAlignment(ui::TextAlignment::Left);
    // Set after the change of parent, so the position counts from pnlVencimentos, while the width
    // still derives from that of pnlSituacao.
    dbVencimentos->setBounds(6, 10, largura - 154, orders::desenho::kAlturaTexto);
    btnAtualizaLimiteCredito = ui::add<ui::SpeedButton>(*this, "btnAtualizaLimiteCredito")
                                   .parent(*pnlSituacao)
                                   .caption("...")
                                   .hint("Atualizar Situação do Cliente")
                                   .bounds(largura - 30, linha(6) - 4, 23, 21);
    btnAtualizaLimiteCredito->setShowHint(true);
    // Stays hidden until an opened credit row shows that the figures are replicated.
    btnAtualizaLimiteCredito->setVisible(false);
    btnAtualizaLimiteCredito->onClick.bind(
        this, &TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick);
    // The outside analysis shows its logo in place of the figures' notes at the group's foot.
    pnlAnaliseCredito = ui::add<ui::Panel>(*this, "pnlAnaliseCredito")
                            .parent(*gbSituacaoCliente)
                            .align(ui::Align::Bottom)
                            .size(largura, 40);
    pnlAnaliseCredito->setVisible(false);
    imgLogoAnaliseCredito = ui::add<ui::Image>(*this, "imgLogoAnaliseCredito")
                                .parent(*pnlAnaliseCredito)
                                .align(ui::Align::Client);
    imgLogoAnaliseCredito->setStretch(true);
    B_SolicitaCredito->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick);
}

// Brings the whole credit panel into line with the row just read. The formats come before the test
// for an empty result and are set at every opening, because the loader may have changed the
// query's SQL in between.
void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(data::Dataset&) {
    data::Query& q = Q_Credito_Cliente;
    for (const char* coluna : kColunasValor) q.fieldByName(coluna).setDisplayFormat(kFormatoValor);
    // Without a row, the colours, buttons and choice of figures stay as the last row left them.
    if (q.isEmpty()) return;
    // A null status counts as 0 and so gives red.
    dbObsAtualizacaoLimiteCredito->setFontColor(
        q.fieldByName("SITUACAO_ATUALIZACAO").value().toIntegerOrZero() != 0 ? ui::colors::Black
                                                                             : ui::colors::Red);
    // The colour follows VALOR_DISPONIVEL, the column UltrapassouLimiteCredito compares, while the
    // text shown comes from VALOR_DISPONIVEL_EXIBICAO. An available amount of exactly 0, or a null
    // one, is red; 0.01 is navy.
    const ui::Color saldo = q.fieldByName("VALOR_DISPONIVEL").value().toFloatOrZero() <= 0
                                ? ui::colors::Red
                                : ui::colors::Navy;
    dbSaldoC->setFontColor(saldo);
    dbSaldoR->setFontColor(saldo);
    // Both branches set the visibility of the same four controls, since the previous customer may
    // have taken the other branch. A control added to one needs its counterpart in the other.
    if (q.fieldByName("FORMA_ANALISE_CREDITO").value().toIntegerOrZero() == 2) {
        Q_LogoAnaliseCredito.close();
        Q_LogoAnaliseCredito.paramByName("codigo_cliente")
            .setValue(q.fieldByName("CODIGO_CLIENTE").value());
        Q_LogoAnaliseCredito.open();
        // Without a logo row an empty picture is set, so that the previous customer's logo is not
        // kept.
        imgLogoAnaliseCredito->setPicture(
            Q_LogoAnaliseCredito.isEmpty()
                ? data::Bytes{}
                : Q_LogoAnaliseCredito.fieldByName("SUPPLIER_LOGOTIPO").asBytes());
        pnlAnaliseCredito->setVisible(true);
        dbObsAtualizacaoLimiteCredito->setVisible(false);
        btnAtualizaLimiteCredito->setVisible(false);
        B_SolicitaCredito->setVisible(false);
    } else {
        pnlAnaliseCredito->setVisible(false);
        // The same test as in CarregaCreditoCliente: the update button appears only where a reload
        // can run the history procedure.
        const bool replicado = vUtilizaLimiteCreditoRpl.toIntegerOrZero() == 1;
        dbObsAtualizacaoLimiteCredito->setVisible(replicado);
        btnAtualizaLimiteCredito->setVisible(replicado);
        // Asks about the current company from U_QUARN, not the order's CODIGO_EMPRESA that the
        // credit query uses.
        Q_ValidaBotaoSolicitaCredito.close();
        Q_ValidaBotaoSolicitaCredito.paramByName("CODIGO_EMPRESA")
            .setValue(U_QUARN::EmpresaAtual());
        Q_ValidaBotaoSolicitaCredito.open();
        const bool comLinha = !Q_ValidaBotaoSolicitaCredito.isEmpty();
        // One flag shows the button and another enables it: with 1 and 0 it is visible but greyed.
        // Without a row it is hidden and disabled, and comLinha keeps the fields from being read.
        B_SolicitaCredito->setVisible(
            comLinha && Q_ValidaBotaoSolicitaCredito.fieldByName("ATIVAR_CONTROLE_ANALI_CREDITO")
                                .value()
                                .toIntegerOrZero() == 1);
        B_SolicitaCredito->setEnabled(comLinha &&
                                      Q_ValidaBotaoSolicitaCredito.fieldByName("SOLICITAR_CREDITO")
                                              .value()
                                              .toIntegerOrZero() == 1);
    }
    // Depends on Q_Cliente, which CarregaCreditoCliente opens before the credit query.
    ExibeLimitesRede();
}

void TF_DigitacaoPedidoDetalhe::ExibeLimitesRede() {
    // A customer belongs to a chain here when it has a CGC_MATRIZ and its ignore flag is not 1; a
    // null flag counts as 0, so the chain's figures are shown. The first two tests guard the field
    // reads after them.
    const bool rede =
        Q_Cliente.isActive() && !Q_Cliente.isEmpty() &&
        !Q_Cliente.fieldByName("CGC_MATRIZ").isNull() &&
        Q_Cliente.fieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ").value().toIntegerOrZero() != 1;
    for (ui::Control* c : {dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR,
                           dbSaldoR, dbPedPendenteR})
        c->setVisible(rede);
    for (ui::Control* c :
         {dbLimiteCreditoC, dbTolLimiteCreditoC, dbSaldoC, dbLimitePedidoC, dbPedPendenteC})
        c->setVisible(!rede);
    if (rede) {
        // An order that comes from another one keeps its distribution box as it is; only the
        // enabled state changes, not the tick.
        chkDistribuicaoRede->setEnabled(Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull());
    } else {
        // The box's click runs while it is still enabled: the order leaves the distribution.
        chkDistribuicaoRede->setChecked(false);
        chkDistribuicaoRede->setEnabled(false);
    }
}

// ---- Buttons ----

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(ui::Component*) {
    if (ui::messageBox("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo "
                       "com a Matriz?",
                       ".:: Atenção ::.", ui::MessageKind::Warning,
                       ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    // The second test catches a code made only of spaces, which is neither null nor empty.
    if (Campo("CODIGO_CLIENTE").value().isNullOrEmpty() ||
        Campo("CODIGO_CLIENTE").asString().find_first_not_of(' ') == std::string::npos) {
        ui::messageBox("É necessário informar o cliente para poder atualizar a Situação !!",
                       ".:: Advertência ::.", ui::MessageKind::Warning, ui::Buttons::OK);
        if (DBEdit4->canFocus())
            DBEdit4->setFocus();
        else if (pnlAgenteCliente->canFocus())
            pnlAgenteCliente->setFocus();
        return;
    }
    // Clearing the flag is what makes the loader call AtualizaHistoricoCredito again. Answering no
    // keeps it set, so the figures are still read again below but the procedure does not run. If
    // it was not set, the question is skipped and the loader runs the procedure anyway.
    if (vExecutouAtualizacaoLimiteCredCliente &&
        ui::messageBox("O cliente deste pedido já atualizou os dados recentemente. Deseja "
                       "realmente atualizar os dados "
                       "novamente?",
                       ".:: Atenção ::.", ui::MessageKind::Warning,
                       ui::Buttons::YesNo) == ui::ModalResult::Yes)
        vExecutouAtualizacaoLimiteCredCliente = false;
    // The loader sets the flag again once the procedure's attempts are over, even if none of them
    // reported an update.
    CarregaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(ui::Component*) {
    if (Campo("CODIGO_ENTIDADE_CLIENTE").isNull()) {
        ui::messageDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito",
                       ui::MessageKind::Information, ui::Buttons::OK);
        if (DBEdit4->canFocus()) DBEdit4->setFocus();
        // Ends the click here, so the request below is reached only with a customer on the order.
        ui::abort();
    }
    SolicitaAlteracaoLimiteCredito();
}

}  // namespace U_DigitacaoPedidoDetalhe
