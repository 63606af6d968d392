// The item form as the user works in it: opened by the order form's item buttons, typed into,
// saved, refused; what the form shows and what the database holds afterwards.
#include <gtest/gtest.h>

#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;
using ui::MessageKind;
using ui::ModalResult;

// Fixture for the item form. SetUp() stores one open order with one item. noFormularioItem() opens
// that order, clicks an item button and runs the test's script inside the item form. sai() leaves
// the item form, and itens() and gravado() read the stored rows back afterwards. The tests look at
// both the live forms and the database, because a value can be right on screen and still not be
// stored.
class FormularioItem : public OrderFormTest {
  protected:
    // The base fixture must be set up first, since the statements here update rows it has created.
    // The order list is opened near the end, after the data is in place. A test that changes
    // PARAMETROS later and needs the list to see it closes and reopens lista->Q_Parametros.
    void SetUp() override {
        // The material code is built from the product number: product 1 gets '310' and product 3
        // gets '330'. Later tests use these two codes as literals, so a change to this expression
        // must be carried to them.
        OrderFormTest::SetUp();
        // Products 1 and 3 are on table 1, in line 5, which agent 201 sells; material 30 is P3's.
        exec(
            "UPDATE QUARN_VEN.PRODUTO SET SEQUENCIAL_LINHA = 5, CODIGO_MATERIAL = '3' || "
            "SEQUENCIAL_PRODUTO || '0'");
        exec(
            "INSERT INTO QUARN_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) "
            "VALUES (5, 201)");
        // Product 2 gets neither row on purpose. The product exit test types P2 and expects the
        // refusal for a product outside the price table.
        for (int produto : {1, 3}) {
            const std::string p = std::to_string(produto);
            exec(
                "INSERT INTO QUARN_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) "
                "VALUES (1, " +
                p + ")");
            // With PRECO_MINIMO at 0 the item takes PRECO_TABELA, so a new item starts at 50. A
            // test that sets a minimum above zero changes the price the form proposes, as the
            // price precedence test shows with 47.5.
            exec(
                "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
                "SEQUENCIAL_PRODUTO, VENDA_LIBERADA, "
                "PRECO_TABELA, PRECO_MINIMO, PRECO_MINIMO_TABELA, PRECO_MAXIMO) VALUES (1, " +
                p + ", 1, 50, 0, 44, 60)");
        }
        exec("UPDATE QUARN.CONFIG_QUARN SET UTILIZA_TABELA_PRECO = 1");
        // The customer's credit covers every order here, under the checks.
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
        exec(
            "UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 100000, "
            "LIMITE_PEDIDO = 100000, "
            "IGNORAR_LIMITE_CREDITO_MATRIZ = 1");
        // Table 1 does not let the user type the price: the table's price is the item's.
        exec(
            "INSERT INTO QUARN_VEN.TIPO_TABELA (ID_TIPO_TABELA, PERMITIR_ALTERAR_PRECO) VALUES (1, "
            "0)");
        exec(
            "UPDATE QUARN_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = "
            "1");
        // The order must be open for its items to be editable. With FECHADO = 1 the item form
        // opens read-only, which has a test of its own.
        pedido(1, {{"FECHADO", "0"}});
        item(1);  // 10 x 50 = 500
        abreLista();
        lista->MainTable.beforePost = [](data::Dataset&) {
        };  // the header's own checks are not carried
    }

    // Opens order 1, clicks `botao` of the order form and runs `script` in the item form.
    void noFormularioItem(ui::SpeedButton* TF_DigitacaoPedidoDetalhe::*botao,
                          const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& script,
                          const std::function<void(TF_DigitacaoPedidoDetalhe&)>& depois = {}) {
        // Everything happens inside the callback because the order form exists only while it is
        // being shown. The order is: queue the item script, click the button, check that the item
        // form is gone, run `depois` on the order form, then leave.
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            // The script has to be queued before the click. The click shows a modal form and does
            // not return until that form closes, so nothing after it could drive the item form.
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>("F_DigitacaoPedidoDetalheProduto",
                                                               script);
            // The button arrives as a pointer to member, so a test can name it before any order
            // form exists. It is bound here to the form that was just opened.
            user.click(*(f.*botao));
            // Both the global pointer and the order form's own pointer must be null once the item
            // form has closed. A stale one would lead later code to a form that no longer exists.
            EXPECT_EQ(U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto, nullptr);
            EXPECT_EQ(f.FormularioItem, nullptr);
            // An empty std::function converts to false, so a test without checks on the order form
            // can leave this argument out.
            if (depois) depois(f);
            // Saving an item can change the header, for example its total, and then leaving asks
            // about the order. The answer is queued only when the header is changed, otherwise it
            // would stay pending. Answering No drops the header's changes but not the item, whose
            // row the tests still find in the database.
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
    }

    // Leaves the item form; a typed item is asked about first, and the user drops it.
    void sai(TF_DigitacaoPedidoDetalheProduto& i) {
        // The answer is queued only when ItemDigitado() reports typed data. This lets one helper
        // close items that were touched, left alone or opened read-only.
        if (i.ItemDigitado())
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
        user.click(*i.B_Sair);
    }

    // Replaces the text of an edit as the user does: everything selected, then typed.
    void digita(ui::Edit& edit, const std::string& texto) {
        user.focus(edit);
        // Without the selection the typed text would join the old one: an 8 typed into a quantity
        // of 10 would not give 8. A trailing "\n" in `texto` acts as Enter and leaves the edit.
        // Without it the focus stays, and the edit's exit checks wait for the next focus change or
        // click.
        user.act(&edit, [&] { edit.selectAll(); });
        user.type(edit, texto);
    }

    // Counts the items of the whole table, not those of one order. The usual starting value is 1,
    // the item stored by SetUp().
    double itens() {
        return conn().execute("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO").rows[0][0].asDouble();
    }
    // Reads one column of a stored item as text, so numbers compare as "8" or "50". The column
    // name is joined into the SQL and must be a literal from the test, while the item number is
    // bound as a parameter.
    std::string gravado(const char* coluna, int item = 1) {
        auto r = conn().execute(std::string("SELECT ") + coluna +
                                    " FROM QUARN_VEN.ITEM_PEDIDO WHERE "
                                    "SEQUENCIAL_ITEM_PEDIDO = :I",
                                {{"I", item}});
        // A missing row and a null column both give an empty string. A test that has to tell them
        // apart must also count the rows.
        return r.rows.empty() || r.rows[0][0].isNull() ? std::string() : r.rows[0][0].asText();
    }
};

