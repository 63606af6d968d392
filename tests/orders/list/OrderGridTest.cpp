// The order list's grid as a user sees it: captions, formats, colours, footers, the item level,
// the marks of "Imprime" and the buttons that follow the focused order.
#include <gtest/gtest.h>

#include <algorithm>

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using ui::MessageKind;

// Drives the order list through a simulated user and checks what the grid displays against orders
// written straight into the test database. Each test changes rows by SQL first and then calls
// abre(), so the list's queries read the changed data; later changes need a new search or a move
// of the focus to be seen. The fixture's helpers address an order by its key and look its row up
// anew on each use, because filters and searches change row positions. Expected texts use
// Brazilian formats, and colours are packed with red in the lowest byte: rgb(30, 144, 255) gives
// 0xFF901E.
constexpr ui::Color rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

class OrderGrid : public ListCommandsTest {
  protected:
    ui::BandedGridTableView& view() { return *lista->view_Pedido; }
    // Returns the first row of the order, which matters when a join lists it twice. A missing
    // order is a non-fatal failure, so the caller goes on with row -1.
    int linhaDo(int seq) {
        for (int r = 0; r < view().rowCount(); ++r)
            if (lista->PedidoDaLinha(r) == seq) return r;
        ADD_FAILURE() << "order " << seq << " not shown";
        return -1;
    }
    std::string texto(int seq, const char* campo) {
        return view().displayText(linhaDo(seq), coluna(campo));
    }
    // Gives one entry for each marked row, not for each order: an order shown on two rows appears
    // twice. Sorting makes the result independent of the grid's row order, and rows hidden by a
    // filter are not looked at.
    std::vector<int> marcados() {
        std::vector<int> r;
        for (int linha = 0; linha < view().rowCount(); ++linha)
            if (view().isCellChecked(linha, *lista->view_PedidoSELECIONA))
                r.push_back(static_cast<int>(lista->PedidoDaLinha(linha)));
        std::sort(r.begin(), r.end());
        return r;
    }
    // A click toggles the mark, so the same call both sets and clears it. For an order on two rows
    // only the first one is clicked.
    void clicaMarca(int seq) {
        user.act(lista->grd_Pedido,
                 [&] { view().cellClick(linhaDo(seq), *lista->view_PedidoSELECIONA); });
    }
};

TEST_F(OrderGrid, BandsColumnsFormatsAndFooters) {
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET DATA_ENTREGA = DATE '2024-03-20' WHERE SEQUENCIAL_PEDIDO = 1");
    // With unit 'P' the quantity already is the weight, so the 5 kg of a box must not be
    // multiplied in.
    item(1, {{"QUANTIDADE", "1234.5"}, {"TIPO_UNIDADE_MEDIDA", "'P'"}});
    abre();
    EXPECT_EQ(view().band(1).caption, "Pedido");
    EXPECT_EQ(view().band(2).caption, "Condições Comerciais");
    EXPECT_EQ(coluna("CODIGO_EMPRESA").caption(), "Emp.");
    EXPECT_EQ(coluna("NUMERO_PEDIDO").caption(), "Nº Pedido");
    EXPECT_FALSE(coluna("SEQUENCIAL_PEDIDO").isVisible());
    EXPECT_EQ(lista->view_PedidoSELECIONA->caption(), "Imprime");
    EXPECT_EQ(texto(1, "DATA_ENTREGA"), "20/03/2024");
    // Order 1: 10 boxes of 5 kg and 1.234,5 kg; value 10 x 50 + 1.234,5 x 50.
    EXPECT_EQ(texto(1, "PESO"), "1.284,500");
    EXPECT_EQ(texto(1, "VALOR_TOTAL_GRID"), "62.225,00");
    EXPECT_EQ(view().footerText(coluna("CODIGO_EMPRESA")), "Quantidade->");
    EXPECT_EQ(view().footerText(coluna("NUMERO_PEDIDO")), "4 Pedidos");
    // The other three orders keep their default item of 50 kg and 500,00: 1.284,5 + 3 x 50 =
    // 1.434,5 here, and 62.225 + 3 x 500 = 63.725 in the value's footer.
    EXPECT_EQ(view().footerText(coluna("PESO")), "1.434,500");
    EXPECT_EQ(view().footerText(coluna("VALOR_TOTAL_GRID")), "63.725,00");
    EXPECT_EQ(view().footerText(coluna("TOTAL_DESCONTOS")), "0,00");

    // Items go before orders so that no item is left pointing at a deleted order. The search that
    // follows finds nothing: the count's footer is then blank, not "0 Pedidos", and the item query
    // is closed.
    exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
    exec("DELETE FROM QUARN_VEN.PEDIDO");
    user.click(*lista->B_Localiza);
    EXPECT_EQ(view().footerText(coluna("NUMERO_PEDIDO")), "");
    EXPECT_FALSE(lista->Q_ItemPedido.isActive());
}

