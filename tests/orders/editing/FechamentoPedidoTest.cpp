// Saving, closing and reopening an order in the order form as the user does, on the stand-in
// database: the close question, the automatic close of an order on a load list, the species'
// minimum on save and on leave, the purchase-order number, the server's refusal of a close, the
// reopen refusals and both reopen blocks, the zero-price deletion of a re-invoicing order and
// enabling an order with a supervisor.
#include <gtest/gtest.h>

#include "framework/dialogs/U_Login_Confirmacao.h"
#include "framework/dialogs/U_MotivoSintegra.h"
#include "platform/erpdb/Database.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_Login_Confirmacao::TF_Login_Confirmacao;
using U_MotivoSintegra::TF_MotivoSintegra;
using ui::MessageKind;
using ui::ModalResult;

// Raised on leaving the form with changes that were not yet saved. The tests answer No to throw
// the changes away and Yes to save them on the way out.
constexpr const char* kPergunta = "Dados alterados. Deseja gravar o registro?";

// The form goes on (no close was accepted since the last action).
bool aberto(const TF_DigitacaoPedidoDetalhe& f) {
    return f.modalResult() == ModalResult::None;
}

// Gives the tests a user with the order rights, two agents exempt from a species' minimum and an
// open order list. The helpers read the database rather than the form, so a check shows what was
// really stored.
class FechamentoPedido : public OrderFormTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because everything below uses what it prepares, and the rows
        // go in before abreLista so that they are there when the list opens.
        OrderFormTest::SetUp();
        // Tests that need a right missing take it away again themselves, so a case that clears one
        // has to put it back or be the last to rely on it.
        funcionario(
            "PERMITE_REABRIR_PEDIDO = 1, LIBERA_PEDIDO_SEM_SINTEGRA = 1, ALTERAR_PEDIDOS = 1");
        // Agent 202 may use species 1 without a minimum; agent 201 the card species 2.
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, "
            "ID_ESPECIE_COBRANCA) VALUES (202, 1)");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, "
            "ID_ESPECIE_COBRANCA) VALUES (201, 2)");
        abreLista();
        lista->MainTable.beforePost = [](data::Dataset&) {};  // the header's checks are not carried
    }

    // A column of order `seq` in the database ("" for null).
    std::string coluna(int seq, const std::string& nome) {
        // `nome` is pasted into the SELECT, so it may be an expression as well as a column:
        // "FECHADO || SITUACAO" gives "1C" for a closed, cancelled order. The number is bound as a
        // parameter.
        auto r = conn().execute(
            "SELECT " + nome + " FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", seq}});
        // A missing order and a null column both come back as "", so a test that must see the null
        // itself wraps the column in NVL.
        if (r.rows.empty() || r.rows[0][0].isNull()) return "";
        return r.rows[0][0].asText();
    }
    int conta(const std::string& sql) {
        // Reads the first cell without looking for a row, so the query must return one; COUNT(*)
        // does so even on an empty table.
        return static_cast<int>(conn().execute(sql).rows[0][0].asDouble());
    }

    // The field is on the delivery tab, so the tab is brought up before typing. The typed text
    // leaves the header changed, which is what makes a later save visible and an unsaved exit ask
    // kPergunta.
    void digitaPedidoCliente(TF_DigitacaoPedidoDetalhe& f, const std::string& texto) {
        user.act(f.PageControl1, [&] { f.PageControl1->setActivePage(f.Tab_LocalEntrega); });
        user.type(*f.DBEdit12, texto);
    }
};

