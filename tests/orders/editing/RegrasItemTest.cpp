// The item rules through the record-edit protocol: a record-edit form on Q_Item_Pedido stands
// for the item form (no item form is open, so the steps that read it do not run). What a save
// refuses, writes and refreshes on the stand-in database; and what deleting an item with the
// order form's delete button does.
#include <gtest/gtest.h>

#include "framework/bases/C_DetailGrid5.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using C_DetailGrid5::TF_DetailGrid5;
using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using ui::MessageKind;
using ui::ModalResult;

// The tests share one starting point: open order 1 with item 1, 10 of product 3 at 50, priced by
// table 1. A test changes the database or the item, saves through the form's buttons, and then
// compares the list's current row and the stored rows. Windows and messages are scripted through
// `user` before the action that raises them, and pending() tells whether a scripted one never
// came.
class RegrasItem : public OrderFormTest {
  protected:
    void SetUp() override {
        OrderFormTest::SetUp();
        // Product 3 is on table 1, in line 5, which agent 201 sells; its line: floor 45,
        // ceiling 60.
        exec("UPDATE QUARN_VEN.PRODUTO SET SEQUENCIAL_LINHA = 5");
        // The "linha" case moves this row to agent 202 and back, which takes the line away from
        // agent 201.
        exec(
            "INSERT INTO QUARN_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) "
            "VALUES (5, 201)");
        // The "tabela" case moves this row to table 2 and back, so that the order's table no
        // longer holds the product.
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES "
            "(1, 3)");
        // The four prices differ so that a test can tell which column a stored value came from: 44
        // on the item can only be PRECO_MINIMO_TABELA, and 45 only PRECO_MINIMO.
        exec(
            "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, VENDA_LIBERADA, "
            "PRECO_TABELA, PRECO_MINIMO, PRECO_MINIMO_TABELA, PRECO_MAXIMO, PESO_MINIMO_NEGOCIADO) "
            "VALUES (1, 3, 1, 50, 45, 44, 60, 2)");
        exec("UPDATE QUARN.CONFIG_QUARN SET UTILIZA_TABELA_PRECO = 1");
        pedido(1, {{"FECHADO", "0"}});
        item(1);  // 10 x 50 = 500
    }

    // Opens order 1 and edits its first item in a record-edit form: `altera` types the change,
    // `depois` checks the order form after the save was tried (the item form is then closed).
    void editaItem(const std::function<void(data::Query&)>& altera,
                   const std::function<void()>& esperado,
                   const std::function<void(TF_DigitacaoPedidoDetalhe&)>& depois = {}) {
        // The callbacks run in the order altera, esperado, save, depois. `esperado` queues the
        // messages the save will raise, so it has to run before the click on B_Grava.
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            auto& itemForm = ui::createForm<TF_DetailGrid5>(f, "F_Item");
            user.expectModal<TF_DetailGrid5>("F_Item", [&](TF_DetailGrid5& i) {
                altera(f.Q_Item_Pedido);
                esperado();
                user.click(*i.B_Grava);
                // The question is queued only when the form is still open after the click. After
                // an accepted save nothing would ask it, and the answer would stay pending.
                if (i.modalResult() ==
                    ModalResult::None) {  // refused: the user leaves without saving
                    user.expectMessage(MessageKind::Confirmation,
                                       "Dados alterados. Deseja gravar o registro?",
                                       ModalResult::No);
                    user.click(*i.B_Sair);
                }
            });
            // This call opens the window scripted above and comes back once it is closed, so
            // `depois` sees the order form with the save already accepted or refused.
            user.act(&f, [&] { itemForm.AlteraRegistro(f.Q_Item_Pedido); });
            // Runs before the order form is left, because leaving may drop the header's changes
            // and with them the total to be checked.
            if (depois) depois(f);
            saiDoPedido(f);
        });
    }

    // Leaves the order form; a header whose total an item save changed is not saved (No).
    void saiDoPedido(TF_DigitacaoPedidoDetalhe& f) {
        // The answer is queued only if the header has something unsaved, so callers need not know
        // whether their item changed the total. Going from 10 to 8 pieces changes it; a refused
        // save does not.
        if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
        user.click(*f.B_Sair);
    }

    // Reads the stored row through the connection, not the form's dataset, so unsaved edits do not
    // show. The result is empty when no item has the key `seq`.
    Linha itemGravado(int seq = 1) {
        auto r = conn().execute(
            "SELECT QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO_TABELA, "
            "VALOR_UNITARIO_MINIMO, "
            "PESO_MINIMO_NEGOCIADO, SEQUENCIAL_TABELA_PRECO FROM QUARN_VEN.ITEM_PEDIDO WHERE "
            "SEQUENCIAL_ITEM_PEDIDO = :I",
            {{"I", seq}});
        Linha l;
        if (r.rows.empty()) return l;
        // Short keys for the columns, matched by position: this list, the SELECT above and the
        // count of 7 in the loop must change together.
        const char* nomes[] = {"QUANTIDADE", "VALOR_UNITARIO", "TIPO",      "TABELA",
                               "MINIMO",     "PESO_MINIMO",    "SEQ_TABELA"};
        // A null column becomes empty text, so a test that expects "" is expecting null.
        for (std::size_t i = 0; i < 7; ++i)
            l[nomes[i]] = data::Variant(r.rows[0][i].isNull() ? "" : r.rows[0][i].asText());
        return l;
    }
};

