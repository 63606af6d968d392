// The stock balance from the order list: the region's or the team's rows as the sales parameter
// chooses, their figures, the page report in the preview and its stripes over two prints.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/dialogs/U_Preview.h"
#include "orders/list/U_DigitacaoPedidoConsultaSaldo.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using U_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo;
using ui::MessageKind;

// Seeds one day's availability for four products, then drives the dialog through the order list. A
// test opens the list, picks a search field and value, and passes mostra the steps to run while
// the dialog is open.
class StockBalance : public ListCommandsTest {
  protected:
    void SetUp() override {
        ListCommandsTest::SetUp();
        const std::string longa(240, 'x');  // 250 characters with the name
        exec(
            "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
            "(11, '123', 'Acém')");
        exec(
            "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
            "(12, '45', 'Bisteca')");
        exec(
            "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
            "(13, '7', 'Costela')");
        exec(
            "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
            "(14, '8', 'Dianteiro " +
            longa + "')");
        exec(
            "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, "
            "CODIGO_EMPRESA, DATA) VALUES (1, 1, DATE '2024-03-15')");
        // The row's own id repeats the product number, so 11 to 14 in the region and team rows
        // below point at these rows.
        for (int p = 11; p <= 14; ++p)
            exec(
                "INSERT INTO QUARN_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, "
                "ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES (" +
                std::to_string(p) + ", 1, " + std::to_string(p) + ")");
        // Region 1: Acém 10 + 5 realloc., 3 sold; Bisteca 4, null realloc., 6 sold (negative);
        // Costela 0 allotted (left out); Dianteiro 2, nothing sold.
        const char* regiao[] = {"(1, 11, 1, 10, 5, 3)", "(2, 12, 1, 4, NULL, 6)",
                                "(3, 13, 1, 0, 9, 1)", "(4, 14, 1, 2, NULL, NULL)",
                                "(5, 11, 2, 99, 0, 0)"};
        // The last row gives product 11 to region 2 with 99 allotted. It would change the expected
        // figures if the dialog did not keep to the region searched.
        for (const char* r : regiao)
            exec(
                "INSERT INTO QUARN_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, "
                "ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, "
                "QUANTIDADE_REALOCADA, VENDIDO) VALUES " +
                std::string(r));
        // There is no column list, so these values depend on the table's column order.
        exec("INSERT INTO QUARN_VEN.DISPONIBILIDADE_EQUIPE_VENDA VALUES (1, 12, 1, 7, 1, 2)");
        exec("INSERT INTO QUARN_VEN.DISPONIBILIDADE_EQUIPE_VENDA VALUES (2, 13, 1, NULL, 4, 0)");
    }
    // The value goes into the statement as SQL text, so a string must bring its own quotes, as in
    // 'E' with them, while NULL goes bare. It is an update, so the row of company 1 must already
    // exist.
    void filtro(const std::string& valor) {
        exec("UPDATE QUARN_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = " + valor +
             " WHERE CODIGO_EMPRESA = 1");
    }
    // The rows the dialog shows (description | allotted | sold | left), as the grid reads them.
    using Linhas = std::vector<std::string>;
    // The expectation has to be registered before the click that opens the dialog. The steps run
    // first and B_Sair is clicked after them, so they must leave the dialog open.
    void mostra(const std::function<void(TF_DigitacaoPedidoConsultaSaldo&)>& roteiro) {
        user.expectModal<TF_DigitacaoPedidoConsultaSaldo>("F_DigitacaoPedidoConsultaSaldo",
                                                          [&](TF_DigitacaoPedidoConsultaSaldo& f) {
                                                              roteiro(f);
                                                              user.click(*f.B_Sair);
                                                          });
        user.click(*lista->B_Pesquisa_Principal);
    }
    // Joins the cells of a row with a bar. The bar is added only once there is text, so an empty
    // leading cell leaves no bar behind.
    static Linhas linhas(TF_DigitacaoPedidoConsultaSaldo& f) {
        Linhas r;
        for (const auto& t : f.DBGrid1->rowTexts()) {
            std::string s;
            for (const auto& c : t) s += (s.empty() ? "" : "|") + c;
            r.push_back(s);
        }
        return r;
    }
};