TEST_F(OrderGrid, EachSituationTakesTheColourOfItsBox) {
    // An order that is not closed shows as "Incompleto" although its SITUACAO is still the default
    // 'E'.
    exec("UPDATE QUARN_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 2");
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 3");
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'R' WHERE SEQUENCIAL_PEDIDO = 4");
    abre();
    view().setFocusedRowIndex(linhaDo(4));  // the focused order: white on navy
    const ui::CellStyle focado = view().contentStyle(linhaDo(4), coluna("NUMERO_PEDIDO"));
    EXPECT_EQ(focado.fontColor, ui::colors::White);
    EXPECT_EQ(focado.color, rgb(10, 36, 106));
    // The focused row's own style hides the situation's colour, so the focus is parked on order 3
    // while orders 1, 2 and 4 are checked, and moved to order 4 before order 3's blue is read.
    view().setFocusedRowIndex(linhaDo(3));
    struct Case {
        int seq;
        const char* situacao;
        ui::Color cor;
    } cases[] = {
        {1, "Pendente", rgb(30, 144, 255)},
        {2, "Incompleto", rgb(255, 0, 0)},
        {4, "Reprovado", rgb(255, 111, 40)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texto(c.seq, "SITUACAO_PED"), c.situacao);
        const int linha = linhaDo(c.seq);
        const ui::CellStyle estilo = view().contentStyle(linha, coluna("CLIENTE_UF"));
        EXPECT_EQ(estilo.fontColor, c.cor) << c.situacao;
        // Odd rows on light grey, even rows on the default background.
        EXPECT_EQ(estilo.color,
                  linha % 2 == 1 ? std::optional<ui::Color>(rgb(244, 244, 244)) : std::nullopt)
            << c.situacao;
    }
    view().setFocusedRowIndex(linhaDo(4));
    EXPECT_EQ(view().contentStyle(linhaDo(3), coluna("CLIENTE_UF")).fontColor, rgb(0, 0, 255));
    // The font colour follows the text shown in SITUACAO_PED and not the order's row in the
    // database. A text without a colour of its own leaves the font colour unset.
    view().setCellText(linhaDo(1), coluna("SITUACAO_PED"), "Outro");
    EXPECT_FALSE(view().contentStyle(linhaDo(1), coluna("NUMERO_PEDIDO")).fontColor.has_value());
}

