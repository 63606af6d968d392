// The order list's load-list command: the user's right, the orders the grid shows handed over
// under key 2, and the screen the sales parameters choose.
#include <gtest/gtest.h>

#include "framework/U_QUARN.h"
#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using ui::MessageKind;

// The load-list screen shows; the user closes it at once.
void fechaTela(ui::testing::ScriptedUser& user) {
    // The expectation is queued before the click that opens the screen, because that click returns
    // only after the modal screen has closed.
    user.expectModal<U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio>(
        "F_AdicionaPedidoRomaneio",
        [&](U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio& f) { user.click(*f.B_Sair); });
}

using LoadListCommand = ListCommandsTest;

// The 99 put under key 2 is a marker. Finding it unchanged shows that the command stopped at the
// refusal, before it rewrote the key.
TEST_F(LoadListCommand, WithoutTheRightNothingIsHandedOver) {
    abre();
    exec("DELETE FROM QUARN.CLAUSULA_IN");
    U_QUARN::InsereClausulaIn(2, data::Variant(99));
    user.expectMessage(MessageKind::Warning,
                       "Atenção! Usuário sem permissão para gerar romaneio! Verifique!");
    user.click(*lista->B_Carregamento);
    EXPECT_EQ(chave(2), (std::vector<int>{99}));
}

TEST_F(LoadListCommand, HandsOverTheOrdersTheGridShowsThenOpensTheScreen) {
    funcionario("PERMITE_GERAR_ROM_TELA_PEDIDO = 1");
    abre();
    // The filter works on order numbers while key 2 holds sequentials, so 1002 and 1004 are
    // expected below as 2 and 4.
    user.filter(coluna("NUMERO_PEDIDO"), {"1002", "1004"});
    // Starting on the last row makes the later check of row 1 meaningful: only the command can
    // have moved the cursor there.
    lista->MainTable.last();
    std::vector<int> entregues;
    int linha = 0;
    user.expectModal<U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio>(
        "F_AdicionaPedidoRomaneio", [&](U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio& f) {
            // Key and row are read while the screen is open, so they show what it finds, not what
            // is left after it closes.
            entregues = chave(2);
            linha = lista->MainTable.recNo();
            user.click(*f.B_Sair);
        });
    user.click(*lista->B_Carregamento);
    EXPECT_EQ(entregues, (std::vector<int>{2, 4})) << "what the screen found under key 2";
    EXPECT_EQ(linha, 1) << "back on the first row";
}

TEST_F(LoadListCommand, TheSalesParametersChooseTheScreen) {
    abre();
    EXPECT_EQ(lista->TelaDeRomaneio(), U_DigitacaoPedido::TelaRomaneio::AdicionaPedidoRomaneio);
    exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // The open dataset still holds the row read before the update; closing and reopening it
    // fetches the new parameter.
    lista->Q_Parametros.close();
    lista->Q_Parametros.open();
    EXPECT_EQ(lista->TelaDeRomaneio(),
              U_DigitacaoPedido::TelaRomaneio::AdicionaPedidoRomaneioCarregamento);
}

TEST_F(LoadListCommand, WithNoOrderListedKeyTwoIsEmptied) {
    funcionario("PERMITE_GERAR_ROM_TELA_PEDIDO = 1");
    exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
    exec("DELETE FROM QUARN_VEN.PEDIDO");
    abre();
    // The marker must disappear: with no order to hand over, the command still clears what an
    // earlier use left under key 2.
    U_QUARN::InsereClausulaIn(2, data::Variant(99));
    fechaTela(user);
    user.click(*lista->B_Carregamento);
    EXPECT_TRUE(chave(2).empty());
}

}  // namespace
