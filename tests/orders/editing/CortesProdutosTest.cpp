// Product cuts as the user makes them on the order form: the cut dialog's refusals and its
// bookkeeping, the cut list's filters, selection, discard and recovery, and the reloads after
// either screen.
#include <gtest/gtest.h>

#include "orders/editing/cortes/U_DigitacaoPedidoCorteProduto.h"
#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/erpdb/Error.h"
#include "platform/erpdb/RoutineRegistry.h"
#include "platform/erpdb/Session.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos;

// Fixture for cutting and recovering products on order 1. Tests add their own items, whose ids
// count up from 1 within a test; `ultimoItem` holds the latest one. The helpers open the screens
// through the order form, and the results are read back from the database.
class CortesProdutos : public OrderFormTest {
  protected:
    void SetUp() override {
        OrderFormTest::SetUp();
        exec("UPDATE QUARN_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
        // Product codes are numbers (the list orders by them as numbers).
        exec(
            "UPDATE QUARN_VEN.PRODUTO SET CODIGO_MATERIAL = 'M' || SEQUENCIAL_PRODUTO, "
            "CODIGO_PRODUTO = SEQUENCIAL_PRODUTO");
        // Order 1 is open and starts without items from this setup, so each test decides what
        // there is to cut or recover.
        pedido(1, {{"FECHADO", "0"}});
    }

    // Stock of `produto` in company 1: units and kilos available.
    void estoque(int produto, double caixas, double peso) {
        // Removes the product's old balance first, so a test can call this again to change the
        // stock halfway, as from 4 to 50 units.
        exec("DELETE FROM QUARN_MAT.SALDO_ESTOQUE WHERE SEQUENCIAL_PRODUTO = " +
             std::to_string(produto));
        exec(
            "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
            "SEQUENCIAL_PRODUTO, PESO_ESTOQUE, QUANTIDADE_ESTOQUE) VALUES (1, 1, " +
            std::to_string(produto) + ", " + std::to_string(peso) + ", " + std::to_string(caixas) +
            ")");
    }

    std::string valor(const std::string& sql) {
        auto r = conn().execute(sql);
        if (r.rows.empty()) return "<none>";
        return r.rows[0][0].isNull() ? "<null>" : r.rows[0][0].asText();
    }
    // Reads by item id, not by order. `nome` is pasted into the SQL as it stands.
    std::string coluna(int item, const std::string& nome) {
        return valor(
            "SELECT " + nome +
            " FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item));
    }
    // The replication mode as the test's own connection sees it. The tests expect "0" after a cut
    // or a recovery, whether it went through or failed.
    std::string modoReplicacao() {
        return valor("SELECT QUARN.PKG_RPL.REPLICATION_MODE FROM DUAL");
    }

    // Focuses item `item` in the order form's grid, as a click on its row.
    void focaItem(TF_DigitacaoPedidoDetalhe& f, int item) {
        // Looks the row up by the item's key, so the grid's sorting does not matter. If no row
        // matches, the test is marked as failed but goes on, with the focus where it was.
        auto& view = *f.cxGridItensDBTableView1;
        auto& chave = *view.columnByFieldName("SEQUENCIAL_ITEM_PEDIDO");
        for (int linha = 0; linha < view.rowCount(); ++linha) {
            if (view.value(linha, chave).toText() == std::to_string(item)) {
                user.clickCell(view, linha, chave);
                return;
            }
        }
        ADD_FAILURE() << "no row of item " << item;
    }

    // Opens the cut dialog on `item` of order 1 and runs `script` in it.
    void cortaItem(int item, std::function<void(TF_DigitacaoPedidoCorteProduto&)> script) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            // The item must have the focus before the cut button is clicked, because the dialog
            // works on the focused row.
            focaItem(f, item);
            // Registered before the click that opens the dialog. The script has to leave the
            // dialog closed: a successful cut does that by itself, while after a refusal the
            // script must cut properly or click B_Sair.
            user.expectModal<TF_DigitacaoPedidoCorteProduto>("F_DigitacaoPedidoCorteProduto",
                                                             script);
            user.click(*f.btnCortarProdutoPedido);
            user.click(*f.B_Sair);
        });
    }

    // Opens the cut list from order 1 and runs `script` in it.
    void abreLista(std::function<void(TF_DigitacaoPedidoListaCortesProdutos&)> script,
                   std::function<void(TF_DigitacaoPedidoDetalhe&)> depois = {}) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            // As with the cut dialog, the script must end with the list closed. A recovery that
            // goes through closes it; after a discard or a refusal the script clicks B_Sair.
            user.expectModal<TF_DigitacaoPedidoListaCortesProdutos>(
                "F_DigitacaoPedidoListaCortesProdutos", script);
            user.click(*f.btnListaCortesProdutos);
            if (depois) depois(f);
            user.click(*f.B_Sair);
        });
    }

    // The pending list's rows as "order:product:units:kg" in the grid's order.
    static std::vector<std::string> pendentes(TF_DigitacaoPedidoListaCortesProdutos& l) {
        // Uses the displayed text, so weights carry a comma and three decimals: 6 kg reads
        // "6,000". Rows are not sorted here, which lets the tests check the list's own order.
        auto& v = *l.cxGridPendentesDBBandedTableView1;
        std::vector<std::string> r;
        for (int i = 0; i < v.rowCount(); ++i) {
            r.push_back(v.displayText(i, *v.columnByFieldName("NUMERO_PEDIDO")) + ":" +
                        v.displayText(i, *v.columnByFieldName("CODIGO_PRODUTO")) + ":" +
                        v.displayText(i, *v.columnByFieldName("QTDE_CORTE")) + ":" +
                        v.displayText(i, *v.columnByFieldName("PESO_CORTE")));
        }
        return r;
    }

    // Ticks a row by clicking its first column. `linha` is the position in the grid as now
    // filtered and sorted, not an item id.
    void marca(TF_DigitacaoPedidoListaCortesProdutos& l, int linha) {
        auto& v = *l.cxGridPendentesDBBandedTableView1;
        user.clickCell(v, linha, v.column(0));
    }
};

