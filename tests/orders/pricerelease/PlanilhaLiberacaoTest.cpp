// The release sheet: its three listing parts, rows saved as releases for the period, the
// default products, and one company throughout.
#include <gtest/gtest.h>

#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/pricerelease/U_LiberacaoPrecoProduto.h"
#include "orders/pricerelease/U_LiberacaoPrecoProdutoPadrao.h"
#include "tests/orders/pricerelease/LiberacaoPrecoFixture.h"

namespace {

using orders::testing::LiberacaoPrecoTest;
using U_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto;
using ui::MessageKind;
using ui::ModalResult;

// The tests work in the sheet through `planilha`. With the two default products and no releases,
// the grid has two rows, P1 as row 0 and P3 as row 1, and the tests that type by row number rely
// on that.
class PlanilhaLiberacao : public LiberacaoPrecoTest {
  protected:
    void SetUp() override {
        LiberacaoPrecoTest::SetUp();
        // Table 1 (number 100, by unit): product 3 at 55, product 1 at 20; defaults 3 and 1.
        for (const char* linha : {"1, 3, 55", "1, 1, 20"})
            exec(std::string("INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
                             "SEQUENCIAL_PRODUTO, PRECO_TABELA) VALUES (") +
                 linha + ")");
        // The insert names no columns, so the pair depends on the table's column order: the row's
        // id first, then the product.
        for (const char* padrao : {"1, 3", "2, 1"})
            exec(std::string("INSERT INTO QUARN_VEN.LIBERACAO_PRECO_PRODUTO VALUES (") + padrao +
                 ")");
    }
    // A release of customer 101, agent 201, table 1, company `empresa`, for 15 to 20 March.
    void liberacao(int id, int produto, double preco, int empresa = 1) {
        // PRECO_ANTERIOR is 55 whatever the product, which is the 55,00 that the listing test
        // expects for product 2. The period is fixed, so two calls that differ only in `empresa`
        // give the same release in two companies.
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
        // Queued before the click on SpeedButton1, because the sheet is modal and the whole script
        // runs inside that click.
        user.expectModal<TF_LiberacaoPrecoProduto>(
            "F_LiberacaoPrecoProduto", [&](TF_LiberacaoPrecoProduto& f) {
                user.type(*f.NumEdit2, "101");
                user.focus(*f.AdrockDateTimeEdit1);  // leaving the customer fills the rest
                script(f);
                // No question is expected on leaving, so a script that ends with a row still in
                // edit or insert cancels it first with `Q_Produtos.cancel()`.
                user.click(*f.B_Sair);
            });
        user.click(*liberacoes->SpeedButton1);
        EXPECT_EQ(user.pending(), 0u);
    }
    // Joins the displayed texts, so prices come with a decimal comma. A space follows each cell,
    // which is why two spaces stand before each `|` and one ends the string.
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
    // Dereferences the lookup without a check, so `campo` has to be a field that has a column in
    // the grid.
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
        // P1 is a default without a release: the table's 20 and a released price of 0. P2 is no
        // default and is listed because of its release. P3 is a default with one. Company 2's
        // release of P2 adds no second row. The rows follow the product code, not the order of the
        // defaults or of the release ids.
        EXPECT_EQ(linhas(f), "P1 20,00 0,00  | P2 55,00 30,00  | P3 55,00 52,00 ");
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P3");
        EXPECT_FALSE(f.B_Exclui->isEnabled());  // a default product
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P2");
        EXPECT_TRUE(f.B_Exclui->isEnabled());
    });
}

TEST_F(PlanilhaLiberacao, SavingARowTwiceUpdatesItsReleaseAndAZeroPriceWritesNothing) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        // This date is what the save stores as the end of the period, checked below in
        // DATA_VENCIMENTO_FINAL.
        f.AdrockDateTimeEdit2->setDate(data::DateTime{erpdb::testing::days(2024, 3, 20)});
        user.click(*f.b_execute);
        ui::GridColumn& preco = celula(f, "PRECO_LIBERADO");
        user.typeIntoCell(*f.DTVProduto, 0, preco, "19\n");  // P1, 5 % below 20
        // Running the listing again makes the next change start from the stored release instead of
        // the row as it was typed.
        user.click(*f.b_execute);
        EXPECT_EQ(conta("SEQUENCIAL_PRODUTO = 1"), 1);
        // 18,5 is 7.5 % below the table's 20 and stays inside the band. The count remains 1
        // because the save finds the existing release and updates it. The cell takes a decimal
        // comma; the database returns 18.5.
        user.typeIntoCell(*f.DTVProduto, 0, preco, "18,5\n");
        user.click(*f.b_execute);
        EXPECT_EQ(conta("SEQUENCIAL_PRODUTO = 1"), 1);
        EXPECT_EQ(coluna("PRECO_LIBERADO", "SEQUENCIAL_PRODUTO = 1").asDouble(), 18.5);
        EXPECT_EQ(coluna("DATA_VENCIMENTO_FINAL", "SEQUENCIAL_PRODUTO = 1").asDouble(),
                  erpdb::testing::days(2024, 3, 20));
        // Table 1 is priced by unit, so its releases carry no payment condition.
        EXPECT_TRUE(coluna("SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_PRODUTO = 1").isNull());
        // Row 1 is P3, which has no release yet. A price of 0 means that nothing is released, so
        // no row appears for it.
        user.typeIntoCell(*f.DTVProduto, 1, preco, "0\n");  // P3 priced 0
        user.click(*f.b_execute);
        EXPECT_EQ(conta("SEQUENCIAL_PRODUTO = 3"), 0);
    });
}