// In each case one rule refuses the save. `prepara` breaks the rule in the database and `desfaz`
// restores it for the next case; where both are empty, the typed value alone is what the rule
// refuses.
TEST_F(RegrasItem, RefusalsLeaveTheItemAndTheOrdersTotalAsTheyWere) {
    struct Case {
        // Names the case in the failure messages, since all of them run in one test.
        const char* id;
        std::string prepara, desfaz;  // SQL run before the case and after it
        std::function<void(data::Query&)> altera;
        const char* mensagem;
    } cases[] = {
        {"quantidade", "", "", [](data::Query& q) { q.fieldByName("QUANTIDADE").setAsFloat(0); },
         "Valor inválido para o campo quantidade.\rValor informado: 0"},
        {"linha", "UPDATE QUARN_VEN.LINHA_REPRESENTANTE SET CODIGO_REPRESENTANTE = 202",
         "UPDATE QUARN_VEN.LINHA_REPRESENTANTE SET CODIGO_REPRESENTANTE = 201",
         [](data::Query& q) { q.fieldByName("QUANTIDADE").setAsFloat(8); },
         "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as "
         "preferências do cadastro "
         "do agente."},
        {"venda", "UPDATE QUARN_VEN.LINHA_PRECO_TABELA SET VENDA_LIBERADA = 0",
         "UPDATE QUARN_VEN.LINHA_PRECO_TABELA SET VENDA_LIBERADA = 1",
         [](data::Query& q) { q.fieldByName("QUANTIDADE").setAsFloat(8); },
         "Este produto não está liberado na tabela de preço ! "},
        {"piso", "", "",
         [](data::Query& q) { q.fieldByName("VALOR_UNITARIO").setAsFloat(44.99994); },
         "Valor unitário não pode ser menor que 45,0000 !"},
        {"teto", "", "", [](data::Query& q) { q.fieldByName("VALOR_UNITARIO").setAsFloat(60.5); },
         "O valor máximo permitido é de R$ 60,0000"},
        {"tabela", "UPDATE QUARN_VEN.ITEM_PRECO SET SEQUENCIAL_TABELA_PRECO = 2",
         "UPDATE QUARN_VEN.ITEM_PRECO SET SEQUENCIAL_TABELA_PRECO = 1",
         [](data::Query& q) { q.fieldByName("QUANTIDADE").setAsFloat(8); },
         "Este produto não pertence à esta tabela! "},
    };
    // The list stays open for the whole loop, while the order is opened and left anew in each
    // case.
    abreLista();
    for (const Case& c : cases) {
        // Runs before the order is opened, so the form already starts with the changed rule.
        if (!c.prepara.empty()) exec(c.prepara);
        double total = 0;
        editaItem(
            [&](data::Query& q) {
                // Read before the change is typed, from the list's row, which is where an item
                // save updates the order's total.
                total = lista->MainTable.fieldByName("VALOR_TOTAL").asFloat();
                c.altera(q);
            },
            [&] { user.expectMessage(MessageKind::Warning, c.mensagem); },
            [&](TF_DigitacaoPedidoDetalhe&) {
                // Compared while the order form is still open: a total changed by mistake could be
                // discarded on leaving and go unseen here.
                EXPECT_DOUBLE_EQ(lista->MainTable.fieldByName("VALOR_TOTAL").asFloat(), total)
                    << c.id;
            });
        if (!c.desfaz.empty()) exec(c.desfaz);
        // Some cases alter the quantity and others the price, so both must still have the values
        // from SetUp.
        EXPECT_EQ(itemGravado().at("QUANTIDADE").toText(), "10") << c.id;
        EXPECT_EQ(itemGravado().at("VALOR_UNITARIO").toText(), "50") << c.id;
        // A save accepted by mistake would never show the warning, which would then still be
        // pending.
        EXPECT_EQ(user.pending(), 0u) << c.id;
    }
}