// The item starts with 10 ordered, 8 already cut, 2 left and 1 rescued. Three refusals come first
// in the same open dialog, then a cut of the last 2.
TEST_F(CortesProdutos, TheDialogRefusesThenCutsWithEveryBookkeepingColumn) {
    item(1, {{"QUANTIDADE_ORIGINAL", "10"},
             {"QUANTIDADE_CORTE", "8"},
             {"QUANTIDADE", "2"},
             {"QUANTIDADE_RESGATADA", "1"}});
    // One refused attempt: what is typed, the message it must raise, and whether the focus must
    // then be in the justification.
    struct Recusa {
        const char* quantidade;
        const char* justificativa;
        ui::MessageKind tipo;
        const char* texto;
        bool memoFocado;
    };
    // The limit counts earlier cuts: 8 + 3 = 11 passes the original 10, while 8 + 2 = 10 is still
    // allowed. The second attempt therefore fails for its empty justification alone.
    const Recusa recusas[] = {
        {"0", "falta", ui::MessageKind::Information,
         "A quantidade à cortar deve ser maior que zero!", false},
        {"2", "", ui::MessageKind::Information, "A Justificativa deve ser preenchida!", true},
        {"3", "falta", ui::MessageKind::Warning,
         "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade "
         "Original do item do pedido!",
         false},
    };
    cortaItem(1, [&](TF_DigitacaoPedidoCorteProduto& d) {
        for (const Recusa& r : recusas) {
            SCOPED_TRACE(r.texto);
            // The dialog stays open between attempts, so both fields are emptied to keep the
            // previous text out of the next one.
            d.nedtQtdeCortar->setText("");
            d.mmJustificativa->setText("");
            user.type(*d.nedtQtdeCortar, r.quantidade);
            if (*r.justificativa) user.type(*d.mmJustificativa, r.justificativa);
            user.expectMessage(r.tipo, r.texto);
            user.click(*d.btnCortarProduto);
            if (r.memoFocado) {
                EXPECT_TRUE(d.mmJustificativa->isFocused());
            }
        }
        // None of the refusals may have stored anything. The cut that follows does not type a
        // justification: the memo still holds "falta" from the last attempt, and that is the text
        // checked below.
        EXPECT_EQ(coluna(1, "QUANTIDADE_CORTE"), "8");
        d.nedtQtdeCortar->setText("");
        user.type(*d.nedtQtdeCortar, "2");
        user.click(*d.btnCortarProduto);
    });
    // 2 left less 2 cut gives 0, and 8 + 2 gives 10 cut in total.
    EXPECT_EQ(coluna(1, "QUANTIDADE"), "0");
    EXPECT_EQ(coluna(1, "QUANTIDADE_CORTE"), "10");
    EXPECT_EQ(coluna(1, "QUANTIDADE_RESGATADA"), "1") << "a new cut keeps what was rescued";
    EXPECT_EQ(coluna(1, "JUSTIFICATIVA_CORTE"), "falta");
    EXPECT_EQ(coluna(1, "USUARIO_CORTE"), "TESTER");
    EXPECT_NE(coluna(1, "DATA_CORTE"), "");
    EXPECT_EQ(coluna(1, "EXPEDIDO"), "1") << "cut to nothing";
    EXPECT_EQ(modoReplicacao(), "0");
}