// Follows the keyboard path from start to end. Enter on the quantity moves to the price, and Enter
// on the price saves and closes the form, so no button of the item form is clicked.
TEST_F(FormularioItem, AChangeTypedAndConfirmedWithEnterOnThePriceIsSavedAndTheFormCloses) {
    noFormularioItem(
        &TF_DigitacaoPedidoDetalhe::B_Altera,
        [&](TF_DigitacaoPedidoDetalheProduto& i) {
            EXPECT_EQ(i.caption(), "Detalhe Itens");
            EXPECT_TRUE(i.DBEdit2->isFocused()) << "an edited item starts on its quantity";
            EXPECT_FALSE(i.Codigo_Produto->isEnabled());
            EXPECT_EQ(i.dbRgTipoUnidadeMedida->itemIndex(), 0)
                << "a stored 'UN' opens as 'Unidade'";
            digita(*i.DBEdit2, "8\n");
            EXPECT_TRUE(i.DBEdit3->isFocused());
            EXPECT_EQ(i.lbDescMedia->caption(), "Peso Médio :");
            // The total follows the new quantity before anything is saved: 8 x 50 = 400, shown
            // with a decimal comma.
            EXPECT_EQ(i.DBTextValorTotal->caption(), "400,00");
            // Only Enter is typed, so the price keeps its 50, which is what VALOR_UNITARIO is
            // compared with at the end.
            user.type(*i.DBEdit3, "\n");  // the price is confirmed: saved and closed
        },
        [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 1);
            EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.fieldByName("QUANTIDADE").asFloat(), 8);
            // A saved change leaves this flag at 0. The test with an order that has no items shows
            // the case where the buttons set it to 1.
            EXPECT_EQ(f.realiza_consulta, 0);
        });
    EXPECT_EQ(gravado("QUANTIDADE"), "8");
    EXPECT_EQ(gravado("VALOR_UNITARIO"), "50");
}

TEST_F(FormularioItem, AQuantityBelowTheShippedOneIsRefusedWithItsText) {
    // The value has thousands and a fraction so that the message's number format is tested too:
    // 1234.5 must appear as 1.234,500.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 1234.5");
    noFormularioItem(
        &TF_DigitacaoPedidoDetalhe::B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& i) {
            user.expectMessage(MessageKind::Error,
                               "Este Item está Expedido. Somente quantidades maiores do que a "
                               "expedida (1.234,500) serão "
                               "aceitas.");
            // 1000 is far above the stored 10 but below the shipped 1234.5, so it is the shipped
            // quantity that causes the refusal. The check runs during this Enter, which is why the
            // message is queued first.
            digita(*i.DBEdit2, "1000\n");
            EXPECT_TRUE(i.DBEdit2->isFocused()) << "the refusal keeps the focus on the quantity";
            // The refused 1000 still counts as typed data, so leaving asks about it and No drops
            // it. The stored quantity must still be 10 afterwards.
            sai(i);
        });
    EXPECT_EQ(gravado("QUANTIDADE"), "10");
}

TEST_F(FormularioItem, DeletingAsksFirstAndNoKeepsTheItem) {
    // No has to come first. It leaves the item in place for the second round, which deletes it
    // with Yes.
    for (ModalResult resposta : {ModalResult::No, ModalResult::Yes}) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", resposta);
            user.click(*f.B_Exclui);
            // The order form's item query must show the result at once, while the form is still
            // open.
            EXPECT_EQ(f.Q_Item_Pedido.recordCount(), resposta == ModalResult::Yes ? 0 : 1);
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
        // The count is taken after the order form has closed and any question about the header was
        // answered No. A count of 0 in the Yes round therefore shows that the deletion does not
        // wait for the header to be saved.
        EXPECT_EQ(itens(), resposta == ModalResult::Yes ? 0 : 1);
    }
}

TEST_F(FormularioItem, ChangeAndDeleteOnAnOrderWithoutItemsOnlyMarkTheQuery) {
    exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        for (ui::SpeedButton* b : {f.B_Altera, f.B_Exclui}) {
            // The flag is cleared before each button, so the 1 expected below can come only from
            // the handler that was just run and not from the previous round.
            f.realiza_consulta = 0;
            // The handler is called directly, so the check does not depend on whether the button
            // is enabled on an order without items.
            user.act(&f, [&] { b->onClick(b); });
            EXPECT_EQ(f.realiza_consulta, 1);
        }
        // No confirmation is queued here: marking the query does not change the order, so the user
        // leaves without a question.
        user.click(*f.B_Sair);
    });
}

TEST_F(FormularioItem, EnterOnAnEmptyProductLeavesTheFormWithNothingStored) {
    noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Adiciona,
                     [&](TF_DigitacaoPedidoDetalheProduto& i) {
                         EXPECT_TRUE(i.Codigo_Produto->isFocused());
                         EXPECT_FALSE(i.PnlItemPedidoCampanhaFIFO->isVisible());
                         EXPECT_FALSE(i.TabExportacao->tabVisible());
                         // Enter on the empty product is itself the way out, so the script ends
                         // here without sai(). No confirmation is queued either, because nothing
                         // was typed.
                         user.type(*i.Codigo_Produto, "\n");
                     });
    // The one row left is the item stored by SetUp(); the row begun by the add button was never
    // saved.
    EXPECT_EQ(itens(), 1);
}

TEST_F(FormularioItem, LeavingATypedItemAsksWhetherToSaveIt) {
    // Cancel stays on the item, No drops it, Yes saves it; an untouched item is not asked about.
    for (ModalResult resposta : {ModalResult::No, ModalResult::Yes}) {
        noFormularioItem(
            &TF_DigitacaoPedidoDetalhe::B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& i) {
                EXPECT_FALSE(i.ItemDigitado());
                user.type(*i.Codigo_Produto, "P3\n");
                // There is no Enter here, so the quantity is still being edited when the exit
                // button is clicked. The Yes round then also shows that this last value reaches
                // the database.
                digita(*i.DBEdit2, "2");
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?",
                                   ModalResult::Cancel);
                user.click(*i.B_Sair);
                // The rest of the script needs a form that is still open, hence an ASSERT. It
                // returns only from this lambda, so the test itself goes on with the count below.
                ASSERT_EQ(i.modalResult(), ModalResult::None) << "Cancel stays";
                EXPECT_EQ(i.Codigo_Produto->text(), "P3");
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", resposta);
                user.click(*i.B_Sair);
            });
        EXPECT_EQ(itens(), resposta == ModalResult::Yes ? 2 : 1);
    }
    // The row count alone would not show what was stored. The join checks for exactly one P3 row
    // with quantity 2; the item from SetUp() has quantity 10 and cannot match.
    EXPECT_EQ(conn()
                  .execute("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO p JOIN QUARN_VEN.PRODUTO r "
                           "ON r.SEQUENCIAL_PRODUTO = p.SEQUENCIAL_PRODUTO "
                           "WHERE r.CODIGO_PRODUTO = 'P3' AND p.QUANTIDADE = 2")
                  .rows[0][0]
                  .asDouble(),
              1);
}