TEST_F(StockBalance, TheRegionOrTheTeamAsTheParameterSays) {
    abre();
    user.choose(*lista->ComboCampo, "Região de Venda");
    user.type(*lista->Word_Search, "1");
    // The parameter has not been touched yet, and its starting value selects the region's rows.
    mostra([&](TF_DigitacaoPedidoConsultaSaldo& f) {
        EXPECT_EQ(f.caption(), "Consulta Saldo Estoque");
        const Linhas r = linhas(f);
        // The check is fatal because the lines below index three rows. Costela is dropped for its
        // initial 0 even though 9 were reallocated.
        ASSERT_EQ(r.size(), 3u) << "an allotment of 0 is left out";
        // Allotted is 10 + 5 = 15 and left is 15 - 3 = 12. The product code is padded to six
        // digits.
        EXPECT_EQ(r[0], " 000123-Acém|15|3|12");
        EXPECT_EQ(r[1], " 000045-Bisteca|4|6|-2") << "null reallocation counts 0";
        // The limit covers the description alone, not the code before it: "Dianteiro " takes 10
        // characters, which leaves 190 of the x's.
        EXPECT_EQ(r[2].substr(0, r[2].find('|')), " 000008-Dianteiro " + std::string(200 - 10, 'x'))
            << "the description's first 200 characters";
        EXPECT_EQ(r[2].substr(r[2].find('|')), "|2|0|2");
    });

    user.choose(*lista->ComboCampo, "Equipe de Venda");
    user.type(*lista->Word_Search, "10");
    // The list stays open while the parameter changes, so this also shows that the new value takes
    // effect without reopening it.
    filtro("'E'");
    mostra([&](TF_DigitacaoPedidoConsultaSaldo& f) {
        // Allotted is 7 + 1 = 8 and left is 8 - 2 = 6. Costela, with a null initial quantity and 4
        // reallocated, is left out.
        EXPECT_EQ(linhas(f), (Linhas{" 000045-Bisteca|8|2|6"}));
    });
}

TEST_F(StockBalance, AnyOtherParameterShowsNothingAndPrintsNothing) {
    abre();
    user.choose(*lista->ComboCampo, "Região de Venda");
    user.type(*lista->Word_Search, "1");
    // The match is exact: lower case, a leading space and null all select neither the region nor
    // the team.
    for (const char* valor : {"'r'", "' R'", "NULL"}) {
        filtro(valor);
        mostra([&](TF_DigitacaoPedidoConsultaSaldo& f) {
            EXPECT_TRUE(linhas(f).empty()) << valor;
            EXPECT_FALSE(f.Q_ConsultaEstoqueR.isActive()) << valor;
            user.click(*f.SpeedButton1);  // no preview opens
        });
    }
}

TEST_F(StockBalance, WithoutARegionSearchedTheRegionIsZeroAndANonNumberFails) {
    abre();
    // Nothing has been searched, so the region is 0. The dialog still opens, but it is empty
    // because the seeded rows belong to regions 1 and 2.
    mostra([&](TF_DigitacaoPedidoConsultaSaldo& f) { EXPECT_TRUE(linhas(f).empty()); });
    user.choose(*lista->ComboCampo, "Região de Venda");
    user.type(*lista->Word_Search, "1A");
    user.expectMessage(MessageKind::Error, "'1A' is not a valid integer value");
    // Clicked directly and not through mostra, since the conversion error comes instead of the
    // dialog.
    user.click(*lista->B_Pesquisa_Principal);
    EXPECT_EQ(lista->findComponent("F_DigitacaoPedidoConsultaSaldo"), nullptr);
}

TEST_F(StockBalance, TheReportStripesItsRowsAcrossTwoPrints) {
    abre();
    user.choose(*lista->ComboCampo, "Região de Venda");
    user.type(*lista->Word_Search, "1");
    // Lives outside both prints so that the stripe colours add up in printing order.
    std::vector<std::uint8_t> faixas;
    // Only registers what to do when the preview opens, so it must be called again before each
    // click on SpeedButton1.
    auto imprime = [&] {
        user.expectModal<U_Preview::TF_Preview>("F_Preview", [&](U_Preview::TF_Preview& p) {
            const print::Page& pagina = p.ppViewer1.document().pages.at(0);
            const auto textos = pagina.texts();
            EXPECT_NE(std::find(textos.begin(), textos.end(), "Saldo Estoque"), textos.end());
            EXPECT_NE(std::find(textos.begin(), textos.end(), " 000123-Acém"), textos.end());
            // Rectangles without a fill are skipped. The red channel is enough to tell the two
            // stripe colours, 219 and 255, apart.
            for (const print::PageItem& item : pagina.items)
                if (const auto* r = std::get_if<print::RectItem>(&item); r && r->fill)
                    faixas.push_back(r->fill->red);
            user.click(*p.B_Sair);
        });
    };
    // Both prints happen within one opening of the dialog, so whatever it keeps between them
    // carries over.
    mostra([&](TF_DigitacaoPedidoConsultaSaldo& f) {
        imprime();
        user.click(*f.SpeedButton1);
        imprime();
        user.click(*f.SpeedButton1);
    });
    // Each print has three rows, an odd number, so the second starts on 255 where the first left
    // off. Stripes that restarted would give 219, 255, 219 twice.
    EXPECT_EQ(faixas, (std::vector<std::uint8_t>{219, 255, 219, 255, 219, 255}));
}

}  // namespace