// The cut button is never clicked here: the key pressed after typing the justification has to make
// the cut.
TEST_F(CortesProdutos, APartialCutKeepsTheItemOpenAndEnterOrTabCuts) {
    for (ui::Key tecla : {ui::Key::Enter, ui::Key::Tab}) {
        SCOPED_TRACE(static_cast<int>(tecla));
        // Clears the previous round's item. Ids go on counting, so the new one is read from
        // `ultimoItem`.
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
        item(1, {{"QUANTIDADE_ORIGINAL", "10"}, {"QUANTIDADE", "10"}});
        const int seq = ultimoItem;
        cortaItem(seq, [&](TF_DigitacaoPedidoCorteProduto& d) {
            user.type(*d.nedtQtdeCortar, "4");
            user.type(*d.mmJustificativa, "avaria");
            user.press(tecla);
        });
        EXPECT_EQ(coluna(seq, "QUANTIDADE"), "6");
        EXPECT_EQ(coluna(seq, "QUANTIDADE_CORTE"), "4");
        // 10 - 4 leaves 6 units, so the item is not marked as shipped, unlike one cut down to
        // nothing.
        EXPECT_EQ(coluna(seq, "EXPEDIDO"), "0");
    }
}

// A row in ITEM_PEDIDO_LOTE is enough to block the cut. Both values of EXPEDIDO are tried to show
// that the flag does not decide it.
TEST_F(CortesProdutos, AnItemWithBatchRowsIsNotCutWhateverItsShippedFlag) {
    for (const char* expedido : {"0", "1"}) {
        // Frees batch id 1 for this round. The first round's item stays in the order, so the new
        // item is found through its id.
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO_LOTE");
        item(1, {{"EXPEDIDO", expedido}});
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
            "VALUES (1, " +
            std::to_string(ultimoItem) + ")");
        const int seq = ultimoItem;
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            focaItem(f, seq);
            user.expectMessage(ui::MessageKind::Information,
                               "ATENÇÃO: O produto 3 - Linguiça encontra-se em expedição! Não "
                               "será possível realizar o corte de produtos.");
            // The batch rows show the item as shipped: its toolbar already keeps the cut button
            // disabled, and the gate itself refuses.
            EXPECT_FALSE(f.btnCortarProdutoPedido->isEnabled());
            // Calls the check directly, because the disabled button cannot be clicked. False means
            // the item may not be cut, and the call raises the message registered above.
            user.act(&f, [&] { EXPECT_FALSE(f.VerificaItemExpedidoLote(seq)); });
            user.click(*f.B_Sair);
        });
    }
}

