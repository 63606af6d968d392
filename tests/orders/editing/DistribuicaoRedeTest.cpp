// The store-chain distribution as the clerk uses it on the order form: the check box and its
// tab, "Destinos" and the store picker (blocked and 51st stores refused), the quantities typed
// per store with their limit, unticking and re-ticking stores, and what the database holds.
#include <gtest/gtest.h>

#include <cstdio>

#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutos.h"
#include "orders/editing/rede/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas;
using ui::MessageKind;
using ui::ModalResult;

// The forms' messages word for word, since an expected message is matched against the text shown.
// The total message serves both the check in the cell editor and the one on posting a row.
constexpr const char* kTotalExcedido =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade "
    "do pedido. Por favor verifique.";
constexpr const char* kBloqueado = "ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.";
constexpr const char* kCinquenta =
    "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.";

// The tests drive the real form by clicks and typed text, then read the distribution table with
// SQL once the form has closed. An item has one row there, with numbered pairs of store and
// quantity columns, and a store keeps its number over all items of the order. So the helpers speak
// of a store column by its number, never by its place on the screen.
class DistribuicaoRede : public OrderFormTest {
  protected:
    // The base set-up runs first, because the inserts here need its database and its customers.
    // Order 1 starts open, with the distribution flag on and two items that have no distribution
    // rows yet.
    void SetUp() override {
        OrderFormTest::SetUp();
        // Customers 101 and 102 are of one chain; three more stores join it, 103 blocked.
        loja(103, "Rede Loja Centro", "Loja Centro Sul");
        // 104 gets a block and a later unblock below, while 105 gets no block history at all; the
        // picker has to list both as unblocked.
        loja(104, "Rede Loja Lagoa", "Loja da Lagoa");
        loja(105, "Rede Loja Norte", "Loja Norte");
        exec(
            "INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
            "CODIGO_CLIENTE) VALUES (1, DATE '2024-01-10', 'B', 103)");
        // A later unblock of 104 decides over its earlier block.
        exec(
            "INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
            "CODIGO_CLIENTE) VALUES (2, DATE '2024-01-10', 'B', 104)");
        exec(
            "INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, "
            "CODIGO_CLIENTE) VALUES (3, DATE '2024-02-01', 'D', 104)");
        pedido(1, {{"FECHADO", "0"}, {"DISTRIBUICAO_REDE", "1"}});
        item(1);                           // item 1: 10 units
        // 0.3 is chosen for its rounding: 0.1 + 0.2 in doubles gives 0.30000000000000004, which a
        // plain comparison would find greater than 0.3.
        item(1, {{"QUANTIDADE", "0.3"}});  // item 2: 0.3
    }

    // Sharing the CGC_MATRIZ value is what puts a store in the chain of customer 101; a test takes
    // 101 out of it by setting that column to null. Both names go into the SQL between quotes as
    // they are, so they must not contain an apostrophe.
    void loja(int codigo, const std::string& razao, const std::string& fantasia) {
        exec(
            "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, "
            "NOME_FANTAZIA, CGC, CGC_MATRIZ, TIPO_PESSOA, UF) VALUES (" +
            std::to_string(codigo) + ", 1, '" + razao + "', '" + fantasia + "', '" +
            std::to_string(codigo) + "', '12345678000190', 'J', 'SC')");
    }

    // The first column of the first row as text. A missing row and a null value give different
    // marks, so a failed expectation tells which of the two it met.
    std::string valor(const std::string& sql) {
        auto r = conn().execute(sql);
        if (r.rows.empty()) return "<none>";
        return r.rows[0][0].isNull() ? "<null>" : r.rows[0][0].asText();
    }
    // Store column n of item `item`'s distribution row: "store:quantity", "-" for null.
    std::string coluna(int item, int n) {
        // The number picks the matching pair of columns: n = 2 reads CODIGO_CLIENTE_2 and
        // QUANTIDADE_2.
        const std::string c = std::to_string(n);
        auto r = conn().execute("SELECT CODIGO_CLIENTE_" + c + ", QUANTIDADE_" + c +
                                " FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                                "SEQUENCIAL_ITEM_PEDIDO = " +
                                std::to_string(item));
        if (r.rows.empty()) return "<none>";
        auto texto = [](const erpdb::Value& v) {
            if (v.isNull()) return std::string("-");
            // %g drops trailing zeros, so a quantity of 6 reads "6" and one of 0.1 reads "0.1",
            // whatever scale the column has.
            char b[32];
            std::snprintf(b, sizeof b, "%g", v.asDouble());
            return std::string(b);
        };
        return texto(r.rows[0][0]) + ":" + texto(r.rows[0][1]);
    }
    std::string linhas() {
        return valor("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE");
    }