TEST_F(FormularioItem, SeveralNewItemsAreTypedInOneShowingAndLockTheAgentAndTheCustomer) {
    // Starting without items makes the row count, the order total and the final listing depend
    // only on what is typed in this test.
    exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
    // These product defaults must show up in the new item: 'P' selects index 1 of the unit group
    // and 'B' selects index 1 of the shipping group.
    exec(
        "UPDATE QUARN_VEN.PRODUTO SET TIPO_UNIDADE_EXPEDICAO = 'P', FORMA_EXPEDICAO_PADRAO = 'B' "
        "WHERE "
        "SEQUENCIAL_PRODUTO = 1");
    noFormularioItem(
        &TF_DigitacaoPedidoDetalhe::B_Adiciona,
        [&](TF_DigitacaoPedidoDetalheProduto& i) {
            // The item form edits the order form's own item query. Its state and fields can
            // therefore be read here while the item is still being typed, before anything is
            // stored.
            data::Query& q = U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
            // First item: product P1 by its code, 4 kilos, the table's price.
            user.type(*i.Codigo_Produto, "P1\n");
            EXPECT_EQ(q.fieldByName("NOME").asString(), "Picanha");
            EXPECT_EQ(i.dbRgTipoUnidadeMedida->itemIndex(), 1) << "the product ships in kilos";
            EXPECT_EQ(i.AdrockDBRadioGroup2->itemIndex(), 1) << "and by hand";
            EXPECT_TRUE(i.AdrockDBRadioGroup2->isFocused()) << "Enter passes the first radio group";
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_UNITARIO").asFloat(), 50);
            digita(*i.DBEdit2, "4\n");
            EXPECT_EQ(i.lbDescMedia->caption(), "Unidade Média :");
            // With an item in kilos the label shows pieces: 4 kilos / 2 kilos each = 2. For an
            // item in units the label beside it reads "Peso Médio :" instead.
            EXPECT_EQ(i.lbMedia->caption(), "2") << "4 kilos of 2-kilo pieces";
            EXPECT_TRUE(i.DBEdit3->isFocused());
            user.type(*i.DBEdit3, "\n");  // the price confirmed: saved, and the next item starts
            // On a new item, Enter on the price saves and begins another insert. On an edited item
            // the same key closes the form, as the first test shows.
            EXPECT_EQ(q.state(), data::DatasetState::Insert);
            EXPECT_TRUE(i.Codigo_Produto->isFocused());
            EXPECT_FALSE(i.Gravou) << "each showing starts unsaved";

            // Second item: product P3 through the word search, 3 units, saved with "&Novo".
            user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
                "F_PesquisaGlobal5", [&](auto& p) { user.type(*p.Word_Search, "LING\n"); });
            // F3 on the product edit opens the word search. Its script is queued just above,
            // because the search is modal and runs inside this key press.
            user.press(ui::Key::F3);
            EXPECT_EQ(q.fieldByName("NOME").asString(), "Linguiça");
            digita(*i.DBEdit2, "3");
            // This button saves the current item and starts the next, as Enter on the price does,
            // but straight from the quantity. The price is never visited, so P3 keeps the table's
            // 50.
            user.click(*i.B_Novo);
            EXPECT_EQ(q.state(), data::DatasetState::Insert);
            user.type(*i.Codigo_Produto, "\n");  // nothing more: Enter on the empty product leaves
        },
        [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
            EXPECT_FALSE(f.DBEdit1->isEnabled()) << "an order with items keeps its agent";
            EXPECT_FALSE(f.DBEdit4->isEnabled()) << "and its customer";
            EXPECT_FALSE(f.B_Cliente->isEnabled());
            EXPECT_EQ(f.realiza_consulta, 0);
            // The header total is already 200 + 150 = 350 in the order form, before the order
            // itself is saved.
            EXPECT_DOUBLE_EQ(f.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 4 * 50 + 3 * 50);
        });
    // Sorting by the item number returns the rows in the order they were typed, which is the order
    // of the expected table below.
    auto r = conn().execute(
        "SELECT P.CODIGO_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA, "
        "I.MODO_EMBARQUE, I.DESCONTO, "
        "I.LIMITE_CREDITO_CLIENTE FROM QUARN_VEN.ITEM_PEDIDO I, QUARN_VEN.PRODUTO P WHERE "
        "P.SEQUENCIAL_PRODUTO = "
        "I.SEQUENCIAL_PRODUTO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    // An ASSERT is needed here because the loops below index two rows. With fewer rows they would
    // read past the end.
    ASSERT_EQ(r.rows.size(), 2u);
    // The columns are product, quantity, price, unit, shipping mode and discount. P1 is stored in
    // kilos, 'P', and P3 in units, 'U'. The credit limit is left out of the table because only its
    // presence is checked.
    const char* esperado[2][6] = {{"P1", "4", "50", "P", "B", "0"},
                                  {"P3", "3", "50", "U", "B", "0"}};
    for (std::size_t l = 0; l < 2; ++l) {
        for (std::size_t c = 0; c < 6; ++c)
            EXPECT_EQ(r.rows[l][c].asText(), esperado[l][c]) << l << "," << c;
        EXPECT_FALSE(r.rows[l][6].isNull()) << "the customer's credit is kept on the item";
    }
}