TEST_F(PlanilhaLiberacao, APriceOutsideTheBandsIsRefusedWithoutTheRight) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        // The percentage is the distance from the table's price: (20 - 15) / 20 = 25 %, past
        // TESTER's limit of 10.
        user.expectMessage(MessageKind::Warning,
                           "Usuário não tem permissão de liberação de preço de 25%");
        user.typeIntoCell(*f.DTVProduto, 0, celula(f, "PRECO_LIBERADO"), "15\n");
        user.click(*f.b_execute);
        // The refused row keeps its edit; dropping it lets `planilha` leave the sheet without a
        // further message.
        f.Q_Produtos.cancel();
    });
    EXPECT_EQ(conta(), 0);
}

TEST_F(PlanilhaLiberacao, DeletingAProductDeletesItsReleasesOfTheCombination) {
    liberacao(1, 2, 30);
    // The same customer, agent, table, product and period in company 2: only the company tells it
    // apart, so it shows whether the delete is limited to the chosen company.
    liberacao(2, 2, 30, 2);
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P2");
        user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", ModalResult::Yes);
        user.click(*f.B_Exclui);
        // P2 was listed only through its release, so it goes with it. P1 and P3 stay because they
        // are defaults, with a released price of 0.
        EXPECT_EQ(linhas(f), "P1 20,00 0,00  | P3 55,00 0,00 ");
    });
    EXPECT_EQ(conta("CODIGO_EMPRESA = 1"), 0);
    EXPECT_EQ(conta("CODIGO_EMPRESA = 2"), 1);
}

TEST_F(PlanilhaLiberacao, UnderAllCompaniesNothingCanBeAdded) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        // Each release row carries one CODIGO_EMPRESA, and `<Todas>` names no single company for a
        // new one, so both ways of entering a row are disabled.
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
                // The two defaults are the ones inserted by SetUp.
                EXPECT_EQ(d.DBGrid1->rowTexts().size(), 2u);
                user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?",
                                   ModalResult::Yes);
                user.click(*d.B_Exclui);
                EXPECT_EQ(d.DBGrid1->rowTexts().size(), 1u);
                user.click(*d.B_Sair);
            });
        user.click(*f.b_produtos);
        // The sheet lists again when the dialog closes, without a click on b_execute. No releases
        // exist in this test, so the grid holds just the one default that is left.
        EXPECT_EQ(f.DTVProduto->rowCount(), 1);
    });
}

// The header searches: F3 and the button give the same dialog, a chosen customer fills agent and
// table as typing it does, a cancel changes nothing, and the grid's double click asks a customer.
TEST_F(PlanilhaLiberacao, TheHeaderSearchesFillTheEditsAndRunTheirExits) {
    using C_PesquisaGlobal5::TF_PesquisaGlobal5;
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        user.focus(*f.NumEdit2);
        // Clears the 101 that `planilha` typed, so the number found afterwards must come from the
        // search.
        f.NumEdit2->setText("");
        user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Query().fieldByName("Código").asString(), "101");
            user.click(*p.B_OK);
        });
        user.press(ui::Key::F3);
        EXPECT_EQ(f.NumEdit2->text(), "101");
        // The text alone would not show that the field's exit ran; the stored customer code, the
        // agent and the table do.
        EXPECT_EQ(f.v_codigo_cliente, 101);
        EXPECT_EQ(f.NumEdit1->Value(), 201);
        EXPECT_EQ(f.NumEdit3->text(), "100");

        user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Query().fieldByName("Número Tabela").asString(), "100");
            user.click(*p.B_Cancela);
        });
        user.focus(*f.NumEdit3);
        // A number different from the table in use, so that a cancelled search that still wrote
        // the field would show.
        f.NumEdit3->setText("999");
        user.press(ui::Key::F3);
        EXPECT_EQ(f.NumEdit3->text(), "999") << "a cancelled search changes nothing";
        // Puts the valid number back before the focus moves on, so that leaving the field does not
        // meet table 999.
        f.NumEdit3->setText("100");

        user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Query().fieldByName("Código").asString(), "201");
            user.click(*p.B_Cancela);
        });
        user.click(*f.SpeedButton2);
        user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Query().fieldByName("Código").asString(), "101");
            user.click(*p.B_Cancela);
        });
        user.dblClick(*f.GridProduto);
        EXPECT_EQ(user.pending(), 0u);
    });
}