    // The tests that work on the grid call this first, before they open the picker or type into a
    // cell.
    void abaDistribuicao(TF_DigitacaoPedidoDetalhe& f) {
        user.act(f.PageControl1, [&] { f.PageControl1->setActivePage(f.tabDistribuicaoRede); });
    }

    // Opens "Destinos", turns over the tick of each store of `lojas` (expecting the messages
    // queued before), and confirms.
    void escolhe(TF_DigitacaoPedidoDetalhe& f, const std::vector<int>& lojas,
                 std::function<void(TF_DigitacaoPedidoDetalhesRedeLojas&)> antes = {}) {
        // The picker is modal, so what is to be done in it must be queued before the click that
        // opens it.
        user.expectModal<TF_DigitacaoPedidoDetalhesRedeLojas>(
            "F_DigitacaoPedidoDetalhesRedeLojas", [&](TF_DigitacaoPedidoDetalhesRedeLojas& p) {
                // Runs while the picker is still untouched: the place to check its first listing
                // and to queue the messages that the ticks below will raise.
                if (antes) antes(p);
                // A click reverses the tick, so a store chosen in an earlier call is taken out by
                // naming it again: {102, 101, 104} and then {101} leaves 102 and 104. The clicks
                // follow the order of the list, which matters when one of them is to be refused.
                for (int l : lojas) marca(p, l);
                user.click(*p.B_Adicionar);
            });
        user.click(*f.btnDestinos);
    }
    // The row is looked up by store code because its position changes: ticked stores are listed
    // first when the picker opens again.
    void marca(TF_DigitacaoPedidoDetalhesRedeLojas& p, int loja) {
        auto& v = *p.cxGridRedesLojasDBTV;
        auto& codigo = *v.columnByFieldName("CODIGO_CLIENTE");
        for (int linha = 0; linha < v.rowCount(); ++linha) {
            if (v.value(linha, codigo).toText() == std::to_string(loja)) {
                user.clickCell(v, linha, *v.columnByFieldName("SELECIONADO"));
                return;
            }
        }
        // This failure does not stop the test, so the picker is still confirmed and closed and no
        // modal form is left open.
        ADD_FAILURE() << "the picker lists no store " << loja;
    }
    // The picker's rows as "code:tick:situation".
    static std::vector<std::string> lojasListadas(TF_DigitacaoPedidoDetalhesRedeLojas& p) {
        // Rows keep the order of the picker, so a comparison with the result also checks the
        // sorting. A blocked store without a tick reads "103:0:Bloqueado".
        auto& v = *p.cxGridRedesLojasDBTV;
        std::vector<std::string> r;
        for (int i = 0; i < v.rowCount(); ++i)
            r.push_back(v.displayText(i, *v.columnByFieldName("CODIGO_CLIENTE")) + ":" +
                        v.displayText(i, *v.columnByFieldName("SELECIONADO")) + ":" +
                        v.displayText(i, *v.columnByFieldName("DESCRICAO_SIT_CLIENTE")));
        return r;
    }
    // The captions of the grid's shown store columns.
    static std::vector<std::string> colunasMostradas(TF_DigitacaoPedidoDetalhe& f) {
        auto& v = *f.cxGridDistribuicaoRedeDBBTV;
        std::vector<std::string> r;
        // The walk goes by column number and leaves out hidden columns, so stores in columns 1 and
        // 3 give two entries with no gap.
        for (int n = 1; n <= 50; ++n) {
            auto& c = *v.columnByFieldName("QUANTIDADE_" + std::to_string(n));
            // A caption is the store code, a carriage return and the trade name cut to 11
            // characters: "Loja da Lagoa" gives "Loja da Lag", while "Loja Norte" stays whole.
            if (v.isColumnShown(c)) r.push_back(c.caption());
        }
        return r;
    }
    // n is the store's column number in the table. With column 2 hidden, the store in column 3 is
    // still reached with 3, although it is shown second.
    ui::GridColumn& quantidade(TF_DigitacaoPedidoDetalhe& f, int n) {
        return *f.cxGridDistribuicaoRedeDBBTV->columnByFieldName("QUANTIDADE_" + std::to_string(n));
    }
};