TEST_F(FormularioItem, NovoWithAFailedSaveStaysOnTheItem) {
    struct Case {
        const char* id;
        // Runs on the open order form, since the second case changes the SQL of that form's own
        // query. This is why the test opens the order itself instead of calling
        // noFormularioItem().
        std::function<void(TF_DigitacaoPedidoDetalhe&)> prepara;
        MessageKind tipo;
        const char* mensagem;
    } cases[] = {
        // A refusal has shown its message: "&Novo" adds none.
        {"preço abaixo do mínimo", [](TF_DigitacaoPedidoDetalhe&) {}, MessageKind::Warning,
         "Valor unitário não pode ser menor que 45,0000 !"},
        // Any other failure goes to the error window.
        {"erro do banco",
         [](TF_DigitacaoPedidoDetalhe& f) {
             // The table does not exist, so the insert fails in the database after the form's own
             // checks have passed. The table name is the part of the error text that the test
             // looks for.
             f.UpdQ_Item_Pedido.insertSql().setText(
                 "INSERT INTO QUARN_VEN.NAO_HA (X) VALUES (:SEQUENCIAL_ITEM_PEDIDO)");
         },
         MessageKind::Error, "NAO_HA"},
    };
    // The minimum of 45 applies to both cases. It refuses the first one's 40 and lets the second
    // one's 50 through to the insert.
    exec("UPDATE QUARN_VEN.LINHA_PRECO_TABELA SET PRECO_MINIMO = 45 WHERE SEQUENCIAL_PRODUTO = 3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            c.prepara(f);
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
                "F_DigitacaoPedidoDetalheProduto", [&](auto& i) {
                    data::Query& q = f.Q_Item_Pedido;
                    user.type(*i.Codigo_Produto, "P3\n");
                    digita(*i.DBEdit2, "2");
                    // The price decides which failure is reached: 40 is below the minimum of 45
                    // and is refused by the form, while 50 passes and goes on to the broken
                    // insert.
                    digita(*i.DBEdit3, std::string(c.tipo == MessageKind::Warning ? "40" : "50"));
                    user.expectMessage(c.tipo, c.mensagem, ModalResult::OK,
                                       ui::testing::Match::Contains);
                    user.click(*i.B_Novo);
                    EXPECT_EQ(user.pending(), 0u) << "one message, not two";
                    // After a successful save this button would have started an empty item. The
                    // query must still be editing, and the product must still be P3, so the user
                    // can correct the item instead of typing it again.
                    EXPECT_NE(q.state(), data::DatasetState::Browse) << "still the unsaved item";
                    EXPECT_EQ(q.fieldByName("CODIGO_PRODUTO").asString(), "P3");
                    EXPECT_FALSE(i.Gravou);
                    // The item is still unsaved, so leaving asks about it and No drops it. That
                    // keeps the count at 1 for the next case.
                    sai(i);
                });
            user.click(*f.B_Adiciona);
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
        EXPECT_EQ(itens(), 1);
    }
}

TEST_F(FormularioItem, TheStockNoticeCountsTheChangedItemsOwnQuantity) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    funcionario("ALTERAR_PEDIDOS = 1");  // an order with a hand-shipped item counts as shipped
    // The list opened this query during SetUp(), before the parameter was changed. Reopening it
    // brings the new value into the forms.
    lista->Q_Parametros.close();
    lista->Q_Parametros.open();
    // The stock is entered for product 3, the product of the stored item, so it is the 3 boxes
    // shown in the form.
    exec(
        "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_PRODUTO, "
        "QUANTIDADE_ESTOQUE, PESO_ESTOQUE) VALUES (1, 1, 3, 3, 15)");
    struct Case {
        const char* modo;
        const char* quantidade;
        // The item's own stored 10 is added to the 3 boxes in stock, giving 13. Thus 12 fits, 14
        // brings the notice, and 20 in mode 'B' brings none because that mode shows no stock.
        bool aviso;
    } cases[] = {{"L", "12", false}, {"L", "14", true}, {"B", "20", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.quantidade);
        // The quantity is put back to 10 in each round because the round before saved its own.
        // Starting from a saved 12, the limit would be 3 + 12 = 15 and the case with 14 would give
        // no notice.
        exec(std::string("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE = 10, MODO_EMBARQUE = '") +
             c.modo + "'");
        noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Altera,
                         [&](TF_DigitacaoPedidoDetalheProduto& i) {
                             EXPECT_EQ(i.gbEstoqueVirtual->isVisible(), *c.modo == 'L');
                             if (*c.modo == 'L') {
                                 EXPECT_EQ(i.DBTextDisponivelCaixa->caption(), "3,000");
                             }
                             digita(*i.DBEdit2, c.quantidade);
                             if (c.aviso) {
                                 user.expectMessage(MessageKind::Information,
                                                    "Estoque disponível insuficiente, a quantidade "
                                                    "remanescente será incluída no corte de "
                                                    "pedidos!");
                             }
                             // The notice appears during this click. A successful save closes the
                             // form, so no sai() follows.
                             user.click(*i.B_Grava);
                         });
        EXPECT_EQ(gravado("QUANTIDADE"), c.quantidade) << "the notice does not stop the save";
    }
}

// Each case makes product entry fail for one reason and undoes it afterwards. The refusals differ
// in what they leave behind, and the checks after the typing follow that difference.
TEST_F(FormularioItem, TheProductExitRefusesWithItsTexts) {
    struct Case {
        const char* id;
        // SQL run before and after the case; an empty string means there is nothing to run. A case
        // that changes data must undo it, or its reason for refusal would also affect the cases
        // after it. The blocked material has a release on 1 March and a block on 10 March, so the
        // later entry is the one that counts.
        std::string prepara, desfaz;
        const char* codigo;
        const char* mensagem;
        bool aborta;  // a refusal keeps the product; the line refusal clears it and goes on
    } cases[] = {
        {"fora da tabela", "", "", "P2",
         "Este produto não pertence à tabela de preço selecionada ! ", true},
        {"tabela CO sem a condição", "UPDATE QUARN_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO'",
         "UPDATE QUARN_VEN.TABELA_PRECO SET TIPO_PRECO = NULL", "P3",
         "Este produto não pertence à tabela de preço selecionada ! ", true},
        {"nota de devolução", "UPDATE QUARN_VEN.PEDIDO SET NOTA_DEVOLUCAO = 7",
         "UPDATE QUARN_VEN.PEDIDO SET NOTA_DEVOLUCAO = NULL", "P3",
         "Este produto não pertence à tabela de preço selecionada ! ", true},
        {"linha", "UPDATE QUARN_VEN.LINHA_REPRESENTANTE SET CODIGO_REPRESENTANTE = 202",
         "UPDATE QUARN_VEN.LINHA_REPRESENTANTE SET CODIGO_REPRESENTANTE = 201", "P3",
         "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as "
         "preferências do "
         "cadastro do agente.",
         false},
        {"material bloqueado",
         "INSERT INTO QUARN_MAT.HISTORICO_BLOQUEIO_MATERIAL (ID_HISTORICO_BLOQUEIO, "
         "CODIGO_MATERIAL, DATA, TIPO) "
         "SELECT 1, '330', DATE '2024-03-01', 'L' FROM DUAL UNION ALL SELECT 2, '330', DATE "
         "'2024-03-10', 'B' FROM DUAL",
         "DELETE FROM QUARN_MAT.HISTORICO_BLOQUEIO_MATERIAL", "P3",
         "Não é possível realizar esta operação com um material bloqueado", true},
    };
    // Entry note 7 holds only material '310', which is product 1. When the order is tied to this
    // note as a return, P3 with material '330' is not among its materials and is refused.
    exec(
        "INSERT INTO QUARN_MAT.ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) VALUES (7, "
        "'310')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (!c.prepara.empty()) exec(c.prepara);
        noFormularioItem(
            &TF_DigitacaoPedidoDetalhe::B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& i) {
                data::Query& q = U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
                user.expectMessage(MessageKind::Warning, c.mensagem);
                // Enter leaves the product edit, and the exit checks run inside this call. The
                // message must therefore be queued before it.
                user.type(*i.Codigo_Produto, std::string(c.codigo) + "\n");
                EXPECT_EQ(user.pending(), 0u);
                EXPECT_TRUE(i.Codigo_Produto->isFocused());
                // In the first three cases the refusal leaves the item without a product code or
                // name in the query.
                if (c.aborta && std::string(c.id) != "material bloqueado") {
                    EXPECT_TRUE(q.fieldByName("CODIGO_PRODUTO").isNull());
                    EXPECT_TRUE(q.fieldByName("NOME").isNull());
                }
                if (!c.aborta) {
                    EXPECT_EQ(i.Codigo_Produto->text(), "");
                }
                sai(i);
            });
        // Undone only after the order form has closed, so the whole round sees the same data.
        if (!c.desfaz.empty()) exec(c.desfaz);
    }
    EXPECT_EQ(itens(), 1);
}