TEST_F(FechamentoPedido, SavingAsksWhetherToCloseAndClosesOnYes) {
    pedido(1, {{"FECHADO", "0"}});
    item(1);  // 500, above the species' minimum of 100
    // No has to come first: it leaves the order open, so the second pass can open the same order,
    // save it again and close it.
    for (ModalResult resposta : {ModalResult::No, ModalResult::Yes}) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            digitaPedidoCliente(f, resposta == ModalResult::No ? "PC-1" : "PC-2");
            // Messages are announced before the click, because they come up while the click is
            // still running.
            user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", resposta);
            user.click(*f.B_Grava);
            EXPECT_FALSE(aberto(f));
        });
        // The text is stored with either answer; only FECHADO depends on it. A different text in
        // each pass proves that the second save wrote too.
        EXPECT_EQ(coluna(1, "PEDIDO_CLIENTE"), resposta == ModalResult::No ? "PC-1" : "PC-2");
        EXPECT_EQ(coluna(1, "FECHADO"), resposta == ModalResult::No ? "0" : "1");
    }
    EXPECT_EQ(coluna(1, "REVALIDAR_PEDIDO"), "0");
    // One close question for each save and nothing else: a saved form leaves without asking
    // kPergunta.
    EXPECT_EQ(user.messages(), (std::vector<std::string>{"Fechar o pedido?", "Fechar o pedido?"}));
}

TEST_F(FechamentoPedido, SaveAndNewSavesTheOrderAndStartsAnotherOne) {
    // The sales team takes the focus (the agent's exit, which a new order's agent would run, is
    // not carried).
    exec("UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 1");
    pedido(1, {{"FECHADO", "0"}});
    item(1);
    // The new record gets number 500, so the checks below can tell it from order 1, which was on
    // screen before.
    lista->MainTable.afterInsert = [](data::Dataset& d) {  // the header's defaults are not carried
        d.fieldByName("SEQUENCIAL_PEDIDO").setAsFloat(500);
        d.fieldByName("CODIGO_EMPRESA").setAsFloat(1);
        d.fieldByName("FECHADO").setAsFloat(0);
    };
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        digitaPedidoCliente(f, "PC-4");
        // No stores order 1 without closing it, and the form goes on to the new record instead of
        // ending as it does after B_Grava.
        user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", ModalResult::No);
        user.click(*f.B_Novo);
        EXPECT_TRUE(aberto(f));
        EXPECT_EQ(f.MainTable->state(), data::DatasetState::Insert);
        EXPECT_EQ(f.MainTable->fieldByName("SEQUENCIAL_PEDIDO").asString(), "500");
        EXPECT_TRUE(f.DBEdit4->isEnabled()) << "a new order takes its customer";
        EXPECT_EQ(f.realiza_consulta, 1);
        EXPECT_EQ(f.activeControl(), f.dbEquipeVenda);
        EXPECT_TRUE(lista->novo);
        EXPECT_FALSE(lista->altera);
        // The new record has not been posted, so leaving asks about it. No drops it, which is why
        // the table still holds one order at the end.
        user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::No);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(1, "PEDIDO_CLIENTE || ' ' || FECHADO"), "PC-4 0");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO"), 1);
}