// The refusals shown as errors: by a box of their own (an order invoiced since it was opened) or
// by the application's error window (a shipping form changed on an item with batches read).
TEST_F(RegrasItem, ErrorRefusalsLeaveTheItemAndTheOrdersTotalAsTheyWere) {
    // Same table as in the warnings test, but `prepara` runs later, from within the open item
    // form.
    struct Case {
        const char* id;
        std::string prepara, desfaz;
        std::function<void(data::Query&)> altera;
        const char* mensagem;
    } cases[] = {
        {"faturado", "UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1",
         "UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 1",
         [](data::Query& q) { q.fieldByName("QUANTIDADE").setAsFloat(8); },
         "Alteração não permitida! O Pedido já foi faturado!"},
        {"lotes",
         "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
         "VALUES (1, 1)",
         "DELETE FROM QUARN_VEN.ITEM_PEDIDO_LOTE",
         [](data::Query& q) { q.fieldByName("MODO_EMBARQUE").setAsString("B"); },
         "Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a \"Forma "
         "de Expedição\"!"},
    };
    abreLista();
    for (const Case& c : cases) {
        double total = 0;
        editaItem(
            [&](data::Query& q) {
                // Written after the order was opened: the save reads the database, not the list's
                // row.
                exec(c.prepara);
                // The total is read after the SQL and before the edit, so the comparison covers
                // only what the save does.
                total = lista->MainTable.fieldByName("VALOR_TOTAL").asFloat();
                c.altera(q);
            },
            [&] { user.expectMessage(MessageKind::Error, c.mensagem); },
            [&](TF_DigitacaoPedidoDetalhe&) {
                EXPECT_DOUBLE_EQ(lista->MainTable.fieldByName("VALOR_TOTAL").asFloat(), total)
                    << c.id;
            });
        // Needs no check for empty text, as both cases bring SQL to undo. The order must be back
        // to 'E' before the next case opens it.
        exec(c.desfaz);
        EXPECT_EQ(itemGravado().at("QUANTIDADE").toText(), "10") << c.id;
        // The "lotes" case edits MODO_EMBARQUE, which itemGravado does not read; for it the
        // refusal shows in the error message having been taken.
        EXPECT_EQ(user.pending(), 0u) << c.id;
    }
}

// The other side of the "piso" case: at four places 44.99994 rounds to 44.9999 and is refused,
// while 44.99996 rounds to 45.0000 and passes.
TEST_F(RegrasItem, APriceEqualToTheFloorOnceRoundedPasses) {
    // 44.99996 is cut to 44.9999 and rounded to 45 for the comparison: equal, not below.
    editaItem([](data::Query& q) { q.fieldByName("VALOR_UNITARIO").setAsFloat(44.99996); }, [] {});
    // The stored price is therefore slightly under the floor of 45, although the check let it
    // through.
    EXPECT_EQ(itemGravado().at("VALOR_UNITARIO").toText(), "44.9999")
        << "cut to 4 places by the database";
}

// Going from 10 to 8 pieces lowers the order's value, so no message is queued. The test then
// checks what the save refreshes on the form and which price data it writes to the item.
TEST_F(RegrasItem, ALowerValueIsWrittenOnceWithoutTheCreditChecks) {
    exec("UPDATE QUARN_VEN.PRODUTO SET QUANTIDADE_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 3");
    double totalAntes = 0;
    abreLista();
    editaItem(
        [&](data::Query& q) {
            totalAntes = lista->MainTable.fieldByName("VALOR_TOTAL").asFloat();
            q.fieldByName("QUANTIDADE").setAsFloat(8);
        },
        [] {},
        [&](TF_DigitacaoPedidoDetalhe& f) {
            // The item went from 10 x 50 = 500 to 8 x 50 = 400, and the list's row shows the 100
            // less before the header itself is saved.
            EXPECT_DOUBLE_EQ(lista->MainTable.fieldByName("VALOR_TOTAL").asFloat(),
                             totalAntes - 100);
            EXPECT_FALSE(f.DBEdit6->isEnabled())
                << "the payment condition is locked by the stored item";
            // The weight was read again after the save: 8 pieces at 5 are 40, where the old
            // quantity would still give 50.
            EXPECT_DOUBLE_EQ(f.Q_Peso.fieldByName("PESO").asFloat(), 8 * 5.0);
        });
    // Read after the order form was left, so these values do not depend on the header being saved.
    const Linha l = itemGravado();
    EXPECT_EQ(l.at("QUANTIDADE").toText(), "8");
    EXPECT_EQ(l.at("TIPO").toText(), "U");
    // The item keeps the table's minimum of 44 here, not the table price of 50.
    EXPECT_EQ(l.at("TABELA").toText(), "44");
    EXPECT_EQ(l.at("MINIMO").toText(), "45");
    EXPECT_EQ(l.at("PESO_MINIMO").toText(), "2");
    EXPECT_EQ(l.at("SEQ_TABELA").toText(), "") << "the order's own table is not kept on the item";
    // The edit updated the item's row in place; a second insert would make the count 2.
    EXPECT_EQ(conn().execute("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO").rows[0][0].asDouble(),
              1);
}