TEST_F(FormularioItem, ClosedAndDerivedOrdersOpenTheirItemsReadOnly) {
    // The stored unit becomes 'P', so the radio group must open on index 1. This shows that a
    // read-only item still displays its stored values.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P'");
    for (const char* estado : {"FECHADO = 1", "SEQUENCIAL_PEDIDO_ORIGEM = 99"}) {
        SCOPED_TRACE(estado);
        exec(std::string("UPDATE QUARN_VEN.PEDIDO SET ") + estado);
        // The order is opened directly because the change button has to be enabled between opening
        // the order and clicking it, and noFormularioItem() has no step there.
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            // The item list's toolbar states (which leave the change button of such orders enabled)
            // are not carried: the test enables it as they would.
            user.act(&f, [&] { f.B_Altera->setEnabled(true); });
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
                "F_DigitacaoPedidoDetalheProduto", [&](auto& i) {
                    EXPECT_EQ(i.dbRgTipoUnidadeMedida->itemIndex(), 1)
                        << "a stored 'KG' opens as 'Quilos'";
                    // The casts give the list one element type. The controls have different
                    // classes, and a braced list in a range-based for cannot deduce a common base
                    // by itself.
                    for (ui::Control* c : {static_cast<ui::Control*>(i.Codigo_Produto),
                                           static_cast<ui::Control*>(i.B_Produto),
                                           static_cast<ui::Control*>(i.dbRgTipoUnidadeMedida),
                                           static_cast<ui::Control*>(i.DBEdit2),
                                           static_cast<ui::Control*>(i.DBEdit3)})
                        EXPECT_FALSE(c->isEnabled()) << c->name();
                    EXPECT_FALSE(i.B_Grava->isEnabled()) << "the order may not be changed";
                    sai(i);
                });
            user.click(*f.B_Altera);
            if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
                user.expectMessage(MessageKind::Confirmation,
                                   "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*f.B_Sair);
        });
        // Both columns are reset after each round, so the second state is tested alone. A leftover
        // FECHADO = 1 would make the form read-only by itself and hide a failure of the derived
        // order case.
        exec("UPDATE QUARN_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_PEDIDO_ORIGEM = NULL");
    }
}

// The cases show the order of precedence: the released price comes before the agreement price,
// that before the promotional price, then the minimum, then the table price. With 55 released and
// 53 agreed, 55 is used; with 49 promotional and 48 agreed, 48 is used although it is lower.
TEST_F(FormularioItem, PricePrecedenceAndItsLabel) {
    struct Case {
        const char* precos;  // columns of the price line
        double preco;
        // The label names the special price and the value it replaces. That value is the minimum
        // price when it is above zero, 47,5000 here, and otherwise the table price, 50,0000.
        // Without a special price the label is empty.
        const char* legenda;
    } cases[] = {
        {"PRECO_MINIMO = 0, PRECO_LIBERADO = 0, PRECO_PROMOCAO = 0, PRECO_ACORDO = 0", 50, ""},
        {"PRECO_MINIMO = 47.5, PRECO_LIBERADO = 0, PRECO_PROMOCAO = 0, PRECO_ACORDO = 0", 47.5, ""},
        {"PRECO_MINIMO = 47.5, PRECO_LIBERADO = 55, PRECO_PROMOCAO = 0, PRECO_ACORDO = 53", 55,
         "(*Preço Liberado*) - Valor Tabela: 47,5000"},
        {"PRECO_MINIMO = 47.5, PRECO_LIBERADO = 0, PRECO_PROMOCAO = 49, PRECO_ACORDO = 0", 49,
         "(*Preço Promocional*) - Valor Tabela: 47,5000"},
        {"PRECO_MINIMO = 0, PRECO_LIBERADO = 0, PRECO_PROMOCAO = 49, PRECO_ACORDO = 48", 48,
         "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 50,0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precos);
        // Each case sets all four columns, zeros included, so no price is left over from the case
        // before.
        exec(std::string("UPDATE QUARN_VEN.LINHA_PRECO_TABELA SET ") + c.precos +
             " WHERE SEQUENCIAL_PRODUTO = 3");
        noFormularioItem(
            &TF_DigitacaoPedidoDetalhe::B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& i) {
                user.type(*i.Codigo_Produto, "P3\n");
                EXPECT_DOUBLE_EQ(U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->Q_Item_Pedido
                                     .fieldByName("VALOR_UNITARIO")
                                     .asFloat(),
                                 c.preco);
                EXPECT_EQ(i.lb_descricao_preco->caption(), c.legenda);
                sai(i);
            });
    }
}

TEST_F(FormularioItem, TheCommissionMayOnlyMoveTheWayTheUsersModeAllows) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1");
    // The parameter query was opened by SetUp() and must be reopened to see that commission
    // changes are now enabled.
    lista->Q_Parametros.close();
    lista->Q_Parametros.open();
    // The row has no product, so the commission of 5 belongs to the price table as a whole. The
    // stored item is set to the same 5 below, which gives both the same starting point.
    exec(
        "INSERT INTO QUARN_VEN.COMISSAO_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "COMISSAO) "
        "VALUES (1, NULL, 5)");
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET COMISSAO = 5");
    struct Case {
        // Mode 0 refuses a reduction and mode 1 refuses an increase. The second case saves 6, so
        // the last two start from there; 7 is above and 4 is below both the stored 6 and the
        // table's 5.
        int modo;
        const char* comissao;
        const char* mensagem;  // empty: saved
    } cases[] = {
        // clang-format off
      {0, "4", "Usuário não possui permissão para reduzir o percentual de comissão!"},
      {0, "6", ""},
      {1, "7", "Usuário não possui permissão para aumentar o percentual de comissão!"},
      {1, "4", ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + c.comissao);
        funcionario("PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = " +
                    std::to_string(c.modo));
        // The stored value differs from case to case, so it is read again here. A refused change
        // must leave exactly this value.
        const std::string antes = gravado("COMISSAO");
        noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Altera,
                         [&](TF_DigitacaoPedidoDetalheProduto& i) {
                             EXPECT_TRUE(i.DBEdit1->isVisible()) << "the user sees the commission";
                             EXPECT_EQ(i.DBEdit1->top(), 174);
                             digita(*i.DBEdit1, c.comissao);
                             if (*c.mensagem != '\0')
                                 user.expectMessage(MessageKind::Information, c.mensagem);
                             user.click(*i.B_Grava);
                             // Only a refusal leaves the form open. After a successful save it has
                             // already closed, and there is nothing left to leave.
                             if (*c.mensagem != '\0') sai(i);
                         });
        EXPECT_EQ(gravado("COMISSAO"), *c.mensagem != '\0' ? antes : std::string(c.comissao));
    }
}