TEST_F(FechamentoPedido, AnOrderOnALoadListIsClosedWithoutAsking) {
    exec("INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (5, 1)");
    // Order 1 is on the load list before the form opens; order 2 joins it only while its form is
    // open.
    pedido(1, {{"FECHADO", "0"}, {"SEQUENCIAL_ROMANEIO", "5"}});
    item(1);
    pedido(2, {{"FECHADO", "0"}});
    item(2);
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) { user.click(*f.B_Grava); });
    EXPECT_EQ(coluna(1, "FECHADO"), "1");

    // The load list took the order while the form was open: the save closes it all the same, and
    // the closed order is not asked about.
    abrePedido("2", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Written behind the open form, whose order was opened without a load list, so the save
        // has to notice a change made elsewhere.
        exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5 WHERE SEQUENCIAL_PEDIDO = 2");
        user.click(*f.B_Grava);
    });
    EXPECT_EQ(coluna(2, "FECHADO"), "1");
    // Neither save may bring up a message, not even the close question.
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(FechamentoPedido, TheSpeciesMinimumRefusesTheSaveAndOnLeavingOffersToDeleteTheItems) {
    pedido(1, {{"FECHADO", "0"}});
    // The item's price is 50, so quantity 1 gives 50, while the default quantity gives the 500
    // used in the tests above.
    item(1, {{"QUANTIDADE", "1"}});  // 50, below the minimum of 100
    // The minimum is shown with a decimal comma and followed by the species' number. The same text
    // serves the save and, with a question added, the exit.
    const std::string abaixo =
        "O Valor do pedido está abaixo do valor mínimo ( 100,00 ) para a Espécie Pagamento ( 1 )!";
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        digitaPedidoCliente(f, "PC-9");
        // The refusal comes instead of the close question, and the form stays open with the typed
        // text still unsaved.
        user.expectMessage(MessageKind::Error, abaixo);
        user.click(*f.B_Grava);
        ASSERT_TRUE(aberto(f));
        // On leaving, the refusal becomes a choice: OK stays in the form and keeps the item,
        // Cancel gives the items up.
        user.expectMessage(MessageKind::Error, abaixo + "\rDeseja continuar digitando o pedido?",
                           ModalResult::OK);
        user.click(*f.B_Sair);
        ASSERT_TRUE(aberto(f)) << "OK goes on typing";
        EXPECT_EQ(conta("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO"), 1);
        // Two messages follow each other here: Cancel gives up the items, then kPergunta asks
        // about the header, where PC-9 is still unsaved. Yes stores it.
        user.expectMessage(MessageKind::Error, abaixo + "\rDeseja continuar digitando o pedido?",
                           ModalResult::Cancel);
        user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::Yes);
        // Leaves by closing the form rather than by B_Sair; the minimum is checked on both ways
        // out.
        user.close(f);
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO"), 0) << "Cancel deletes the items";
    EXPECT_EQ(coluna(1, "PEDIDO_CLIENTE"), "PC-9") << "the header stays, with what was typed";
    EXPECT_EQ(coluna(1, "FECHADO"), "0");
}

TEST_F(FechamentoPedido, ItemsShippedWithNothingShippedOrTheCustomersOwnSpeciesPassTheMinimum) {
    pedido(1, {{"FECHADO", "0"}});
    // Worth 50 against a minimum of 100, so only the EXPEDIDO mark can let this save through.
    item(1, {{"QUANTIDADE", "1"}, {"EXPEDIDO", "1"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", ModalResult::No);
        user.click(*f.B_Grava);
    });
    // Takes the first exemption away, so that the second save passes only because of the
    // customer's species.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET EXPEDIDO = 0");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Equal to the order's own species, 1. It is set on the open form, before the save reads
        // it.
        f.especie_pagamento_cliente = 1;
        user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", ModalResult::No);
        user.click(*f.B_Grava);
    });
}

TEST_F(FechamentoPedido, ACustomerWhoRequiresIt_GetsNoSaveWithoutThePurchaseOrderNumber) {
    // 'S/N' counts as no number at all, so a filled field is refused too. Column values are SQL
    // literals, which is why a text carries its own quotes.
    pedido(1, {{"FECHADO", "0"}, {"PEDIDO_CLIENTE", "'S/N'"}});
    item(1);
    // The number is not demanded of an order without items: its save goes straight to the close
    // question, although the field was never filled.
    pedido(2, {{"FECHADO", "0"}});  // without items
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.vExigeInfPedidoCompraXML = 1;
        user.expectMessage(MessageKind::Error,
                           "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por "
                           "Favor verifique!");
        user.click(*f.B_Grava);
        ASSERT_TRUE(aberto(f));
        user.act(f.PageControl1, [&] { f.PageControl1->setActivePage(f.Tab_LocalEntrega); });
        user.focus(*f.DBEdit12);
        user.type(*f.DBEdit12, "OC-55");
        user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", ModalResult::No);
        user.click(*f.B_Grava);
    });
    EXPECT_EQ(coluna(1, "PEDIDO_CLIENTE"), "OC-55");
    abrePedido("2", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.vExigeInfPedidoCompraXML = 1;
        user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", ModalResult::No);
        user.click(*f.B_Grava);
    });
}