TEST_F(DistribuicaoRede, TheBoxShowsTheTabAndSetsTheFlagOnlyWhileTheHeaderIsEdited) {
    // The set-up stores the flag as 1; the test needs it off to see the first tick turn it on.
    exec("UPDATE QUARN_VEN.PEDIDO SET DISTRIBUICAO_REDE = 0");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.chkDistribuicaoRede->isEnabled());
        EXPECT_FALSE(f.chkDistribuicaoRede->isChecked());
        EXPECT_FALSE(f.tabDistribuicaoRede->tabVisible());
        user.click(*f.chkDistribuicaoRede);
        EXPECT_TRUE(f.tabDistribuicaoRede->tabVisible());
        EXPECT_EQ(f.Q_ItemDistribuicaoRede.recordCount(), 2) << "every item, none with a row yet";
        // The flag is read from the order list's own table: the form's click changes that record,
        // before anything is saved.
        EXPECT_EQ(lista->MainTable.fieldByName("DISTRIBUICAO_REDE").asString(), "1");
        user.click(*f.chkDistribuicaoRede);
        EXPECT_FALSE(f.tabDistribuicaoRede->tabVisible());
        EXPECT_FALSE(f.Q_ItemDistribuicaoRede.isActive());
        EXPECT_EQ(lista->MainTable.fieldByName("DISTRIBUICAO_REDE").asString(), "0");
        // The third click leaves the box ticked, so the saved value differs from the 0 the order
        // was opened with and shows that the save wrote it.
        user.click(*f.chkDistribuicaoRede);
        // Saving an open order asks whether to close it as well; No stores the header and leaves
        // the order open.
        user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", ModalResult::No);
        user.click(*f.B_Grava);
    });
    EXPECT_EQ(valor("SELECT DISTRIBUICAO_REDE FROM QUARN_VEN.PEDIDO"), "1");
}

// The customer left the chain while the order was open: the credit figures read again after the
// cut list untick the box through its click, so the order leaves the distribution.
TEST_F(DistribuicaoRede, ACustomerThatLeftTheChainUnticksTheBoxThroughItsClick) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    exec("UPDATE QUARN_VEN.PRODUTO SET CODIGO_PRODUTO = SEQUENCIAL_PRODUTO");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.chkDistribuicaoRede->isChecked());
        EXPECT_TRUE(f.tabDistribuicaoRede->tabVisible());
        // Changed in the database while the form is open, so the form still shows the chain until
        // it reads the customer again.
        exec("UPDATE QUARN_FIN.CLIENTE SET CGC_MATRIZ = NULL WHERE CODIGO_CLIENTE = 101");
        // The cut list is closed at once. Coming back from it is enough to make the form read the
        // credit figures again.
        user.expectModal<
            U_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos>(
            "F_DigitacaoPedidoListaCortesProdutos", [&](auto& l) { user.click(*l.B_Sair); });
        user.click(*f.btnListaCortesProdutos);
        EXPECT_FALSE(f.chkDistribuicaoRede->isChecked());
        EXPECT_FALSE(f.chkDistribuicaoRede->isEnabled());
        EXPECT_FALSE(f.tabDistribuicaoRede->tabVisible());
        EXPECT_FALSE(f.Q_ItemDistribuicaoRede.isActive());
        EXPECT_EQ(lista->MainTable.fieldByName("DISTRIBUICAO_REDE").asString(), "0");
        // The untick changed the header's flag, so leaving asks about unsaved data, which it does
        // not do in the tests that only change stores and quantities.
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::No);
        user.click(*f.B_Sair);
    });
}