// The same item shows either the warehouse stock or the day's sales quota, depending on its order
// category. The two groups must never be visible together.
TEST_F(FormularioItem, TheStockShownFollowsTheCategorysQuotaSetting) {
    // The blocked quantity reduces the boxes but not the weight: 30 - 4 = 26 boxes, while the
    // weight stays at the full 150.
    exec(
        "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_PRODUTO, "
        "QUANTIDADE_ESTOQUE, PESO_ESTOQUE, QUANTIDADE_BLOQUEADA) VALUES (1, 1, 3, 30, 150, 4)");
    exec(
        "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, "
        "DATA) VALUES "
        "(1, 1, DATE '2024-03-15')");
    // The quota left is 12 - 5 = 7 boxes, and at 5 kilos a box that makes 35 kilos. None of these
    // numbers matches the warehouse figures, so a mix-up of the two sources would show.
    exec(
        "INSERT INTO QUARN_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, "
        "ID_DISPONIBILIDADE_VENDA, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_VENDA) VALUES (1, 1, 3, 12, 5)");
    // The item is set to mode 'L' because the stock group stays hidden for mode 'B', as the stock
    // notice test shows.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L'");
    for (int cota : {0, 1}) {
        SCOPED_TRACE(cota);
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = " +
             std::to_string(cota));
        noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Altera,
                         [&](TF_DigitacaoPedidoDetalheProduto& i) {
                             EXPECT_EQ(i.gbEstoqueVirtual->isVisible(), cota == 0);
                             EXPECT_EQ(i.gbEstoqueDisponibilidade->isVisible(), cota == 1);
                             if (cota == 0) {
                                 EXPECT_EQ(i.DBTextDisponivelCaixa->caption(), "26,000")
                                     << "the stock less the blocked boxes";
                                 EXPECT_EQ(i.DBTextDisponivelPeso->caption(), "150,000");
                             } else {
                                 EXPECT_EQ(i.DBTextDisponivel->caption(), "7,000")
                                     << "the day's quota less what was sold";
                                 EXPECT_EQ(i.DBTextDisponivelPesoCota->caption(), "35,000")
                                     << "at the product's 5 kilos a box";
                             }
                             sai(i);
                         });
    }
}

TEST_F(FormularioItem, TheStockVersionAndTheWarehousesAverageWeightChooseWhatTheItemShows) {
    // Warehouse 1 is the company's default; it holds 10 boxes of product 3 weighing 80 kilos, 2
    // of them made today.
    exec(
        "INSERT INTO QUARN_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME) VALUES (1, "
        "1, 'Central')");
    exec("UPDATE QUARN_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 1");
    exec(
        "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_PRODUTO, "
        "QUANTIDADE_ESTOQUE, PESO_ESTOQUE, QUANTIDADE_DIA, PESO_DIA) VALUES (1, 1, 3, 10, 80, 2, "
        "16)");
    // The item is stored in kilos so that the label gives a number of boxes. The 40 kilos divide
    // evenly by both average weights, the product's 5 and the warehouse's 8.
    exec(
        "UPDATE QUARN_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L', TIPO_UNIDADE_MEDIDA = 'P', "
        "QUANTIDADE = 40");
    struct Case {
        // Both settings change together. In the first case the 10 boxes are shown whole and 40 / 5
        // = 8. In the second, 10 - 2 = 8 boxes are shown, the warehouse average is 80 / 10 = 8
        // kilos, and 40 / 8 = 5.
        int versao, reservado;
        const char* caixas;
        const char* media;
    } cases[] = {
        {1, 0, "10,000", "8"},  // 40 kilos at the product's 5 kilos a box
        {2, 1, "8,000", "5"},   // less the day's production; at the warehouse's 8 kilos a box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versao);
        exec("UPDATE QUARN.CONFIG_QUARN SET VERSAO_ESTOQUE_COMERCIAL = " +
             std::to_string(c.versao));
        exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_ESTOQUE_RESERVADO = " +
             std::to_string(c.reservado));
        noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Altera,
                         [&](TF_DigitacaoPedidoDetalheProduto& i) {
                             EXPECT_EQ(i.DBTextDisponivelCaixa->caption(), c.caixas);
                             EXPECT_EQ(i.lbDescMedia->caption(), "Unidade Média :");
                             EXPECT_EQ(i.lbMedia->caption(), c.media);
                             // Nothing is typed, so the form closes without a question and the
                             // next case starts from the same stored item.
                             sai(i);
                         });
    }
}

TEST_F(FormularioItem, ANewItemTakesTheCustomersCodeForTheProductFromTheirLatestOrder) {
    pedido(2, {{"FECHADO", "0"}});
    item(2, {{"CODIGO_PRODUTO_CLIENTE", "'LING-01'"}});
    // This is the newest order of the three but belongs to customer 102. A lookup that took the
    // latest order without looking at the customer would return 'OUTRO' instead of 'LING-01'.
    pedido(3, {{"FECHADO", "0"}, {"CODIGO_CLIENTE", "102"}});
    item(3, {{"CODIGO_PRODUTO_CLIENTE", "'OUTRO'"}});
    noFormularioItem(
        &TF_DigitacaoPedidoDetalhe::B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& i) {
            // The customer sends purchase orders as XML, which name the products by the customer's
            // codes (while the product is typed only: leaving the order would ask for its purchase
            // order).
            int& exigeXml =
                U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->vExigeInfPedidoCompraXML;
            exigeXml = 1;
            user.type(*i.Codigo_Produto, "P3\n");
            exigeXml = 0;
            EXPECT_EQ(i.edtCodigoProdutoCliente->text(), "LING-01")
                << "another customer's code is not taken";
            sai(i);
        });
}