TEST_F(FechamentoPedido, AServerRefusalShowsItsTextAndKeepsTheSavedHeaderOpen) {
    // The exemption matters: a total of zero would otherwise stop at the species' minimum and
    // never reach the server's own check.
    pedido(1, {{"FECHADO", "0"}, {"CODIGO_REPRESENTANTE", "202"}});  // agent without a minimum
    item(1, {{"VALOR_UNITARIO", "0"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        digitaPedidoCliente(f, "PC-3");
        // Only part of the text is compared, so whatever else the server's message carries around
        // it does not matter.
        user.expectMessage(
            MessageKind::Error,
            "O produto P3 do pedido está com quantidade ou valor unitário menor ou igual a zero.",
            ModalResult::OK, ui::testing::Match::Contains);
        user.click(*f.B_FecharPedido);
        ASSERT_TRUE(aberto(f));
        EXPECT_EQ(f.B_FecharPedido->caption(), "&Fechar");
        // No kPergunta is expected here, because the header was stored before the close was tried.
        // PC-3 therefore survives the refusal while FECHADO stays 0.
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(1, "PEDIDO_CLIENTE"), "PC-3");
    EXPECT_EQ(coluna(1, "FECHADO"), "0");
}

TEST_F(FechamentoPedido, ReopeningIsRefusedWithoutTheRightForACardLinkAndForASealedLoadList) {
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, "
        "'Cartão', 'CT')");
    exec(
        "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, "
        "NUMERO_LACRE) "
        "VALUES (7, 1, 'ABC1D23', 'L-9')");
    // `prepara` sets up one reason for refusal and `desfaz` removes it. The cases share order 10,
    // so a reason left behind would decide the next case as well.
    struct Case {
        const char* id;
        std::string prepara, desfaz;
        MessageKind tipo;
        const char* mensagem;
    } cases[] = {
        {"direito", "UPDATE QUARN_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0",
         "UPDATE QUARN_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1", MessageKind::Warning,
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        {"cartao", "UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2, CARTAO_SITUACAO = 'P'",
         "UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1, CARTAO_SITUACAO = NULL",
         MessageKind::Error,
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
         "Pagamento por meio de "
         "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora "
         "do Cartão!"},
        {"lacre", "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7",
         "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL", MessageKind::Error,
         "Operação não permitida! O Pedido 10 já teve seu romaneio encerrado ao receber o lacre."},
    };
    // An order is closed unless FECHADO is given, so the button offers to reopen it.
    pedido(10);
    item(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        exec(c.prepara);
        abrePedido("10", [&](TF_DigitacaoPedidoDetalhe& f) {
            // Checked first, because with an open order the same button would close it and the
            // refusal would never be tested.
            ASSERT_EQ(f.B_FecharPedido->caption(), "&Reabrir");
            user.expectMessage(c.tipo, c.mensagem);
            user.click(*f.B_FecharPedido);
            EXPECT_EQ(f.B_FecharPedido->caption(), "&Reabrir");
            // A refused reopen changes nothing, so the form leaves without a question.
            user.click(*f.B_Sair);
        });
        exec(c.desfaz);
        EXPECT_EQ(coluna(10, "FECHADO"), "1");
    }
}

TEST_F(FechamentoPedido, ReopeningOpensTheOrderAndMarksItForValidation) {
    // A card order whose link was never made may be reopened.
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, "
        "'Cartão', 'CT')");
    // The card species alone does not block reopening; the refused case also had CARTAO_SITUACAO
    // 'P'. REVALIDAR_PEDIDO starts at 0 so that the 1 at the end can only come from the reopen.
    pedido(10, {{"ID_ESPECIE_COBRANCA", "2"}, {"REVALIDAR_PEDIDO", "0"}});
    item(10);
    abrePedido("10", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        user.click(*f.B_FecharPedido);
        EXPECT_EQ(f.B_FecharPedido->caption(), "&Fechar");
        EXPECT_TRUE(f.B_Grava->isEnabled()) << "the form is editable again";
        // Already stored while the form is open, so the No to kPergunta below does not close the
        // order again.
        EXPECT_EQ(coluna(10, "FECHADO"), "0");
        user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::No);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(10, "REVALIDAR_PEDIDO"), "1");
    EXPECT_EQ(coluna(10, "FECHADO"), "0");
}