// Forces an error in the middle of the cut to check that neither the item nor the replication mode
// keeps a trace of it.
TEST_F(CortesProdutos, AFailingBlockStoresNothingAndLeavesReplicationOff) {
    item(1, {{"QUANTIDADE_ORIGINAL", "10"}, {"QUANTIDADE", "10"}});
    // The switch turns the mode on, then fails: the block goes no further.
    conn().routines().addProcedure("QUARN.PKG_RPL.ENABLE_REPLICATION_MODE", {},
                                   [](erpdb::RoutineContext& ctx, erpdb::Arguments&) {
                                       // The mode is set before the error is thrown, so the "0"
                                       // read afterwards proves it was turned off again, not that
                                       // it was never on.
                                       ctx.session().variables["QUARN.PKG_RPL.REPLICATION_MODE"] =
                                           erpdb::Value(std::int64_t{1});
                                       throw erpdb::Error(-20001, "falha injetada");
                                   });
    cortaItem(1, [&](TF_DigitacaoPedidoCorteProduto& d) {
        user.type(*d.nedtQtdeCortar, "4");
        user.type(*d.mmJustificativa, "avaria");
        user.expectMessage(ui::MessageKind::Error, "falha injetada", ui::ModalResult::OK,
                           ui::testing::Match::Contains);
        user.click(*d.btnCortarProduto);
        // Read while the dialog is still open, so the mode is already restored by the time the
        // user has answered the error.
        EXPECT_EQ(modoReplicacao(), "0");
        user.click(*d.B_Sair);
    });
    EXPECT_EQ(coluna(1, "QUANTIDADE"), "10");
    // "<null>" shows that the cut column was never written, not even with a zero.
    EXPECT_EQ(coluna(1, "QUANTIDADE_CORTE"), "<null>");
}

// Four cuts, of which two are pending: the third was rescued in full (2 of 2) and the fourth is
// already discarded.
TEST_F(CortesProdutos, TheListFiltersSelectsTheRowsShownAndDiscards) {
    pedido(2);
    item(1, {{"QUANTIDADE_CORTE", "5"}});  // 1
    item(2, {{"QUANTIDADE_CORTE", "3"},
             {"SEQUENCIAL_PRODUTO", "1"},  // 2 other order
             {"PESO_MEDIO_ESTOQUE", "2"}});
    item(1, {{"QUANTIDADE_CORTE", "2"}, {"QUANTIDADE_RESGATADA", "2"}});  // 3 rescued
    item(1, {{"QUANTIDADE_CORTE", "4"},
             {"DATA_DESCARTE", "DATE '2024-03-01'"},  // 4 discarded
             {"USUARIO_DESCARTE", "'ANA'"}});
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        // Product 1 comes before product 3 although it was added later. Its weight is 3 units at
        // an average of 2 kg, so 6,000; the other item is listed with no weight.
        EXPECT_EQ(pendentes(l), (std::vector<std::string>{"2:1:3:6,000", "1:3:5:0,000"}));
        EXPECT_EQ(l.cxGridDescartadosDBBandedTableView1->rowCount(), 1);
        user.choose(*l.rdgTipoFiltro, "Meu Pedido");
        EXPECT_EQ(pendentes(l), (std::vector<std::string>{"1:3:5:0,000"}));
        user.choose(*l.rdgTipoFiltro, "Todos");

        // With nothing ticked the discard stops at a warning and asks for no confirmation.
        user.expectMessage(ui::MessageKind::Warning,
                           "Não há itens selecionados para realizar o descarte!");
        user.click(*l.btnDescartar);
        // Ticking all and then inverting leaves none ticked, so the next click selects row 1
        // alone. Were the inversion to fail, the discard would take the wrong rows.
        user.click(*l.btnSelecionarTodos);
        user.click(*l.btnInverterSelecao);
        marca(l, 1);
        user.expectMessage(ui::MessageKind::Confirmation,
                           "Os itens selecionados serão descartados e não aparecerão mais como "
                           "corte a ser resgatado. Confirma Operação?",
                           ui::ModalResult::Yes);
        user.click(*l.btnDescartar);
        EXPECT_EQ(pendentes(l), (std::vector<std::string>{"2:1:3:6,000"}));
        EXPECT_EQ(l.cxGridDescartadosDBBandedTableView1->rowCount(), 2);
        user.click(*l.B_Sair);
    });
    // The discard signs the chosen item with the current user and leaves the other order's cut
    // alone.
    EXPECT_EQ(coluna(1, "USUARIO_DESCARTE"), "TESTER");
    EXPECT_EQ(coluna(2, "USUARIO_DESCARTE"), "<null>");
}