TEST_F(FormularioItem, BillingUnitAndDestinationAreCheckedWithTheirTexts) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1");
    funcionario("VISUALIZA_CRITERIO_EXPEDICAO = 1");
    exec("UPDATE QUARN_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 3");
    // Both units exist, but only KG is registered as a conversion of material '330'. The refusal
    // of "pc" therefore comes from the missing conversion and not from an unknown unit.
    exec(
        "INSERT INTO QUARN_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', "
        "'Quilograma')");
    exec(
        "INSERT INTO QUARN_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('PC', "
        "'Peça')");
    exec(
        "INSERT INTO QUARN_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO) "
        "VALUES ('330', 'KG')");
    exec(
        "INSERT INTO QUARN_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, ATIVO) VALUES (1, "
        "'China', 1)");
    // This destination exists but has ATIVO = 0. It shows that an existing row is not enough to be
    // accepted.
    exec(
        "INSERT INTO QUARN_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, ATIVO) VALUES (2, "
        "'Rússia', 0)");
    noFormularioItem(
        &TF_DigitacaoPedidoDetalhe::B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& i) {
            data::Query& q = U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
            EXPECT_TRUE(i.TabCriterioFaturamento->tabVisible());
            user.act(&i, [&] { i.PageControl1->setActivePage(i.TabCriterioFaturamento); });
            // A unit that is not among the product's conversions is refused; one that is,
            // described.
            user.expectMessage(MessageKind::Warning,
                               "Unidade de Medida não permitida! É preciso cadastrar esta unidade "
                               "de medida nas conversões "
                               "de unidade do cadastro de produto.");
            user.type(*i.DBEdit6, "pc");
            // Moving the focus runs the exit check of the unit. The refusal brings the focus back
            // to DBEdit6, so the user cannot go on with a unit that is not allowed.
            user.focus(*i.DBEdit7);
            EXPECT_TRUE(i.DBEdit6->isFocused());
            // The unit is typed in lower case and still finds the row stored as 'KG'.
            digita(*i.DBEdit6, "kg");
            user.focus(*i.DBEdit7);
            EXPECT_EQ(q.fieldByName("DESC_UNIDADE_MEDIDA_FAT").asString(), "Quilograma");
            user.type(*i.DBEdit7, "3");
            digita(*i.DBEdit8, "2,5");
            // DBEdit8 must lose the focus for its value to count. Only then is the total worked
            // out: 3 x 2.5 = 7.5, with the price typed with a decimal comma.
            user.focus(*i.DBEdit7);
            EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL_FATURAMENTO").asFloat(), 7.5);

            // The slaughter destination of a "CCO" product: an inactive one is refused.
            user.act(&i, [&] { i.PageControl1->setActivePage(i.TabCriterioExpedicao); });
            EXPECT_TRUE(i.dbedtDestinoAbate->isVisible());
            user.expectMessage(MessageKind::Warning, "Destino Abate não cadastrado ou inativo!");
            user.type(*i.dbedtDestinoAbate, "2");
            user.focus(*i.DBEdit9);
            // A refused destination does not stay in the item; the field is empty again.
            EXPECT_TRUE(q.fieldByName("ID_DESTINO_ABATE").isNull());
            digita(*i.dbedtDestinoAbate, "1");
            user.focus(*i.DBEdit9);
            EXPECT_EQ(q.fieldByName("DESCRICAO_DESTINO_ABATE").asString(), "China");
            sai(i);
        });
}

TEST_F(FormularioItem, ACampaignIsOfferedSearchedAndCheckedOnTheEmissionDate) {
    exec(
        "INSERT INTO QUARN_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, "
        "DATA_VIGENCIA_INICIAL, "
        "DATA_VIGENCIA_FINAL) VALUES (7, 1, 'Março', DATE '2024-03-01', DATE '2024-03-31')");
    exec(
        "INSERT INTO QUARN_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, "
        "DATA_VIGENCIA_INICIAL, "
        "DATA_VIGENCIA_FINAL) VALUES (8, 1, 'Fevereiro', DATE '2024-02-01', DATE '2024-02-29')");
    // Both campaigns contain product 3. Campaign 8 therefore fails on its dates alone, not because
    // the product is missing from it.
    for (int c : {7, 8})
        exec(
            "INSERT INTO QUARN_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO_ITEM, ID_CAMPANHA_FIFO, "
            "SEQUENCIAL_PRODUTO) "
            "VALUES (" +
            std::to_string(c) + ", " + std::to_string(c) + ", 3)");
    // Only campaign 7 is linked to the agent and to the price table.
    exec(
        "INSERT INTO QUARN_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, "
        "CODIGO_REPRESENTANTE) VALUES (7, 201)");
    exec(
        "INSERT INTO QUARN_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, "
        "SEQUENCIAL_TABELA_PRECO) VALUES (7, 1)");
    exec("UPDATE QUARN_VEN.LINHA_PRECO_TABELA SET PRECO_FIFO = 40 WHERE SEQUENCIAL_PRODUTO = 3");
    noFormularioItem(
        &TF_DigitacaoPedidoDetalhe::B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& i) {
            data::Query& q = U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
            user.type(*i.Codigo_Produto, "P3\n");
            EXPECT_TRUE(i.PnlItemPedidoCampanhaFIFO->isVisible());
            EXPECT_TRUE(i.edtI_CamanhaFIFO->isFocused()) << "the campaign is offered";

            // A campaign of the product outside the emission date is refused with its id.
            user.expectMessage(
                MessageKind::Warning,
                "Data de vigência da campanha 8 está fora da data de emissão deste pedido!");
            // Campaign 8 ended in February, before the order's emission date, so the message gives
            // its number. The unknown 99 typed further down gets a different text, which tells the
            // user that no such campaign exists.
            user.type(*i.edtI_CamanhaFIFO, "8\n");
            EXPECT_TRUE(i.edtI_CamanhaFIFO->isFocused());
            user.expectMessage(MessageKind::Warning,
                               "Não foi localizado Campanha. Por favor verifique.");
            digita(*i.edtI_CamanhaFIFO, "99\n");

            // The search lists the valid campaigns of the product; the chosen one is described.
            user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
                "F_PesquisaGlobal5", [&](auto& p) {
                    EXPECT_EQ(p.caption(), "Pesquisa Campanha FIFO");
                    user.type(*p.Word_Search, "MAR\n");
                });
            // The search opens from the campaign edit, and the word MAR finds "Março". The
            // campaign refused before is replaced by the chosen one.
            user.press(ui::Key::F3);
            // The search form gets its own title while it looks for campaigns. The general title
            // must be back afterwards, or the next search for something else would open under the
            // wrong name.
            EXPECT_EQ(pesquisa->caption(), "Pesquisa");
            EXPECT_EQ(q.fieldByName("ID_CAMPANHA_FIFO").asString(), "7");
            EXPECT_EQ(q.fieldByName("DESCRICAO_CAMPANHA").asString(), "Março");
            sai(i);
        });
}

}  // namespace

