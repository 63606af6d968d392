// The list's print command and the print screen: the orders handed over (marked, else the
// focused one), the grid's filter applied while the screen is open, the screen's rules, and the
// dot-matrix layout read back from the text printer's pages.
#include <gtest/gtest.h>

#include "framework/dialogs/U_Preview.h"
#include "orders/list/U_DigitacaoPedidoParametroRelatorio.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using U_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio;
using ui::MessageKind;
using ui::ModalResult;

class PrintCommand : public ListCommandsTest {
  protected:
    void imprime(const std::function<void(TF_DigitacaoPedidoParametroRelatorio&)>& roteiro) {
        user.expectModal<TF_DigitacaoPedidoParametroRelatorio>(
            "F_DigitacaoPedidoParametroRelatorio", [&](TF_DigitacaoPedidoParametroRelatorio& f) {
                roteiro(f);
                if (f.modalResult() == ModalResult::None) user.click(*f.B_Sair);
            });
        user.click(*lista->B_Print);
    }
    // Previews the dot-matrix layout in `formato` and keeps the job's pages.
    std::vector<std::vector<std::string>> matricial(const std::string& formato) {
        std::vector<std::vector<std::string>> paginas;
        imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
            user.choose(*f.RadioGroup1, "Venda (Matricial)");
            user.choose(*f.RadioGroup2, formato);
            user.expectModal("F_Preview", [&](ui::Form& p) {
                user.click(*static_cast<U_Preview::TF_Preview&>(p).B_Sair);
            });
            user.click(*f.B_Visualiza);
            for (int pagina = 1; pagina <= f.Impressora.pageCount(); ++pagina)
                paginas.push_back(f.Impressora.pageGrid(pagina));
        });
        return paginas;
    }
    // A line as the rules place its texts: (column, text), columns from 1.
    static std::string em(std::initializer_list<std::pair<int, std::string>> textos) {
        std::string l;
        for (const auto& [coluna, texto] : textos) {
            l.resize(static_cast<std::size_t>(coluna - 1), ' ');
            l += texto;
        }
        return l;
    }
    static std::string linha(const std::vector<std::string>& pagina, int numero) {
        return numero <= static_cast<int>(pagina.size()) ? pagina[numero - 1] : std::string();
    }
};

TEST_F(PrintCommand, MarkedOrdersOrTheFocusedOneWithTheGridsFilterApplied) {
    abre();
    user.filter(coluna("NUMERO_PEDIDO"), {"1001", "1002", "1003"});
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(2));
    imprime([&](TF_DigitacaoPedidoParametroRelatorio&) {
        EXPECT_EQ(chave(2), (std::vector<int>{2}));
        EXPECT_EQ(lista->MainTable.recordCount(), 3) << "the grid's filter on MainTable";
    });
    EXPECT_FALSE(lista->MainTable.isFiltered());
    EXPECT_EQ(lista->MainTable.recordCount(), 4);

    user.click(*lista->b_SelecionarTodos);  // the three shown
    imprime([&](TF_DigitacaoPedidoParametroRelatorio&) {
        EXPECT_EQ(chave(2), (std::vector<int>{1, 2, 3}));
    });
    EXPECT_EQ(lista->ContaSelecionados(), 3) << "a print keeps the marks";
}

TEST_F(PrintCommand, TheScreensRules) {
    abre();
    imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
        EXPECT_EQ(f.lbEmpresa->caption(), "( 01) Frigorífico Um");
        EXPECT_FALSE(f.CheckBox2->isEnabled());
        user.choose(*f.RadioGroup1, "Distribuição");
        EXPECT_TRUE(f.CheckBox2->isEnabled());
        user.choose(*f.RadioGroup1, "Venda (Matricial)");
        EXPECT_FALSE(f.CheckBox2->isEnabled());
        EXPECT_EQ(f.RadioGroup2->itemIndex(), 2);
        user.expectMessage(MessageKind::Information,
                           "Opção não permitida para \"Venda (Matricial)\"");
        user.choose(*f.RadioGroup2, "Contínuo");
        EXPECT_EQ(f.RadioGroup2->itemIndex(), 2);
    });
    exec("UPDATE QUARN_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 1");
    user.click(*lista->B_Localiza);
    imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
        EXPECT_EQ(f.RadioGroup1->itemIndex(), 0);
        EXPECT_FALSE(f.RadioGroup1->isEnabled());
        EXPECT_EQ(f.RadioGroup2->itemIndex(), 1);
        EXPECT_FALSE(f.RadioGroup2->isEnabled());
    });
}