TEST_F(FechamentoPedido, ClosingDistributesAnApprovedOrderAndReopeningUndoesIt) {
    pedido(20, {{"FECHADO", "0"}, {"SITUACAO", "'A'"}, {"DISTRIBUICAO_REDE", "1"}});
    item(20);
    // Store 102 is to get 4 and store 101 gets 0, so a single order is expected, for customer 102
    // with quantity 4.
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) "
        "VALUES (1, 20, 1, 102, 4, 101, 0)");
    abrePedido("20", [&](TF_DigitacaoPedidoDetalhe& f) {
        // The close button does not ask "Fechar o pedido?"; the click itself is the decision.
        user.expectMessage(
            MessageKind::Information,
            "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.");
        user.click(*f.B_FecharPedido);
        EXPECT_FALSE(aberto(f));
    });
    // "1C" is closed and cancelled: the generated order takes the place of this one.
    EXPECT_EQ(coluna(20, "FECHADO || SITUACAO"), "1C");
    // Generated orders are found by the number of the order they came from. The join gives a row
    // for each item, so one row means one order with one item.
    auto gerado = conn().execute(
        "SELECT P.CODIGO_CLIENTE, I.QUANTIDADE FROM QUARN_VEN.PEDIDO P "
        "JOIN QUARN_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE "
        "P.SEQUENCIAL_PEDIDO_ORIGEM = 20");
    ASSERT_EQ(gerado.rows.size(), 1u) << "one order for the one store with a quantity";
    EXPECT_EQ(gerado.rows[0][0].asText() + " " + gerado.rows[0][1].asText(), "102 4");

    abrePedido("20", [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_EQ(f.B_FecharPedido->caption(), "&Reabrir");
        user.click(*f.B_FecharPedido);
        EXPECT_EQ(f.B_FecharPedido->caption(), "&Fechar");
        user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::No);
        user.click(*f.B_Sair);
    });
    // "0A-" is open, approved again and without a cancellation date; NVL makes the null date show
    // as "-".
    EXPECT_EQ(coluna(20, "FECHADO || SITUACAO || NVL(TO_CHAR(DATA_CANCELAMENTO), '-')"), "0A-");
    // The order generated for store 102 goes as well, otherwise closing again would distribute the
    // same goods twice.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 20"),
              0);
}

TEST_F(FechamentoPedido, LeavingAReInvoicingOrderWithZeroPricesAsksOnceAndYesDeletesIt) {
    // The exempt agent keeps the species' minimum from speaking up, so only the zero-price
    // question is met.
    pedido(1, {{"FECHADO", "0"}, {"CODIGO_REPRESENTANTE", "202"}});
    item(1, {{"VALOR_UNITARIO", "0"}});
    // A second item at zero shows that the question is asked once for each attempt to leave, not
    // once for each item.
    item(1, {{"VALOR_UNITARIO", "0"}});
    exec(
        "INSERT INTO QUARN_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, "
        "ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PEDIDO) VALUES (1, 3, 1)");
    const char* pergunta =
        "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
        "Deseja continuar?";
    // Set before the form opens, together with the re-invoicing row above, so that the order is
    // opened as one being re-invoiced.
    lista->origem = "BO";
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectMessage(MessageKind::Confirmation, pergunta, ModalResult::No);
        user.click(*f.B_Sair);
        ASSERT_TRUE(aberto(f));
        // Yes deletes the order, its items and the re-invoicing row. No question about unsaved
        // changes follows.
        user.expectMessage(MessageKind::Confirmation, pergunta, ModalResult::Yes);
        user.click(*f.B_Sair);
        EXPECT_FALSE(aberto(f));
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO"), 0);
}