TEST_F(OrderGrid, TheItemLevelShowsEachOrdersItems) {
    exec(
        "UPDATE QUARN_VEN.PRODUTO SET PESO_BRUTO = 6, QUANTIDADE_EMBALAGEM = 2 WHERE "
        "SEQUENCIAL_PRODUTO = 3");
    // Order 2: 4 pieces of product 1 (2 kg, average stock weight 2,5) at 30, shipped with
    // 9,75 kg; 3,5 kg of product 2 at 12,345.
    item(2, {{"SEQUENCIAL_PRODUTO", "1"},
             {"QUANTIDADE", "4"},
             {"VALOR_UNITARIO", "30"},
             {"PESO_MEDIO_ESTOQUE", "2.5"},
             {"EXPEDIDO", "1"},
             {"QUANTIDADE_PESO", "9.75"}});
    // By weight, 3,5 x 12,345 = 43,2075, shown as 43,21. Product 2 has a net weight of 0, so the
    // line's weight can come only from the quantity.
    item(2, {{"SEQUENCIAL_PRODUTO", "2"},
             {"TIPO_UNIDADE_MEDIDA", "'P'"},
             {"QUANTIDADE", "3.5"},
             {"VALOR_UNITARIO", "12.345"}});
    abre();
    view().expandRow(linhaDo(2));
    ui::GridTableView& itens = *lista->view_ItemPedido;
    // Two items were added to the default one. The assertion is fatal because the loop below reads
    // rows 0 to 2.
    ASSERT_EQ(itens.rowCount(), 3);
    auto celula = [&](int linha, const char* campo) {
        return itens.displayText(linha, *itens.columnByFieldName(campo));
    };
    // For P1 neither 4 x 2 = 8 kg nor 4 x 2,5 = 10 kg may appear: once shipped, the weighed 9,75
    // kg count, and 9,75 x 30 = 292,50.
    struct Case {
        const char* produto;
        const char* unidade;
        const char* quantidade;
        const char* peso;
        const char* total;
    } cases[] = {
        {"P3", "Und", "10,000", "50,000", "500,00"},
        {"P1", "Und", "4,000", "9,750", "292,50"},  // shipped: the weighed kilos x price
        {"P2", "Peso", "3,500", "3,500", "43,21"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(celula(i, "CODIGO_PRODUTO"), cases[i].produto);
        EXPECT_EQ(celula(i, "TIPO_UNIDADE"), cases[i].unidade);
        EXPECT_EQ(celula(i, "QUANTIDADE"), cases[i].quantidade);
        EXPECT_EQ(celula(i, "PESO_LIQUIDO"), cases[i].peso);
        EXPECT_EQ(celula(i, "VALOR_TOTAL"), cases[i].total);
    }
    EXPECT_EQ(itens.footerText(*itens.columnByFieldName("VALOR_TOTAL")), "835,71");
    EXPECT_TRUE(view().isRowExpanded(linhaDo(2)));
    user.click(*lista->b_Retrair);
    EXPECT_FALSE(view().isRowExpanded(linhaDo(2)));
    user.click(*lista->b_Expandir);
    // Order 1 was never expanded by hand, so its open row shows that the button expands more than
    // the order opened before.
    EXPECT_TRUE(view().isRowExpanded(linhaDo(1)));

    // The other columns of the item query, by their rules.
    lista->Q_ItemPedido.locate("SEQUENCIAL_ITEM_PEDIDO", data::Variant(1));
    // 10 units / 2 per package x 6 kg = 30; leaving the package's quantity out would give 60.
    EXPECT_EQ(lista->Q_ItemPedido.fieldByName("PESO_BRUTO").asFloat(), 30.0)
        << "boxes: gross weight over the package's quantity";
    EXPECT_EQ(lista->Q_ItemPedido.fieldByName("FAIXA_LIMITE").asFloat(), 0.0);
}

TEST_F(OrderGrid, MarksFollowTheRowsShownAndNeverTouchTheRows) {
    abre();
    user.filter(coluna("NUMERO_PEDIDO"), {"1001", "1003"});
    user.click(*lista->b_SelecionarTodos);
    EXPECT_EQ(marcados(), (std::vector<int>{1, 3}));
    view().clearFilter();
    EXPECT_EQ(marcados(), (std::vector<int>{1, 3})) << "the filter hid the others";
    EXPECT_EQ(lista->ContaSelecionados(), 2);
    // Inverting covers the four rows now shown, so the marks {1, 3} turn into {2, 4}, and a second
    // inversion restores them.
    user.click(*lista->b_InverterSelecao);
    EXPECT_EQ(marcados(), (std::vector<int>{2, 4}));
    user.click(*lista->b_InverterSelecao);
    EXPECT_EQ(marcados(), (std::vector<int>{1, 3}));
    clicaMarca(3);
    EXPECT_EQ(marcados(), (std::vector<int>{1}));
    // Marks live outside the dataset's edits. If a click counted as a change of the order, closing
    // the list would find pending updates.
    EXPECT_FALSE(lista->MainTable.updatesPending());
    EXPECT_FALSE(lista->vSelecao);
    user.click(*lista->b_DesmarcarTodos);
    EXPECT_EQ(lista->ContaSelecionados(), 0);

    clicaMarca(2);
    user.click(*lista->B_Localiza);
    EXPECT_TRUE(marcados().empty()) << "a search clears the marks";
    clicaMarca(2);
    user.close(*lista);  // nothing pending: closing asks nothing
    EXPECT_FALSE(lista->isVisible());
}

TEST_F(OrderGrid, AnOrderListedTwiceShowsOneMarkAndInvertsOnce) {
    // Two invoices for order 1 make the list's query return it twice, giving five rows for four
    // orders.
    for (int nota : {1, 2})
        exec(
            "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
            "SEQUENCIAL_PEDIDO, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (" +
            std::to_string(nota) + ", 1, 1, " + std::to_string(500 + nota) + ", 'NF', '1', 'I')");
    abre();
    ASSERT_EQ(view().rowCount(), 5);
    user.click(*lista->b_InverterSelecao);
    // An inversion done row by row would flip order 1 twice and leave it unmarked. It has to be
    // flipped once and shown on both rows.
    EXPECT_EQ(marcados(), (std::vector<int>{1, 1, 2, 3, 4}));
    clicaMarca(1);
    EXPECT_EQ(marcados(), (std::vector<int>{2, 3, 4}));
    // The count is of orders: with order 1 unmarked on both its rows, three remain.
    EXPECT_EQ(lista->ContaSelecionados(), 3);
}

TEST_F(OrderGrid, ButtonsFollowTheFocusedOrder) {
    exec(
        "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE, "
        "EXPEDIDO) VALUES (77, 1, 'L-77', 1)");
    exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 77 WHERE SEQUENCIAL_PEDIDO = 2");
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 3");
    exec("UPDATE QUARN_VEN.PEDIDO SET ID_CONTRATO = 9 WHERE SEQUENCIAL_PEDIDO = 4");
    abre();
    struct Case {
        int seq;
        bool carregamento, cancela, altera;
    } cases[] = {
        {1, true, true, true},
        {2, false, true, true},   // in an expedited load list
        {3, false, false, true},  // cancelled
        {4, true, true, false},   // of a contract
    };
    // The buttons are worked out again when the focus moves, so each case focuses its order before
    // reading them.
    for (const Case& c : cases) {
        view().setFocusedRowIndex(linhaDo(c.seq));
        EXPECT_EQ(lista->B_Carregamento->isEnabled(), c.carregamento) << c.seq;
        EXPECT_EQ(lista->B_Cancela->isEnabled(), c.cancela) << c.seq;
        EXPECT_EQ(lista->B_Altera->isEnabled(), c.altera) << c.seq;
    }
    // The permission is withdrawn while the list is open. Moving the focus from order 4 to order
    // 1, whose cancel button was enabled above, brings the new value into effect.
    funcionario("CANCELAR_PEDIDO = 0");
    view().setFocusedRowIndex(linhaDo(1));
    EXPECT_FALSE(lista->B_Cancela->isEnabled());

    // A double click on the contract's order still opens it.
    user.expectModal("F_DigitacaoPedidoDetalhe", [this](ui::Form& f) {
        // The handler receives a plain form, so the cast is needed to reach its exit button.
        // Without that click the modal screen would stay open.
        user.click(*static_cast<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe&>(f).B_Sair);
    });
    // B_Altera is disabled for order 4, yet the double click must still lead to the expected
    // screen.
    user.act(lista->grd_Pedido, [&] { view().cellDblClick(linhaDo(4), coluna("NUMERO_PEDIDO")); });
}

}  // namespace
