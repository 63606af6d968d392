// "Liberar Preço de Venda" on the order form: the release of the item in focus, found or new.
#include <gtest/gtest.h>

#include "tests/orders/pricerelease/LiberacaoPrecoFixture.h"

namespace {

using orders::testing::LiberacaoPrecoTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe;
using ui::MessageKind;
using ui::ModalResult;

class LiberacaoDoPedido : public LiberacaoPrecoTest {
  protected:
    void SetUp() override {
        LiberacaoPrecoTest::SetUp();
        // Product 3 costs 55 on the order's table 1 (number 100, priced by unit).
        exec(
            "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, VENDA_LIBERADA, PRECO_TABELA, PRECO_CUSTO) VALUES (1, 3, 1, 55, "
            "33)");
        pedido(1, {{"FECHADO", "0"}});
        item(1);  // 10 units of product 3 at 50
    }
    // Clicks "Liberar Preço de Venda" in order 1 and runs `script` in the release record form.
    void libera(const std::function<void(TF_LiberacaoPrecoDetalhe&)>& script) {
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            user.expectModal<TF_LiberacaoPrecoDetalhe>("F_LiberacaoPrecoDetalhe", script);
            user.click(*f.btnLiberarPrecoVenda);
            EXPECT_EQ(user.pending(), 0u);
            EXPECT_FALSE(f.Q_Item_Pedido.isEmpty());  // the items are open again
            user.click(*f.B_Sair);
        });
    }
};