// A cut of 10 is recovered in two steps, 4 and then 6, as the stock allows. What came back is
// recorded as rescued, so it is not offered a second time.
TEST_F(CortesProdutos, ARecoveryBringsBackWhatStockCoversOnce) {
    estoque(3, 4, 20);
    item(1, {{"QUANTIDADE_CORTE", "10"}, {"QUANTIDADE", "0"}});  // 1: the cut
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        marca(l, 0);
        user.click(*l.btnRecuperar);
    });
    // The stock of 4 units limits the recovery, and the same 4 go to both the item and its rescued
    // quantity.
    EXPECT_EQ(coluna(1, "QUANTIDADE"), "4");
    EXPECT_EQ(coluna(1, "QUANTIDADE_RESGATADA"), "4");
    EXPECT_EQ(modoReplicacao(), "0");
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        // 10 cut less 4 rescued leaves 6 to offer.
        EXPECT_EQ(pendentes(l), (std::vector<std::string>{"1:3:6:0,000"}));
        // Raised while the list is already open. Since all 6 come back, the recovery must go by
        // the stock at the time of the click, not at opening.
        estoque(3, 50, 200);
        user.click(*l.btnSelecionarTodos);
        user.click(*l.btnRecuperar);
    });
    EXPECT_EQ(coluna(1, "QUANTIDADE"), "10");
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        // With 10 of 10 rescued the list has nothing to show, and the recover button is disabled.
        EXPECT_TRUE(pendentes(l).empty());
        EXPECT_FALSE(l.btnRecuperar->isEnabled());
        user.click(*l.B_Sair);
    });
}

// A cut made in kilos goes to another open item of the same product and is converted to that
// item's unit.
TEST_F(CortesProdutos, RecoveredKilosGoToTheItemInItsUnit) {
    estoque(1, 100, 100);
    // The destination starts with 5. In kilos it becomes 5 + 20 = 25; in units, 20 kg at 2 kg each
    // are 10 units, so 5 + 10 = 15.
    struct Caso {
        const char* unidadeDestino;
        const char* quantidadeEsperada;
    };
    for (const Caso& c : {Caso{"'P'", "25"}, Caso{"'U'", "15"}}) {
        SCOPED_TRACE(c.unidadeDestino);
        // Each round needs the order empty, or the previous destination could receive the kilos.
        // The ids are kept in variables because they go on counting.
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO_LOTE");
        // The product's first item is being shipped (batch rows): passed over for the next one.
        item(1, {{"SEQUENCIAL_PRODUTO", "1"}, {"QUANTIDADE", "1"}});
        const int emExpedicao = ultimoItem;
        // The item's own id also serves as the batch row's id, which keeps it unique.
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
            "VALUES (" +
            std::to_string(emExpedicao) + ", " + std::to_string(emExpedicao) + ")");
        item(1, {{"SEQUENCIAL_PRODUTO", "1"},
                 {"TIPO_UNIDADE_MEDIDA", c.unidadeDestino},
                 {"QUANTIDADE", "5"}});
        const int destino = ultimoItem;
        // A weight cut of 20 kg, average 2 kg a unit.
        item(1, {{"SEQUENCIAL_PRODUTO", "1"},
                 {"TIPO_UNIDADE_MEDIDA", "'P'"},
                 {"PESO_MEDIO_ESTOQUE", "2"},
                 {"QUANTIDADE_CORTE", "20"},
                 {"QUANTIDADE", "0"}});
        abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            marca(l, 0);
            user.click(*l.btnRecuperar);
        });
        EXPECT_EQ(coluna(destino, "QUANTIDADE"), c.quantidadeEsperada);  // 5 + 20 kg or 10 units
        EXPECT_EQ(coluna(emExpedicao, "QUANTIDADE"), "1");
        // `ultimoItem` is the cut item itself. Its quantity stays 0, since the goods went to the
        // destination, but the rescue is booked on it in its own unit, 20 kg.
        EXPECT_EQ(coluna(ultimoItem, "QUANTIDADE"), "0");
        EXPECT_EQ(coluna(ultimoItem, "QUANTIDADE_RESGATADA"), "20");
    }
}