TEST_F(DistribuicaoRede, ThePickerRefusesBlockedStoresAndPlacesTheChosenOnesInColumns) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        EXPECT_TRUE(colunasMostradas(f).empty());
        EXPECT_FALSE(f.cxGridDistribuicaoRedeDBBTV->band(1).visible) << "no store yet";
        // 103 comes first in the list, so its click meets the message queued below; the three
        // clicks after it raise none.
        escolhe(f, {103, 102, 101, 104}, [&](TF_DigitacaoPedidoDetalhesRedeLojas& p) {
            user.expectMessage(MessageKind::Error, kBloqueado);
            EXPECT_EQ(p.caption(), "Redes Lojas");
            EXPECT_EQ(lojasListadas(p),
                      (std::vector<std::string>{"102:0:Desbloqueado", "101:0:Desbloqueado",
                                                "103:0:Bloqueado", "104:0:Desbloqueado",
                                                "105:0:Desbloqueado"}));
            auto& v = *p.cxGridRedesLojasDBTV;
            // Row 2 is store 103, the blocked one.
            EXPECT_EQ(v.contentStyle(2, v.column(3)).fontColor, ui::colors::Red);
        });
        // In the picker's order: 103 refused, then 102, 101, 104.
        EXPECT_EQ(
            colunasMostradas(f),
            (std::vector<std::string>{"102\rCasa de Car", "101\rBom Preço", "104\rLoja da Lag"}));
        // The band of store columns stays hidden while the order has no store and appears with the
        // first ones chosen.
        EXPECT_TRUE(f.cxGridDistribuicaoRedeDBBTV->band(1).visible);
        EXPECT_EQ(f.cxGridDistribuicaoRedeDBBTV->band(1).width, 240);
        EXPECT_FALSE(f.cxGridDistribuicaoRedeDBBTV->columnAutoWidth());
        user.click(*f.B_Sair);
    });
    // Confirming writes the stores to the rows of both items, in the same columns and with null
    // quantities. The refused store takes no column, so 104 has the third and the fourth is free.
    for (int item : {1, 2}) {
        EXPECT_EQ(coluna(item, 1), "102:-");
        EXPECT_EQ(coluna(item, 2), "101:-");
        EXPECT_EQ(coluna(item, 3), "104:-");
        EXPECT_EQ(coluna(item, 4), "-:-");
    }
}

TEST_F(DistribuicaoRede, QuantitiesTypedPerStoreStayWithinTheItemAndAreWrittenAtOnce) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        escolhe(f, {102, 101});
        auto& v = *f.cxGridDistribuicaoRedeDBBTV;
        // The line break is the Enter key, which ends the edit and makes the editor check the
        // value.
        user.typeIntoCell(v, 0, quantidade(f, 1), "6\n");
        // 6 + 4 = 10 is exactly the item's quantity, and the limit itself is allowed.
        user.typeIntoCell(v, 0, quantidade(f, 2), "4\n");
        EXPECT_EQ(v.displayText(0, *v.columnByFieldName("TOTAL_DISTRIBUIDO")), "10,000");
        user.expectMessage(MessageKind::Error, kTotalExcedido);
        // The typed value replaces the 4 of this cell in the sum: 6 + 4.001 = 10.001 is over 10 by
        // the smallest step that three decimals allow.
        user.typeIntoCell(v, 0, quantidade(f, 2), "4,001\n");
        EXPECT_EQ(user.pending(), 0u);
        // A refused value leaves the editor open, so the edit has to be dropped before another
        // cell is used. The cell goes back to 4, as the stored row shows at the end.
        user.act(v.grid(), [&] { v.cancelEdit(); });
        // 0.1 + 0.2 fits in 0.3 at the editors' 3 decimals.
        user.typeIntoCell(v, 1, quantidade(f, 1), "0,1\n");
        user.typeIntoCell(v, 1, quantidade(f, 2), "0,2\n");
        // The first argument stands in for the stored 0.2 of column 2, so the total of item 2 is
        // 0.1 + 0.
        EXPECT_DOUBLE_EQ(f.calculaTotalDistribuido(data::Variant(""), 2), 0.1)
            << "an empty text counts as 0";
        user.click(*f.B_Sair);
    });
    // The form was left without its save button, so these values can only come from the cells
    // being written as they were typed.
    EXPECT_EQ(coluna(1, 1), "102:6");
    EXPECT_EQ(coluna(1, 2), "101:4");
    EXPECT_EQ(coluna(2, 1), "102:0.1");
    EXPECT_EQ(coluna(2, 2), "101:0.2");
}