TEST_F(FechamentoPedido, AnOrderMayBeChangedOnlyOpenAndFromTheListsOwnOrigins) {
    pedido(1, {{"FECHADO", "0"}});
    pedido(2);
    struct Case {
        const char* numero;
        const char* origem;
        bool altera;
    } cases[] = {{"1", "CA", true}, {"1", "BO", true}, {"1", "CO", false}, {"2", "CA", false}};
    for (const Case& c : cases) {
        lista->origem = c.origem;
        abrePedido(c.numero, [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.alterarPedido(), c.altera) << c.numero << " " << c.origem;
            user.click(*f.B_Sair);
        });
    }
}

// Adds a second person who confirms with a login of their own: one account with the right to
// enable orders and one without it, plus an order waiting to be enabled.
class HabilitaPedido : public FechamentoPedido {
  protected:
    void SetUp() override {
        FechamentoPedido::SetUp();
        // Names the test database's folder as the server, the same folder in which the accounts
        // below are created.
        database->params().setValue("SERVER NAME", db.folder().string());
        // An account holds only the password. The right comes from the employee row with the same
        // USERNAME, so each person needs both.
        erpdb::Database::createAccount(db.folder(), "SUPERVISOR", "chefe-1");
        erpdb::Database::createAccount(db.folder(), "AUXILIAR", "auxiliar-1");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "LIBERA_PEDIDO_SEM_SINTEGRA) "
            "VALUES (2, 'SUPERVISOR', 'Chefe', 1)");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "LIBERA_PEDIDO_SEM_SINTEGRA) "
            "VALUES (3, 'AUXILIAR', 'Auxiliar', 0)");
        // 'N' is the situation from which the order can be enabled; a successful run turns it into
        // 'F'.
        pedido(1, {{"FECHADO", "0"}, {"SITUACAO_SINTEGRA", "'N'"}});
        item(1);
    }
    // The supervisor logs on; `senha` empty: the login is left with Esc.
    void login(const std::string& usuario, const std::string& senha) {
        // Only announces the dialog, so it must be called before the click that opens it. The
        // names are captured by value because the handler runs after this method has returned,
        // when its reference parameters may be gone.
        user.expectModal<TF_Login_Confirmacao>("F_Login_Confirmacao",
                                               [=, this](TF_Login_Confirmacao& l) {
                                                   if (senha.empty()) {
                                                       user.press(ui::Key::Escape);
                                                       return;
                                                   }
                                                   user.focus(*l.Senha);
                                                   user.type(*l.Usuario, usuario);
                                                   // The newline stands for Enter and confirms the
                                                   // login.
                                                   user.type(*l.Senha, senha + "\n");
                                               });
    }
    // Enabling an order writes one occurrence for the customer, so a count of 0 shows that it did
    // not get that far.
    int ocorrencias() { return conta("SELECT COUNT(*) FROM QUARN_FIN.OCORRENCIA_CLIENTE"); }
};