// Order 1 has no item of product 3, so there is nothing to add the goods to and the recovery has
// to create an item.
TEST_F(CortesProdutos, AnotherOrdersCutBecomesANewItemOfThisOrder) {
    estoque(3, 100, 100);
    item(1, {{"SEQUENCIAL_PRODUTO", "1"}});  // another product keeps the order's minimum value
    pedido(2);
    // Item 2 belongs to order 2. Its prices and shipping mode have values of their own, so the
    // check below can tell that they were copied from the cut.
    item(2, {{"QUANTIDADE_CORTE", "3"},
             {"QUANTIDADE", "0"},
             {"VALOR_UNITARIO", "7"},
             {"VALOR_UNITARIO_TABELA", "8"},
             {"MODO_EMBARQUE", "'R'"}});
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        marca(l, 0);
        user.click(*l.btnRecuperar);
    });
    // The parts are joined in one text: quantity 3, unit value 7, table value 8, shipping mode R
    // and unit U.
    EXPECT_EQ(valor("SELECT QUANTIDADE || '/' || VALOR_UNITARIO || '/' || VALOR_UNITARIO_TABELA || "
                    "'/' || MODO_EMBARQUE || '/' || TIPO_UNIDADE_MEDIDA FROM QUARN_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = 1 AND SEQUENCIAL_PRODUTO = 3"),
              "3/7/8/R/U");
    // The rescue is booked on the cut of order 2, not on the new item, so the same 3 units are not
    // offered again.
    EXPECT_EQ(coluna(2, "QUANTIDADE_RESGATADA"), "3");
}

// No stock is set up for the cut product. The first click on recover finds nothing ticked and
// leaves the list open; the second runs with a ticked row and closes it.
TEST_F(CortesProdutos, CutsWithoutStockOrNoneTickedChangeNothing) {
    item(1, {{"QUANTIDADE_CORTE", "3"}, {"QUANTIDADE", "0"}});
    item(1);  // the order keeps its minimum value
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        user.expectMessage(ui::MessageKind::Warning, "Não há itens selecionados para recuperar!");
        user.click(*l.btnRecuperar);
        marca(l, 0);
        user.click(*l.btnRecuperar);  // no stock: counted, nothing brought back
    });
    EXPECT_EQ(coluna(1, "QUANTIDADE"), "0");
    // Still NULL, so a recovery without stock does not even write a zero.
    EXPECT_EQ(coluna(1, "QUANTIDADE_RESGATADA"), "<null>");
}

// A recovery whose value passes the customer's credit is refused before anything is brought
// back: only the chosen cuts are left in the key table.
TEST_F(CortesProdutos, ARecoveryAboveTheCreditIsRefusedAndBringsNothingBack) {
    // The test turns on the credit block both in the order category and on the customer, with a
    // limit of 100.
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
    exec("UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 100");
    estoque(3, 4, 20);
    item(1, {{"QUANTIDADE_CORTE", "10"}, {"QUANTIDADE", "0"}});  // 4 covered at 50: 200
    item(1, {{"SEQUENCIAL_PRODUTO", "1"}});  // another product keeps the order's minimum value
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        marca(l, 0);
        user.expectMessage(ui::MessageKind::Warning,
                           "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        user.click(*l.btnRecuperar);
        // Nothing pending means the credit warning has already been shown by this point, so the
        // rows read next are those after the refusal.
        EXPECT_EQ(user.pending(), 0u);
        // All 10 units are still on offer, and the list stays open after the refusal, so the
        // script has to close it.
        EXPECT_EQ(pendentes(l), (std::vector<std::string>{"1:3:10:0,000"}));
        user.click(*l.B_Sair);
    });
    EXPECT_EQ(coluna(1, "QUANTIDADE"), "0");
    EXPECT_EQ(coluna(1, "QUANTIDADE_RESGATADA"), "<null>");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO"), "2") << "no new item";
    // One row under key 19, holding number 1, the id of the ticked cut.
    EXPECT_EQ(
        valor("SELECT COUNT(*) || ':' || MAX(NUMERO) FROM QUARN.CLAUSULA_IN WHERE CHAVE = 19"),
        "1:1");
    EXPECT_EQ(modoReplicacao(), "0");
}

