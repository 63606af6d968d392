// The demo data carries a new order end to end, typed by the headless scripted user as a clerk
// would: "Novo" in the order list, agent and customer typed (every other header field from the
// registers), two items typed by product code with the table's price, "Grava" and the close.
#include <gtest/gtest.h>

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "tests/orders/demo/DemoOrderFixture.h"

namespace orders::testing {
namespace {

using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;
using ui::MessageKind;
using ui::ModalResult;

class DemoOrderRoad : public DemoOrderTest {
  protected:
    // Types `texto` in place of what the edit shows, then leaves it for `proximo`.
    void digita(ui::Edit& edit, const std::string& texto, ui::Control& proximo) {
        user.focus(edit);
        user.act(&edit, [&] { edit.selectAll(); });
        user.type(edit, texto);
        user.focus(proximo);
    }
    // Types an item in the item form: its product code, its quantity and its price; Enter on the
    // price saves it and starts the next item.
    void item(TF_DigitacaoPedidoDetalheProduto& i, const std::string& produto,
              const std::string& quantidade, const std::string& preco) {
        user.type(*i.Codigo_Produto, produto + "\n");
        user.focus(*i.DBEdit2);
        user.act(i.DBEdit2, [&] { i.DBEdit2->selectAll(); });
        user.type(*i.DBEdit2, quantidade + "\n");
        user.focus(*i.DBEdit3);
        user.act(i.DBEdit3, [&] { i.DBEdit3->selectAll(); });
        user.type(*i.DBEdit3, preco + "\n");
    }
};

TEST_F(DemoOrderRoad, ANewOrderIsTypedFromAgentToClosedOrderWithTwoItems) {
    abreLista();
    user.expectModal<TF_DigitacaoPedidoDetalhe>(
        "F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& f) {
            digita(*f.DBEdit1, "201", *f.DBEdit4);
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
                "F_DigitacaoPedidoDetalheProduto", [&](TF_DigitacaoPedidoDetalheProduto& i) {
                    item(i, "1001", "10", "64,90");
                    item(i, "2001", "4", "89,90");
                    user.type(*i.Codigo_Produto, "\n");  // Enter on no product leaves
                });
            digita(*f.DBEdit4, "103", *f.DBEdit3);
            EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
            user.expectMessage(MessageKind::Confirmation, "Fechar o pedido?", ModalResult::Yes);
            user.click(*f.B_Grava);
        });
    user.click(*lista->B_Novo);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(user.messages(), std::vector<std::string>{"Fechar o pedido?"})
        << "no refusal on the way";

    const std::string pedido =
        "(SELECT MAX(SEQUENCIAL_PEDIDO) FROM QUARN_VEN.PEDIDO WHERE USUARIO_DIGITACAO = 'DEMO')";
    EXPECT_EQ(lido("SELECT CODIGO_CLIENTE || ' ' || CODIGO_REPRESENTANTE || ' ' || FECHADO FROM "
                   "QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                   pedido),
              "103 201 1");
    erpdb::Result itens = session->execute(
        "SELECT P.CODIGO_PRODUTO || ' ' || I.QUANTIDADE || ' ' || I.VALOR_UNITARIO FROM "
        "QUARN_VEN.ITEM_PEDIDO I, "
        "QUARN_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND "
        "I.SEQUENCIAL_PEDIDO = " +
        pedido + " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    ASSERT_EQ(itens.rows.size(), 2u);
    EXPECT_EQ(itens.rows[0][0].asText(), "1001 10 64,9");
    EXPECT_EQ(itens.rows[1][0].asText(), "2001 4 89,9");
}

// The product search (F3 on the product) offers the products of the order's table in the lines
// the agent sells: the two of the walk-through, not Alcatra, which has no net weight.
TEST_F(DemoOrderRoad, TheProductSearchOffersTheTwoProductsOfTheTable) {
    abreLista();
    std::string oferecidos;
    user.expectModal<TF_DigitacaoPedidoDetalhe>(
        "F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& f) {
            digita(*f.DBEdit1, "201", *f.DBEdit4);
            user.expectModal<TF_DigitacaoPedidoDetalheProduto>(
                "F_DigitacaoPedidoDetalheProduto", [&](TF_DigitacaoPedidoDetalheProduto& i) {
                    user.expectModal<C_PesquisaGlobal5::TF_PesquisaGlobal5>(
                        "F_PesquisaGlobal5", [&](C_PesquisaGlobal5::TF_PesquisaGlobal5& p) {
                            data::Query& q = p.Query();
                            for (q.first(); !q.eof(); q.next())
                                oferecidos += q.fieldByName("Código").asString() + " ";
                            user.type(*p.Word_Search, "LING\n");
                        });
                    user.press(ui::Key::F3);
                    EXPECT_EQ(i.Codigo_Produto->text(), "2001");
                    user.expectMessage(MessageKind::Confirmation,
                                       "Dados alterados. Deseja gravar o registro?",
                                       ModalResult::No);
                    user.click(*i.B_Sair);
                });
            digita(*f.DBEdit4, "103", *f.DBEdit3);
            user.click(*f.B_Sair);
        });
    user.click(*lista->B_Novo);
    EXPECT_EQ(oferecidos, "2001 1001 ");
}

}  // namespace
}  // namespace orders::testing