TEST_F(LiberacaoDoPedido, ANewReleaseIsFilledFromTheItemAndFoundOnTheNextClick) {
    libera([&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(f.DBEdit1->text(), "101");
        EXPECT_EQ(f.DBEdit5->text(), "100");
        EXPECT_EQ(f.DBEdit2->text(), "P3");
        EXPECT_EQ(f.DBEdit4->text(), "50,0000");
        EXPECT_EQ(f.DBText4->caption(), "55,0000");  // the table's price
        EXPECT_FALSE(f.DBEdit1->isEnabled());
        EXPECT_FALSE(f.SpeedButton8->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        EXPECT_TRUE(f.DBEdit4->isEnabled());
        user.type(*f.DBEdit4, "52");
        user.click(*f.B_Grava);
    });
    ASSERT_EQ(conta(), 1);
    EXPECT_EQ(coluna("PRECO_LIBERADO").asDouble(), 52);
    EXPECT_EQ(coluna("PRECO_ANTERIOR").asDouble(), 55);
    EXPECT_EQ(coluna("SEQUENCIAL_ITEM_PEDIDO").asInteger(), ultimoItem);
    EXPECT_TRUE(coluna("PESO_MINIMO_LIBERACAO").isNull());  // the table does not vary with quantity
    EXPECT_TRUE(coluna("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());  // a unit-price table

    libera([&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(f.DBEdit4->text(), "50,0000");  // the item's price, on the saved release
        EXPECT_TRUE(f.DBEdit1->isReadOnly());
        user.type(*f.DBEdit4, "51");
        user.click(*f.B_Grava);
    });
    ASSERT_EQ(conta(), 1);
    EXPECT_EQ(coluna("PRECO_LIBERADO").asDouble(), 51);
}

TEST_F(LiberacaoDoPedido, AReleaseMadeForTheItemComesBeforeAGeneralOne) {
    for (const char* item : {"NULL", "1"})
        exec(std::string("INSERT INTO QUARN_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, "
                         "CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, "
                         "PRECO_LIBERADO, DATA_VENCIMENTO, SEQUENCIAL_ITEM_PEDIDO) VALUES (") +
             (std::string(item) == "NULL" ? "1" : "2") +
             ", 1, 101, 201, 1, 3, 55, 54, DATE '2024-03-15', " + item + ")");
    libera([&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(U_LiberacaoPreco::F_LiberacaoPreco->MainTable.fieldByName("ID_LIBERACAO_PRECO")
                      .value()
                      .toInteger(),
                  2);
        user.click(*f.B_Grava);
    });
    EXPECT_EQ(coluna("PRECO_LIBERADO", "ID_LIBERACAO_PRECO = 2").asDouble(), 50);
    EXPECT_EQ(coluna("PRECO_LIBERADO", "ID_LIBERACAO_PRECO = 1").asDouble(), 54);
}

TEST_F(LiberacaoDoPedido, CancellingWritesNothing) {
    libera([&](TF_LiberacaoPrecoDetalhe& f) {
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::No);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(conta(), 0);
}

TEST_F(LiberacaoDoPedido, TheWaitingOrderLeavesTheListOnceItsReleaseIsSaved) {
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (1, " +
        std::to_string(ultimoItem) + ", 0)");
    exec(
        "INSERT INTO QUARN_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (900, 1, 101, 201, 1, 3, 50, DATE '2024-03-16')");
    ASSERT_EQ(numeros(1, 1), std::vector<std::string>{"1"}) << "a release of another day";
    libera([&](TF_LiberacaoPrecoDetalhe& f) { user.click(*f.B_Grava); });
    EXPECT_TRUE(numeros(1, 1).empty());
}

TEST_F(LiberacaoDoPedido, ARemainingMixQuantityRefusesTheRelease) {
    pedido(2, {{"FECHADO", "0"}, {"SEQUENCIAL_TABELA_PRECO", "2"}, {"QUANTIDADE_PREVISTA", "100"}});
    item(2);
    abrePedido("2", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.expectMessage(MessageKind::Error,
                           "Não é permitido lançar Liberação de Preço enquanto a quantidade "
                           "restante for maior que zero");
        user.click(*f.btnLiberarPrecoVenda);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(conta(), 0);
}

// An order of a company the user may not choose in the list's selector still finds its release
// there: the selector keeps the key it was given and the list opens that company.
TEST_F(LiberacaoDoPedido, AReleaseOfACompanyTheSelectorLacksIsFound) {
    abreLista();
    exec("DELETE FROM QUARN.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = 1");
    exec(
        "INSERT INTO QUARN_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, "
        "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO) VALUES (7, 1, 101, 201, 1, 3, 55, 54, "
        "DATE '2024-03-15')");
    libera([&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(U_LiberacaoPreco::F_LiberacaoPreco->DBLookupComboBox1->keyValue().toInteger(), 1);
        EXPECT_EQ(f.DBEdit4->text(), "50,0000") << "the item's price on the found release";
        user.click(*f.B_Grava);
    });
    ASSERT_EQ(conta(), 1);
    EXPECT_EQ(coluna("PRECO_LIBERADO", "ID_LIBERACAO_PRECO = 7").asDouble(), 50);
}

// An error inside the release forms reaches the user; the order's items are open again and no
// item's data is left behind for the next click.
TEST_F(LiberacaoDoPedido, AfterAnErrorOfTheReleaseFormsTheItemsAreOpenAgain) {
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // The release list cannot read its rows; the search before it still can.
        db.testing_dropTable("QUARN_VEN", "CONDICAO_PAGAMENTO");
        user.expectMessage(MessageKind::Error,
                           "ORA-00942: table or view does not exist: QUARN_VEN.CONDICAO_PAGAMENTO");
        user.click(*f.btnLiberarPrecoVenda);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_TRUE(f.Q_Item_Pedido.isActive());
        EXPECT_FALSE(f.Q_Item_Pedido.isEmpty());
        EXPECT_TRUE(U_LiberacaoPreco::F_LiberacaoPreco->F_LiberacaoPrecoDetalhe
                        ->vLiberacaoTelaPedido.empty());
        // Closing the order reads the dropped table too.
        user.expectMessage(MessageKind::Error,
                           "ORA-00942: table or view does not exist: QUARN_VEN.CONDICAO_PAGAMENTO");
        user.click(*f.B_Sair);
    });
}

}  // namespace