TEST_F(DistribuicaoRede, AnUntickedStoresQuantitiesCountUntilANewStoreTakesItsColumn) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        escolhe(f, {102, 101, 104});
        auto& v = *f.cxGridDistribuicaoRedeDBBTV;
        user.typeIntoCell(v, 0, quantidade(f, 1), "3\n");
        user.typeIntoCell(v, 0, quantidade(f, 2), "5\n");
        // 101 holds column 2 with 5 units; the untick hides that column but leaves its quantity in
        // the total, 3 + 5 = 8.
        escolhe(f, {101});
        EXPECT_EQ(colunasMostradas(f),
                  (std::vector<std::string>{"102\rCasa de Car", "104\rLoja da Lag"}));
        EXPECT_EQ(v.displayText(0, *v.columnByFieldName("TOTAL_DISTRIBUIDO")), "8,000");
        user.expectMessage(MessageKind::Error, kTotalExcedido);
        user.typeIntoCell(v, 0, quantidade(f, 3), "2,5\n");  // 3 + 5 (unticked) + 2.5 > 10
        EXPECT_EQ(user.pending(), 0u);
        user.act(v.grid(), [&] { v.cancelEdit(); });
        // A store ticked after the untick takes the freed column 2, with empty cells.
        escolhe(f, {105}, [&](TF_DigitacaoPedidoDetalhesRedeLojas& p) {
            EXPECT_EQ(lojasListadas(p).front(), "102:1:Desbloqueado") << "by column first";
        });
        EXPECT_EQ(
            colunasMostradas(f),
            (std::vector<std::string>{"102\rCasa de Car", "105\rLoja Norte", "104\rLoja da Lag"}));
        // With 105 in column 2 the 5 units of 101 are gone, and the 3 of store 102 are what is
        // left.
        EXPECT_EQ(v.displayText(0, *v.columnByFieldName("TOTAL_DISTRIBUIDO")), "3,000");
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(1, 1), "102:3");
    EXPECT_EQ(coluna(1, 2), "105:-");
    EXPECT_EQ(coluna(2, 2), "105:-");
    // The refused 2.5 was not stored.
    EXPECT_EQ(coluna(1, 3), "104:-");
}

TEST_F(DistribuicaoRede, ConfirmingWithNoStoreTickedDeletesEveryRow) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        escolhe(f, {102});
        user.typeIntoCell(*f.cxGridDistribuicaoRedeDBBTV, 0, quantidade(f, 1), "2\n");
        // One row per item, including the item for which nothing was typed.
        EXPECT_EQ(linhas(), "2");
        // 102 is the only store ticked, so this second click on it confirms the picker with none.
        escolhe(f, {102});
        // The grid builds its rows again, without stores.
        EXPECT_TRUE(colunasMostradas(f).empty());
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(1, 1), "-:-") << "the typed quantity went with the rows";
}

TEST_F(DistribuicaoRede, FiftyStoresAreTheMostAndAnUntickMakesRoomForAnother) {
    // 49 branches, 1001 to 1049, and customer 101 fill the 50 columns exactly.
    for (int l = 1; l <= 49; ++l) loja(1000 + l, "Filial " + std::to_string(1000 + l), "F");
    std::string colunas = "ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO";
    std::string valores;
    for (int n = 1; n <= 50; ++n) {
        colunas += ", CODIGO_CLIENTE_" + std::to_string(n);
        // Column n holds store 1000 + n, except the last, which holds 101; store 1007 is therefore
        // in column 7.
        valores += ", " + std::to_string(n == 50 ? 101 : 1000 + n);
    }
    for (int item : {1, 2})
        exec("INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (" + colunas + ") VALUES (" +
             std::to_string(item) + ", 1, " + std::to_string(item) + valores + ")");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        EXPECT_EQ(colunasMostradas(f).size(), 50u);
        // 104 refused; 1007 leaves column 7, which 105 takes.
        escolhe(f, {104, 1007, 105}, [&](TF_DigitacaoPedidoDetalhesRedeLojas&) {
            user.expectMessage(MessageKind::Error, kCinquenta);
        });
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(1, 7), "105:-");
    EXPECT_EQ(coluna(2, 7), "105:-");
    // The first and last columns are unchanged in both rows, so the exchange touched just the
    // freed column.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                    "CODIGO_CLIENTE_1 = 1001 AND CODIGO_CLIENTE_50 = 101"),
              "2");
}