// Saving an item of an order with DISTRIBUICAO_REDE = 1 also inserts its distribution row. The
// first part has no earlier row to copy stores from, the second part has one.
TEST_F(RegrasItem, AChainOrderGivesTheItemADistributionRow) {
    exec("UPDATE QUARN_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
    editaItem([](data::Query& q) { q.fieldByName("QUANTIDADE").setAsFloat(8); }, [] {});
    auto r = conn().execute(
        "SELECT SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, CODIGO_CLIENTE_50 FROM "
        "QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE");
    // No other row of the order exists yet, so the new one has the item's key and, in the two
    // columns looked at, no store.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].asDouble(), 1);
    EXPECT_TRUE(r.rows[0][1].isNull());
    EXPECT_TRUE(r.rows[0][2].isNull());

    // A second item copies the stores of the order's rows.
    exec("UPDATE QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_1 = 102");
    // Inserted straight into the database, so item 2 has no distribution row until the form saves
    // it.
    item(1, {{"SEQUENCIAL_ITEM_PEDIDO", "2"}});
    // Scripted here instead of through editaItem, which edits the item the dataset stands on and
    // does not move to another.
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        auto& itemForm = ui::createForm<TF_DetailGrid5>(f, "F_Item");
        user.expectModal<TF_DetailGrid5>("F_Item", [&](TF_DetailGrid5& i) {
            f.Q_Item_Pedido.fieldByName("QUANTIDADE").setAsFloat(7);
            user.click(*i.B_Grava);
        });
        user.act(&f, [&] {
            // AlteraRegistro gets only the dataset and edits its current record, so the move to
            // item 2 has to come first.
            f.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", data::Variant(2));
            itemForm.AlteraRegistro(f.Q_Item_Pedido);
        });
        saiDoPedido(f);
    });
    r = conn().execute(
        "SELECT CODIGO_CLIENTE_1 FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
        "SEQUENCIAL_ITEM_PEDIDO = 2");
    ASSERT_EQ(r.rows.size(), 1u);
    // 102 was written only to item 1's row, so finding it here shows that the store was copied.
    EXPECT_EQ(r.rows[0][0].asDouble(), 102);
}

// The item's change and its distribution row are one unit: when the second cannot be written, the
// first must not stay.
TEST_F(RegrasItem, AFailingDistributionKeepsTheItemUnwritten) {
    exec("UPDATE QUARN_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
    // The sequence's next key is taken already: the distribution row cannot be inserted.
    pedido(2);
    // The row that takes the key belongs to item 50 of order 2. Order 1 still has no distribution
    // row, so its save has to insert one and meets the taken key.
    item(2, {{"SEQUENCIAL_ITEM_PEDIDO", "50"}});
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 2, 50)");
    double totalAntes = 0;
    editaItem(
        [&](data::Query& q) {
            totalAntes = lista->MainTable.fieldByName("VALOR_TOTAL").asFloat();
            q.fieldByName("QUANTIDADE").setAsFloat(8);
        },
        [&] {
            // ORA-00001 is Oracle's unique constraint error. Only the code is matched, because the
            // rest of the text depends on the constraint.
            user.expectMessage(MessageKind::Error, "ORA-00001", ModalResult::OK,
                               ui::testing::Match::Contains);
        },
        [&](TF_DigitacaoPedidoDetalhe&) {
            // The total must not run ahead of the item: with the quantity still 10 it stays what
            // it was before the edit.
            EXPECT_DOUBLE_EQ(lista->MainTable.fieldByName("VALOR_TOTAL").asFloat(), totalAntes);
        });
    EXPECT_EQ(itemGravado().at("QUANTIDADE").toText(), "10");
}