// A cut made after part of an earlier one was recovered adds to the cut and keeps the rescue:
// the list then offers the cut less what came back, and the goods never exceed the original.
TEST_F(CortesProdutos, ANewCutAfterAPartialRecoveryOffersOnlyWhatIsStillMissing) {
    // Trace as left/cut/rescued: 10/0/0, a cut of 6 gives 4/6/0, a recovery of 2 gives 6/6/2, a
    // cut of 3 gives 3/9/2, and the last recovery gives 10/9/9.
    item(1, {{"QUANTIDADE_ORIGINAL", "10"}, {"QUANTIDADE", "10"}});
    auto corta = [&](const char* quantidade) {
        cortaItem(1, [&](TF_DigitacaoPedidoCorteProduto& d) {
            user.type(*d.nedtQtdeCortar, quantidade);
            user.type(*d.mmJustificativa, "avaria");
            user.click(*d.btnCortarProduto);
        });
    };
    corta("6");
    // Set after the first cut and before the list opens: 2 units in stock, so 2 of the 6 cut come
    // back.
    estoque(3, 2, 10);
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        marca(l, 0);
        user.click(*l.btnRecuperar);
    });
    EXPECT_EQ(coluna(1, "QUANTIDADE") + "/" + coluna(1, "QUANTIDADE_RESGATADA"), "6/2");
    corta("3");
    // The new cut is added to the old one, 6 + 3 = 9, and the 2 rescued stay as they were.
    EXPECT_EQ(coluna(1, "QUANTIDADE") + "/" + coluna(1, "QUANTIDADE_CORTE") + "/" +
                  coluna(1, "QUANTIDADE_RESGATADA"),
              "3/9/2");
    estoque(3, 100, 500);
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        // 9 cut less 2 rescued are 7. Offering all 9 would bring the item to 12, above the
        // original 10.
        EXPECT_EQ(pendentes(l), (std::vector<std::string>{"1:3:7:0,000"}));
        marca(l, 0);
        user.click(*l.btnRecuperar);
    });
    EXPECT_EQ(coluna(1, "QUANTIDADE") + "/" + coluna(1, "QUANTIDADE_RESGATADA"), "10/9");
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        EXPECT_TRUE(pendentes(l).empty());
        user.click(*l.B_Sair);
    });
}

// Cuts are listed by the product code's number; a code that is not a number is listed after
// the numbered ones, in both lists, and never stops them from opening.
TEST_F(CortesProdutos, ProductCodesThatAreNotNumbersAreListedAfterTheNumbered) {
    // Replaces the codes given in SetUp. 9 and 10 are chosen because as text "10" would come
    // before "9", so the expected order holds for a comparison by number alone.
    exec("UPDATE QUARN_VEN.PRODUTO SET CODIGO_PRODUTO = 'ALC' WHERE SEQUENCIAL_PRODUTO = 2");
    exec("UPDATE QUARN_VEN.PRODUTO SET CODIGO_PRODUTO = '9' WHERE SEQUENCIAL_PRODUTO = 1");
    exec("UPDATE QUARN_VEN.PRODUTO SET CODIGO_PRODUTO = '10' WHERE SEQUENCIAL_PRODUTO = 3");
    // Added in the order ALC, 10, 9, the reverse of what the list must show.
    item(1, {{"SEQUENCIAL_PRODUTO", "2"}, {"QUANTIDADE_CORTE", "2"}, {"QUANTIDADE", "0"}});
    item(1, {{"SEQUENCIAL_PRODUTO", "3"}, {"QUANTIDADE_CORTE", "3"}, {"QUANTIDADE", "0"}});
    item(1, {{"SEQUENCIAL_PRODUTO", "1"}, {"QUANTIDADE_CORTE", "1"}, {"QUANTIDADE", "0"}});
    item(1);  // the order keeps its minimum value
    // Discards the one item of product 2 that exists so far. The next one is added after this
    // update so that it stays pending, which puts the code ALC in both lists.
    exec(
        "UPDATE QUARN_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = 'TESTER' "
        "WHERE SEQUENCIAL_PRODUTO = 2");
    item(1, {{"SEQUENCIAL_PRODUTO", "2"}, {"QUANTIDADE_CORTE", "4"}, {"QUANTIDADE", "0"}});
    abreLista([&](TF_DigitacaoPedidoListaCortesProdutos& l) {
        EXPECT_EQ(pendentes(l),
                  (std::vector<std::string>{"1:9:1:0,000", "1:10:3:0,000", "1:ALC:4:0,000"}));
        auto& d = *l.cxGridDescartadosDBBandedTableView1;
        ASSERT_EQ(d.rowCount(), 1);
        EXPECT_EQ(d.displayText(0, *d.columnByFieldName("CODIGO_PRODUTO")), "ALC");
        user.click(*l.B_Sair);
    });
}

}  // namespace