TEST_F(HabilitaPedido, TheRightAndTheSupervisorAreCheckedBeforeAnythingIsSaved) {
    struct Case {
        const char* id;
        bool direito;
        const char* usuario;
        const char* senha;
        bool recusa;  // "Usuário sem permissão para Habilitar o Pedido"
    } cases[] = {
        // clang-format off
      {"sem direito", false, "", "", true},
      {"login desistido", true, "SUPERVISOR", "", false},
      {"confirmador sem direito", true, "AUXILIAR", "auxiliar-1", true},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Replaces the right given in the set-up. Without it no login is announced, since the
        // refusal must come before the dialog.
        funcionario(std::string("LIBERA_PEDIDO_SEM_SINTEGRA = ") + (c.direito ? "1" : "0"));
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            digitaPedidoCliente(f, "PC-7");
            if (c.direito) login(c.usuario, c.senha);
            if (c.recusa)
                user.expectMessage(MessageKind::Warning,
                                   "Usuário sem permissão para Habilitar o Pedido");
            user.click(*f.btnHabilitaPedido);
            EXPECT_TRUE(f.btnHabilitaPedido->isEnabled());
            // PC-7 is still unsaved, so leaving asks. No drops it, and the next case starts from
            // the same order.
            user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::No);
            user.click(*f.B_Sair);
        });
        // "-N" means that the purchase-order number is still null and the situation unchanged.
        EXPECT_EQ(coluna(1, "NVL(PEDIDO_CLIENTE, '-') || SITUACAO_SINTEGRA"), "-N")
            << "nothing saved";
        EXPECT_EQ(ocorrencias(), 0);
    }
}

TEST_F(HabilitaPedido, ACancelledReasonSavesTheHeaderOnceAndAGivenOneEnablesTheOrder) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        digitaPedidoCliente(f, "PC-8");
        login("SUPERVISOR", "chefe-1");
        // Leaves the reason dialog without giving one. The login was accepted, so the header is
        // stored by then, but the order is not enabled.
        user.expectModal<TF_MotivoSintegra>(
            "F_MotivoSintegra", [&](TF_MotivoSintegra& m) { user.click(*m.SpeedButton1); });
        user.click(*f.btnHabilitaPedido);
        EXPECT_EQ(coluna(1, "PEDIDO_CLIENTE || SITUACAO_SINTEGRA"), "PC-8N")
            << "saved, still not enabled";
        EXPECT_EQ(ocorrencias(), 0);

        // The session user holds the right and may confirm with their own password.
        login("TESTER", erpdb::testing::TestDatabase::kPassword);
        user.expectModal<TF_MotivoSintegra>("F_MotivoSintegra", [&](TF_MotivoSintegra& m) {
            user.type(*m.Memo1, "Cliente regularizado");
            user.click(*m.B_Sair);
        });
        user.click(*f.btnHabilitaPedido);
        EXPECT_EQ(f.txtSituacaoConsultaSefaz->caption(), "HABILITADO PELO USUÁRIO");
        EXPECT_FALSE(f.btnHabilitaPedido->isEnabled());
        // Everything has been stored by now, so the form leaves without a question.
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(1, "SITUACAO_SINTEGRA"), "F");
    auto r = conn().execute(
        "SELECT CODIGO_CLIENTE, HISTORICO, TIPO_CONSULTA, TIPO_OCORRENCIA, USUARIO FROM "
        "QUARN_FIN.OCORRENCIA_CLIENTE");
    // One row for two attempts: the cancelled one left no occurrence.
    ASSERT_EQ(r.rows.size(), 1u);
    std::string linha;
    // The separators keep the columns apart, so one comparison checks all five and a value in the
    // wrong column shows.
    for (const auto& v : r.rows[0]) linha += v.asText() + "|";
    EXPECT_EQ(linha, "101|Cliente regularizado|O|0|TESTER|");
}

TEST_F(HabilitaPedido, AnOrderNotWaitingForTheConsultIsNotEnabled) {
    // Changed before the form opens, so the form loads the order with this situation.
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'H'");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // The end of the text is taken from the form's own caption, so the test checks that the
        // warning repeats what the user sees there.
        user.expectMessage(
            MessageKind::Warning,
            "Não é possivel Habilitar o pedido por que o pedido esta com a situação: " +
                f.txtSituacaoConsultaSefaz->caption());
        // The handler is called directly, so its own check is reached whether or not the button
        // could be clicked.
        user.act(f.btnHabilitaPedido, [&] { f.btnHabilitaPedidoClick(f.btnHabilitaPedido); });
        user.click(*f.B_Sair);
    });
}

}  // namespace
