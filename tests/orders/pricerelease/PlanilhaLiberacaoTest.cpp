// The release sheet: its three listing parts, rows saved as releases for the period, the
// default products, and one company throughout.
#include <gtest/gtest.h>

#include "orders/pricerelease/U_LiberacaoPrecoProduto.h"
#include "orders/pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include "tests/orders/pricerelease/LiberacaoPrecoFixture.h"

namespace {

using orders::testing::LiberacaoPrecoTest;
using U_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto;
using ui::MessageKind;
using ui::ModalResult;

class PlanilhaLiberacao : public LiberacaoPrecoTest {
  protected:
    void SetUp() override {
        LiberacaoPrecoTest::SetUp();
        // Table 1 (number 100, by unit): product 3 at 55, product 1 at 20; defaults 3 and 1.
        for (const char* linha : {"1, 3, 55", "1, 1, 20"})
            exec(std::string("INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
                             "SEQUENCIAL_PRODUTO, PRECO_TABELA) VALUES (") +
                 linha + ")");
        for (const char* padrao : {"1, 3", "2, 1"})
            exec(std::string("INSERT INTO QUARN_VEN.LIBERACAO_PRECO_PRODUTO VALUES (") + padrao +
                 ")");
    }
    // A release of customer 101, agent 201, table 1, company `empresa`, for 15 to 20 March.
    void liberacao(int id, int produto, double preco, int empresa = 1) {
        exec(
            "INSERT INTO QUARN_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
            "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, "
            "VENDA_LIBERADA) VALUES (" +
            std::to_string(id) + ", " + std::to_string(empresa) + ", 101, 201, 1, " +
            std::to_string(produto) + ", 55, " + std::to_string(preco) +
            ", DATE '2024-03-15', DATE '2024-03-20', 1)");
    }
    // Opens the sheet from the release list and runs `script` in it after the customer 101 was
    // chosen (its agent and table follow).
    void planilha(const std::function<void(TF_LiberacaoPrecoProduto&)>& script) {
        abreLiberacoes();
        user.expectModal<TF_LiberacaoPrecoProduto>(
            "F_LiberacaoPrecoProduto", [&](TF_LiberacaoPrecoProduto& f) {
                user.type(*f.NumEdit2, "101");
                user.focus(*f.AdrockDateTimeEdit1);  // leaving the customer fills the rest
                script(f);
                user.click(*f.B_Sair);
            });
        user.click(*liberacoes->SpeedButton1);
        EXPECT_EQ(user.pending(), 0u);
    }
    static std::string linhas(TF_LiberacaoPrecoProduto& f) {
        ui::GridTableView& v = *f.DTVProduto;
        std::string s;
        for (int r = 0; r < v.rowCount(); ++r) {
            s += (s.empty() ? "" : " | ");
            for (const char* c : {"CODIGO_PRODUTO", "PRECO_ANTERIOR", "PRECO_LIBERADO"})
                s += v.displayText(r, *v.columnByFieldName(c)) + " ";
        }
        return s;
    }
    static ui::GridColumn& celula(TF_LiberacaoPrecoProduto& f, const char* campo) {
        return *f.DTVProduto->columnByFieldName(campo);
    }
};

TEST_F(PlanilhaLiberacao, TheCustomerBringsItsAgentAndTableAndTheThreeListingParts) {
    liberacao(1, 3, 52);     // a default product released
    liberacao(2, 2, 30);     // another product released
    liberacao(3, 2, 30, 2);  // of another company
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        EXPECT_EQ(f.NumEdit1->Value(), 201);
        EXPECT_EQ(f.NumEdit3->text(), "100");
        EXPECT_FALSE(f.NumEdit4->isEnabled());  // a unit-price table
        EXPECT_EQ(linhas(f), "P1 20,00 0,00  | P2 55,00 30,00  | P3 55,00 52,00 ");
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P3");
        EXPECT_FALSE(f.B_Exclui->isEnabled());  // a default product
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P2");
        EXPECT_TRUE(f.B_Exclui->isEnabled());
    });
}

TEST_F(PlanilhaLiberacao, SavingARowTwiceUpdatesItsReleaseAndAZeroPriceWritesNothing) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        f.AdrockDateTimeEdit2->setDate(data::DateTime{erpdb::testing::days(2024, 3, 20)});
        user.click(*f.b_execute);
        ui::GridColumn& preco = celula(f, "PRECO_LIBERADO");
        user.typeIntoCell(*f.DTVProduto, 0, preco, "19\n");  // P1, 5 % below 20
        user.click(*f.b_execute);
        EXPECT_EQ(conta("SEQUENCIAL_PRODUTO = 1"), 1);
        user.typeIntoCell(*f.DTVProduto, 0, preco, "18,5\n");
        user.click(*f.b_execute);
        EXPECT_EQ(conta("SEQUENCIAL_PRODUTO = 1"), 1);
        EXPECT_EQ(coluna("PRECO_LIBERADO", "SEQUENCIAL_PRODUTO = 1").asDouble(), 18.5);
        EXPECT_EQ(coluna("DATA_VENCIMENTO_FINAL", "SEQUENCIAL_PRODUTO = 1").asDouble(),
                  erpdb::testing::days(2024, 3, 20));
        EXPECT_TRUE(coluna("SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_PRODUTO = 1").isNull());
        user.typeIntoCell(*f.DTVProduto, 1, preco, "0\n");  // P3 priced 0
        user.click(*f.b_execute);
        EXPECT_EQ(conta("SEQUENCIAL_PRODUTO = 3"), 0);
    });
}

TEST_F(PlanilhaLiberacao, APriceOutsideTheBandsIsRefusedWithoutTheRight) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        user.expectMessage(MessageKind::Warning,
                           "Usuário não tem permissão de liberação de preço de 25%");
        user.typeIntoCell(*f.DTVProduto, 0, celula(f, "PRECO_LIBERADO"), "15\n");
        user.click(*f.b_execute);
        f.Q_Produtos.cancel();
    });
    EXPECT_EQ(conta(), 0);
}

TEST_F(PlanilhaLiberacao, DeletingAProductDeletesItsReleasesOfTheCombination) {
    liberacao(1, 2, 30);
    liberacao(2, 2, 30, 2);
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P2");
        user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", ModalResult::Yes);
        user.click(*f.B_Exclui);
        EXPECT_EQ(linhas(f), "P1 20,00 0,00  | P3 55,00 0,00 ");
    });
    EXPECT_EQ(conta("CODIGO_EMPRESA = 1"), 0);
    EXPECT_EQ(conta("CODIGO_EMPRESA = 2"), 1);
}

TEST_F(PlanilhaLiberacao, UnderAllCompaniesNothingCanBeAdded) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        user.choose(*f.dblEmpresa, "<Todas>");
        EXPECT_FALSE(f.B_Adiciona->isEnabled());
        EXPECT_FALSE(f.GridProduto->isEnabled());
    });
}

TEST_F(PlanilhaLiberacao, TheDialogAddsAndRemovesDefaultProducts) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        user.expectModal<U_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao>(
            "F_LiberacaoPrecoProdutoPadrao",
            [&](U_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao& d) {
                EXPECT_EQ(d.DBGrid1->rowTexts().size(), 2u);
                user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?",
                                   ModalResult::Yes);
                user.click(*d.B_Exclui);
                EXPECT_EQ(d.DBGrid1->rowTexts().size(), 1u);
                user.click(*d.B_Sair);
            });
        user.click(*f.b_produtos);
        EXPECT_EQ(f.DTVProduto->rowCount(), 1);
    });
}

}  // namespace