// The page layouts belong to a later build: asking for one says so and prints nothing.
TEST_F(PrintCommand, PageLayoutsSayTheyAreNotAvailable) {
    abre();
    for (const char* layout : {"Venda", "Distribuição"}) {
        imprime([&](TF_DigitacaoPedidoParametroRelatorio& f) {
            user.choose(*f.RadioGroup1, layout);
            user.expectMessage(MessageKind::Error,
                               "A impressão dos pedidos em página (Venda, Distribuição) não está "
                               "disponível nesta versão da biblioteca.");
            user.click(*f.B_Visualiza);
            EXPECT_EQ(user.pending(), 0u) << layout;
        });
    }
}

TEST_F(PrintCommand, DotMatrixOneOrder) {
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.34 WHERE SEQUENCIAL_PEDIDO = 1");
    abre();
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
    const auto paginas = matricial("Um por Página");
    ASSERT_EQ(paginas.size(), 1u);
    const auto& p = paginas[0];
    EXPECT_EQ(linha(p, 2), em({{2, "PEDIDO 1001"}, {66, "DATA 15/03/2024"}}));
    EXPECT_EQ(linha(p, 3), std::string(80, '-'));
    EXPECT_EQ(linha(p, 4).substr(0, 49),
              em({{2, "CLIENTE    101 - Mercado Bom Preco Ltda"}, {49, " "}}));
    EXPECT_EQ(linha(p, 4).substr(49), "VENDEDOR") << "the agent has no trade name";
    EXPECT_EQ(
        linha(p, 9),
        em({{2, "PRODUTO"}, {10, "DESCRICAO"}, {52, "UNID."}, {60, "QTDE"}, {73, "UNITARIO"}}));
    EXPECT_EQ(linha(p, 11),
              em({{2, "P3"}, {10, "Linguica"}, {52, "CX"}, {60, "10,00"}, {76, "12,34"}}))
        << "two decimals: no price of the order has three";
    EXPECT_EQ(linha(p, 12), "");
    EXPECT_EQ(linha(p, 29), "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    EXPECT_EQ(linha(p, 30), "  NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

TEST_F(PrintCommand, DotMatrixThreeOrdersTwoAPageAndFourDecimals) {
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.345 WHERE SEQUENCIAL_PEDIDO = 2");
    abre();
    user.click(*lista->b_SelecionarTodos);
    user.click(*lista->B_Localiza);  // marks cleared: select three again
    for (int seq : {1, 2, 3})
        user.act(lista->grd_Pedido, [&] {
            for (int r = 0; r < lista->view_Pedido->rowCount(); ++r)
                if (lista->PedidoDaLinha(r) == seq)
                    lista->view_Pedido->cellClick(r, *lista->view_PedidoSELECIONA);
        });
    const auto paginas = matricial("Dois por Página");
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(linha(paginas[0], 2).substr(0, 12), " PEDIDO 1001");
    EXPECT_EQ(linha(paginas[0], 36).substr(0, 12), " PEDIDO 1002");
    EXPECT_EQ(linha(paginas[1], 2).substr(0, 12), " PEDIDO 1003");
    EXPECT_EQ(linha(paginas[0], 45).substr(72), " 12,3450");
    EXPECT_EQ(linha(paginas[0], 11).substr(75), "50,00");
}

TEST_F(PrintCommand, DotMatrixNineteenItemsGoOnAFollowingPage) {
    for (int i = 0; i < 18; ++i) item(1);
    abre();
    lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1));
    const auto paginas = matricial("Um por Página");
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(linha(paginas[0], 28).substr(0, 3), " P3") << "the 18th item on a+27";
    EXPECT_EQ(linha(paginas[0], 29), std::string(68, ' ') + "**Continua**");
    EXPECT_EQ(linha(paginas[1], 12).substr(0, 3), " P3") << "the 19th on a+11";
    EXPECT_EQ(linha(paginas[1], 29), "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
}

}  // namespace