// The stored 500 and the new 3 x 50 = 150 make 650, which is over the limit of 600.
TEST_F(RegrasItem, ANewItemStopsAtTheCreditCheckWithNothingWritten) {
    // 600 of credit, 500 of it taken by the stored item: a new item of 150 is refused.
    exec("UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 600, BLOQUEIO_LIMITE = 1");
    // The customer and the order's category each have a flag of their own for the credit block,
    // and the test sets both.
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Scripted here because editaItem changes a stored item, while this test appends one with
        // NovoRegistro.
        auto& itemForm = ui::createForm<TF_DetailGrid5>(f, "F_Item");
        user.expectModal<TF_DetailGrid5>("F_Item", [&](TF_DetailGrid5& i) {
            data::Query& q = f.Q_Item_Pedido;
            // The new record already has its unit and shipping form before anything is typed.
            EXPECT_EQ(q.fieldByName("TIPO_UNIDADE_MEDIDA").asString(), "U");
            EXPECT_EQ(q.fieldByName("MODO_EMBARQUE").asString(), "L");
            q.fieldByName("CODIGO_PRODUTO").setAsString("P3");
            q.fieldByName("QUANTIDADE").setAsFloat(3);
            q.fieldByName("VALOR_UNITARIO").setAsFloat(50);
            // This warning is a message box with a title of its own, so the title is checked along
            // with the text.
            user.expectMessageBox(".:: Advertência ::.", MessageKind::Warning,
                                  "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
            user.click(*i.B_Grava);
            // The refused item is still being edited, so leaving asks about it; No drops the
            // record.
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*i.B_Sair);
        });
        user.act(&f, [&] { itemForm.NovoRegistro(f.Q_Item_Pedido); });
        // No question is queued for leaving the order: the refused item must not have changed the
        // header.
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(conn().execute("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO").rows[0][0].asDouble(),
              1);
}

// The item has a row in each of two dependent tables. The delete is run once so that it fails and
// once normally, and the three tables are counted after each run.
TEST_F(RegrasItem, DeletingAnItemWritesItsRowsTogetherOrNotAtAll) {
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
        "SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 1)");
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO) VALUES (9, 1, 1)");
    // Counts item 1's rows in a table. The table's name is joined into the text because SQL binds
    // can stand for values only, not for names.
    auto conta = [&](const char* tabela) {
        return conn()
            .execute(std::string("SELECT COUNT(*) FROM ") + tabela +
                     " WHERE SEQUENCIAL_ITEM_PEDIDO = 1")
            .rows[0][0]
            .asDouble();
    };
    abreLista();
    auto exclui = [&](bool falha) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            // Points the item's own DELETE at a table that does not exist, so the deletion fails
            // in the database after the user has confirmed it.
            if (falha)
                f.UpdQ_Item_Pedido.deleteSql().setText(
                    "DELETE FROM QUARN_VEN.NAO_HA WHERE SEQUENCIAL_ITEM_PEDIDO = "
                    ":OLD_SEQUENCIAL_ITEM_PEDIDO");
            const double total = lista->MainTable.fieldByName("VALOR_TOTAL").asFloat();
            user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?",
                               ModalResult::Yes);
            // Queued after the confirmation, in the order in which the two appear. The error is
            // recognised by the name of the missing table.
            if (falha)
                user.expectMessage(MessageKind::Error, "NAO_HA", ModalResult::OK,
                                   ui::testing::Match::Contains);
            user.click(*f.B_Exclui);
            // Deleting the item takes its 10 x 50 = 500 off the total; a failed delete must leave
            // the total alone.
            EXPECT_DOUBLE_EQ(lista->MainTable.fieldByName("VALOR_TOTAL").asFloat(),
                             falha ? total : total - 500);
            // Either way the header holds nothing left to save: leaving asks nothing.
            user.click(*f.B_Sair);
            EXPECT_EQ(user.pending(), 0u);
        });
        // Checked after both runs: the list's dataset must not be left in edit state, even when
        // the delete failed.
        EXPECT_EQ(lista->MainTable.state(), data::DatasetState::Browse);
    };
    // The failing run comes first because it needs the rows in place, and it must leave them for
    // the run that succeeds.
    exclui(true);
    // After the failure all three tables still have their row, so no part of the deletion was
    // kept.
    EXPECT_EQ(conta("QUARN_VEN.ITEM_PEDIDO"), 1);
    EXPECT_EQ(conta("QUARN_VEN.ITEM_PEDIDO_EXPORTACAO"), 1);
    EXPECT_EQ(conta("QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE"), 1);
    exclui(false);
    // The same three counts are now 0: the dependent rows went together with the item.
    EXPECT_EQ(conta("QUARN_VEN.ITEM_PEDIDO"), 0);
    EXPECT_EQ(conta("QUARN_VEN.ITEM_PEDIDO_EXPORTACAO"), 0);
    EXPECT_EQ(conta("QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
}

}  // namespace