TEST_F(PlanilhaLiberacao, TheHelpLineFollowsTheForcedSaleColumn) {
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        EXPECT_EQ(f.Panel1->caption(), "");
        // An ordinary column leaves the line empty, so the text checked next can only come from
        // the move to VENDA_LIBERADA.
        user.clickCell(*f.DTVProduto, 0, celula(f, "PRECO_LIBERADO"));
        EXPECT_EQ(f.Panel1->caption(), "");
        f.DTVProduto->setFocusedColumn(&celula(f, "VENDA_LIBERADA"));
        EXPECT_EQ(f.Panel1->caption(),
                  "* Forçar Venda Liberada: A Venda para o produto ficará liberada "
                  "independentemente de estar bloqueada na tabela de preço");
        // Moves to another row as well as another column; the text must go as soon as the
        // forced-sale column loses the focus.
        user.clickCell(*f.DTVProduto, 1, celula(f, "COMISSAO"));
        EXPECT_EQ(f.Panel1->caption(), "");
    });
}

// Tab on the commission of a new row saves it and opens the next one on its code.
TEST_F(PlanilhaLiberacao, TabOnTheCommissionOfANewRowSavesItAndStartsTheNext) {
    // P1 costs 20 in the table, so the 25 typed below is 25 % away from it and outside the band of
    // 0 to 10. Without this right the row would be refused before Tab could be tested.
    exec("UPDATE QUARN_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1");
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        // Row -1 is the grid's entry row for new records. The three cells have to be filled there
        // in turn, and only the last one ends in Tab.
        user.typeIntoCell(*f.DTVProduto, -1, celula(f, "CODIGO_PRODUTO"), "P1\n");
        user.typeIntoCell(*f.DTVProduto, -1, celula(f, "PRECO_LIBERADO"), "25");
        user.typeIntoCell(*f.DTVProduto, -1, celula(f, "COMISSAO"), "2\t");
        // The release is already stored although b_execute was never clicked: the Tab did it.
        EXPECT_EQ(conta("SEQUENCIAL_PRODUTO = 1"), 1);
        EXPECT_EQ(coluna("COMISSAO", "SEQUENCIAL_PRODUTO = 1").asDouble(), 2);
        EXPECT_EQ(f.Q_Produtos.state(), data::DatasetState::Insert);
        EXPECT_EQ(f.DTVProduto->focusedColumn(), &celula(f, "CODIGO_PRODUTO"));
        // The next row was opened by the Tab and is still empty; it is cancelled so that the sheet
        // can close.
        f.Q_Produtos.cancel();
    });
}

// The context menu's keys do what the buttons do, and no more than they allow.
TEST_F(PlanilhaLiberacao, TheContextMenuFollowsTheButtons) {
    // Gives the sheet a product that is not a default, the kind of row that may be deleted.
    liberacao(1, 2, 30);
    planilha([&](TF_LiberacaoPrecoProduto& f) {
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P3");
        // The shortcuts belong to the grid's menu, so the grid needs the focus before the keys are
        // pressed.
        user.focus(*f.GridProduto);
        EXPECT_FALSE(f.Excluir1->isEnabled()) << "a default product";
        // No confirmation is queued for this key press: on a default product the shortcut has to
        // do nothing, as its menu item is disabled.
        user.press(ui::Key::Delete, ui::Shift::Ctrl);
        f.Q_Produtos.locate("CODIGO_PRODUTO", "P2");
        // The same keys on P2 do ask, and Yes deletes its only release.
        user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", ModalResult::Yes);
        user.press(ui::Key::Delete, ui::Shift::Ctrl);
        EXPECT_EQ(conta(), 0);
        user.press(ui::Key::Insert, ui::Shift::Ctrl);
        EXPECT_EQ(f.Q_Produtos.state(), data::DatasetState::Insert);
        // Ends the row opened by Ctrl+Insert before the company is changed, since that choice
        // lists the products anew.
        f.Q_Produtos.cancel();
        user.choose(*f.dblEmpresa, "<Todas>");
        EXPECT_FALSE(f.Incluir1->isEnabled());
    });
}

}  // namespace