TEST_F(DistribuicaoRede, ALaterItemGetsTheStoresButNotOnACancelledOrder) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        escolhe(f, {102, 101});
        user.click(*f.B_Sair);
    });
    item(1);  // item 3, added after the stores were chosen
    item(1);  // item 4, of the cancelled order below
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET SEQUENCIAL_PEDIDO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 4");
    // Gives the cancelled order a store to copy, on a row of another item. Without it, item 4
    // would stay empty simply because the order had no stores.
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1) VALUES (90, 2, 90, 102)");
    // Field values go into the SQL as written, so a text such as 'C' carries its own quotes.
    pedido(2, {{"FECHADO", "0"}, {"DISTRIBUICAO_REDE", "1"}, {"SITUACAO", "'C'"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        // Items 1, 2 and 3; item 4 now belongs to order 2.
        EXPECT_EQ(f.cxGridDistribuicaoRedeDBBTV->rowCount(), 3);
        user.click(*f.B_Sair);
    });
    // Nothing was picked on this visit: the new item takes over the order's stores, in the columns
    // they have on the other items and without quantities.
    EXPECT_EQ(coluna(3, 1), "102:-");
    EXPECT_EQ(coluna(3, 2), "101:-");
    abrePedido("2", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(4, 1), "-:-") << "created, not filled";
}

TEST_F(DistribuicaoRede, APostPastTheItemsQuantityIsRefused) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        escolhe(f, {102});
        // 7 of 10 units pass the editor's check and are stored.
        user.typeIntoCell(*f.cxGridDistribuicaoRedeDBBTV, 0, quantidade(f, 1), "7\n");
        // A change the editor did not check (the item's quantity lowered meanwhile).
        f.Q_ItemDistribuicaoRede.first();  // Enter took the grid to the next item
        f.Q_ItemDistribuicaoRede.edit();
        // Set directly on the dataset, so the cell editor does not check it: the 7 units already
        // distributed are now more than the item's 6.
        f.Q_ItemDistribuicaoRede.fieldByName("QUANTIDADE").setAsFloat(6);
        user.expectMessage(MessageKind::Error, kTotalExcedido);
        // Leaving the grid posts the pending row, and the post makes the total check again.
        user.act(f.cxGridDistribuicaoRede, [&] { f.cxGridDistribuicaoRede->doExit(); });
        // The refused row is not posted and stays in edit. It is cancelled next, so that the form
        // can be left with nothing pending.
        EXPECT_EQ(f.Q_ItemDistribuicaoRede.state(), data::DatasetState::Edit);
        f.Q_ItemDistribuicaoRede.cancel();
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(coluna(1, 1), "102:7");
}

}  // namespace

namespace {

// The quantities typed per store make one order per store when the approved order closes; the
// closed order's store cells are read-only.
TEST_F(DistribuicaoRede, ClosingMakesOneOrderPerStoreWithItsColumnsQuantities) {
    // The test needs an approved order, because closing one is what splits it among the stores.
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 1");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        abaDistribuicao(f);
        escolhe(f, {102, 101});
        EXPECT_FALSE(quantidade(f, 1).isReadOnly());
        auto& v = *f.cxGridDistribuicaoRedeDBBTV;
        user.typeIntoCell(v, 0, quantidade(f, 1), "4\n");
        user.typeIntoCell(v, 0, quantidade(f, 2), "6\n");
        user.expectMessage(
            MessageKind::Information,
            "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.");
        user.click(*f.B_FecharPedido);
    });
    // The orders made by the closing point back to order 1 as their origin. Summing their items
    // per customer gives what each store received.
    auto gerados = conn().execute(
        "SELECT P.CODIGO_CLIENTE, SUM(I.QUANTIDADE) FROM QUARN_VEN.PEDIDO P JOIN "
        "QUARN_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE "
        "P.SEQUENCIAL_PEDIDO_ORIGEM = 1 GROUP BY P.CODIGO_CLIENTE ORDER BY 1");
    // Stops the test on a wrong count, since the next lines read both rows by index.
    ASSERT_EQ(gerados.rows.size(), 2u);
    // The rows are sorted by customer, so 101 comes first although it has column 2. Item 2 had no
    // quantities typed and adds nothing to the sums.
    EXPECT_EQ(gerados.rows[0][0].asText() + " " + gerados.rows[0][1].asText(), "101 6");
    EXPECT_EQ(gerados.rows[1][0].asText() + " " + gerados.rows[1][1].asText(), "102 4");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.tabDistribuicaoRede->tabVisible());
        abaDistribuicao(f);
        EXPECT_EQ(colunasMostradas(f).size(), 2u);
        // The same cell accepted typing before the closing; afterwards the tab and its two stores
        // are still shown, but for reading.
        EXPECT_TRUE(quantidade(f, 1).isReadOnly());
        user.click(*f.B_Sair);
    });
}

}  // namespace