namespace {

// With the multi-table option an item may have a price table of its own, among the agent's (or
// the customer's own) tables of the header's kind.
class TabelaPropria : public FormularioItem {
  protected:
    // Adds table 3 "Especial", which is of the same kind as the order's table, and links tables 2
    // and 3 to the agent. Table 2 is linked too, so its absence from the choices shows that the
    // kind is checked and not only the agent.
    void SetUp() override {
        FormularioItem::SetUp();
        exec("UPDATE QUARN.CONFIG_QUARN SET MULTI_TABELA_APP_PEDIDO = 1");
        exec(
            "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
            "NUMERO_TABELA, DESCRICAO, "
            "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA, TIPO_PRECO) VALUES (3, 1, 300, "
            "'Especial', 'U', 0, 'UN')");
        // The order's table 1 is already the agent's.
        for (int tabela : {2, 3})
            exec(
                "INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
                "CODIGO_REPRESENTANTE) VALUES (" +
                std::to_string(tabela) + ", 201)");
    }

    // Opens a new item and checks the table it starts with; `depois` works in the item form.
    void novoItem(const char* tabelaInicial,
                  const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& depois = {}) {
        noFormularioItem(
            &TF_DigitacaoPedidoDetalhe::B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& i) {
                EXPECT_TRUE(i.pnlTabelaPreco->isVisible());
                EXPECT_TRUE(i.cmbTabelaPreco->isEnabled());
                std::vector<std::string> oferecidas;
                for (const auto& [chave, texto] : i.cmbTabelaPreco->items())
                    oferecidas.push_back(texto);
                // The comparison covers the order as well as the content. The second part of the
                // next test depends on it, since the first table offered becomes the default when
                // the order's own is not among them.
                EXPECT_EQ(oferecidas, (std::vector<std::string>{"Padrão", "Especial"}))
                    << "the mixed table varies by unit";
                EXPECT_EQ(i.Q_TabelaPreco.fieldByName("DESCRICAO").asString(), tabelaInicial);
                if (depois) depois(i);
                sai(i);
            });
    }
};

TEST_F(TabelaPropria, ANewItemStartsOnTheOrdersTableOrTheFirstOffered) {
    novoItem("Padrão");
    // Takes table 1 away from agent 201 by moving the link to table 4; the insert that follows
    // gives table 1 to agent 202. The order itself still uses table 1, which is the situation
    // under test.
    exec(
        "UPDATE QUARN_VEN.TABELA_PRECO_REPRESENTANTE SET SEQUENCIAL_TABELA_PRECO = 4 WHERE "
        "SEQUENCIAL_TABELA_PRECO = 1");
    exec(
        "INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES "
        "(1, 202)");
    // novoItem() cannot be used from here on, because it expects both "Padrão" and "Especial"
    // among the choices.
    noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Adiciona,
                     [&](TF_DigitacaoPedidoDetalheProduto& i) {
                         EXPECT_EQ(i.Q_TabelaPreco.fieldByName("DESCRICAO").asString(), "Especial")
                             << "the order's table is not offered";
                         // The default must also reach the item's own field and the form's
                         // variable. A combo that only displayed "Especial" would leave the item
                         // without that table.
                         EXPECT_EQ(U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe->Q_Item_Pedido
                                       .fieldByName("SEQUENCIAL_TABELA_PRECO")
                                       .asString(),
                                   "3");
                         EXPECT_DOUBLE_EQ(i.vSequencialTabelaPreco, 3);
                         sai(i);
                     });
    // An existing item keeps its table.
    noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Altera,
                     [&](TF_DigitacaoPedidoDetalheProduto& i) {
                         EXPECT_FALSE(i.cmbTabelaPreco->isEnabled());
                         sai(i);
                     });
}

TEST_F(TabelaPropria, ChoosingAnotherTableChecksItWithItsTexts) {
    // Each case adds to the one before it.
    struct Case {
        const char* id;
        // The steps stay in force from case to case, so the order of the cases matters. A payment
        // condition is first missing and then registered. A block of 1 March is then lifted by a
        // release of 2 March, which shows that the latest entry decides. At the end the table
        // belongs to company 2 and is refused although the customer is linked to it.
        std::vector<std::string> prepara;
        const char* mensagem;  // empty: accepted
    } cases[] = {
        {"condição não cadastrada",
         {"UPDATE QUARN_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 3"},
         "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de "
         "preço informada neste "
         "Item !"},
        {"condição cadastrada",
         {"INSERT INTO QUARN_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
          "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES "
          "(3, 1)"},
         ""},
        {"bloqueada",
         {"INSERT INTO QUARN_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, "
          "SEQUENCIAL_TABELA_PRECO, DATA, "
          "SITUACAO) VALUES (1, 3, DATE '2024-03-01', 'B')"},
         "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"liberada depois",
         {"INSERT INTO QUARN_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, "
          "SEQUENCIAL_TABELA_PRECO, DATA, "
          "SITUACAO) VALUES (2, 3, DATE '2024-03-02', 'L')"},
         ""},
        {"do cliente, de outra empresa",
         {"UPDATE QUARN_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1",
          "UPDATE QUARN_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TABELA_PRECO = 3",
          "INSERT INTO QUARN_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
          "VALUES (101, 3)",
          "INSERT INTO QUARN_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) "
          "VALUES (101, 1)"},
         "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (const std::string& sql : c.prepara) exec(sql);
        // The last case changes a parameter, and the list's open query sees it only after being
        // reopened. Doing this in each round does no harm to the other cases.
        lista->Q_Parametros.close();
        lista->Q_Parametros.open();
        noFormularioItem(&TF_DigitacaoPedidoDetalhe::B_Adiciona,
                         [&](TF_DigitacaoPedidoDetalheProduto& i) {
                             if (*c.mensagem != '\0')
                                 user.expectMessage(MessageKind::Warning, c.mensagem);
                             // The check runs as soon as the table is chosen, before any product
                             // is typed, so the message must already be queued.
                             user.choose(*i.cmbTabelaPreco, "Especial");
                             EXPECT_EQ(user.pending(), 0u);
                             // The form keeps the chosen table 3 in this variable after a refusal
                             // as well as after an acceptance. The message does not bring the
                             // previous table back.
                             EXPECT_DOUBLE_EQ(i.vSequencialTabelaPreco, 3);
                             sai(i);
                         });
    }
}

}  // namespace
