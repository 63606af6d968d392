// The load-list screens as a user works them from the order list's "&Gerar Romaneio": adding
// orders, taking them out, the loading order, releasing and closing, in both screens.
#include <gtest/gtest.h>

#include <string>

#include "orders/loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "tests/orders/list/LoadListScreenFixture.h"

namespace {

using orders::testing::TelaRomaneio;
using U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio;
using U_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio;
using ui::MessageKind;
using ui::ModalResult;

TEST_F(TelaRomaneio, AddAllThenReleaseMakesOneReleasedList) {
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        EXPECT_EQ(f.view_Pedidos->rowCount(), 4);
        // There is nothing to release until a list is open, so b_Enviar starts disabled.
        EXPECT_FALSE(f.b_Enviar->isEnabled());
        user.click(*f.b_Adiciona_Todos);
        EXPECT_EQ(f.view_Pedidos->rowCount(), 0);
        EXPECT_EQ(f.view_Romaneio->rowCount(), 4);
        EXPECT_EQ(f.gbRomaneio->caption(), " Romaneio Número - 1000");
        EXPECT_EQ(f.lblQuantidadePedidos->caption(), "4");
        EXPECT_EQ(f.lblPeso->caption(), "200,000 KG");
        // While the list holds orders B_Sair is off. It can be clicked at the end only because the
        // release closes the list and resets the screen.
        EXPECT_FALSE(f.B_Sair->isEnabled());
        user.type(*f.edtObservacoes, "Doca 1");
        user.click(*f.b_Enviar);
        // Release clears the title and the notes on the screen only. The query after the screen
        // closes finds "Doca 1" stored with the list.
        EXPECT_EQ(f.gbRomaneio->caption(), "Romaneio");
        EXPECT_EQ(f.edtObservacoes->text(), "");
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(pedidos(), "1:1000/1 2:1000/2 3:1000/3 4:1000/4 ");
    // The query needs no WHERE because this test creates the only list. The first figure, 1, is
    // the released mark, and the notes and the user follow.
    EXPECT_EQ(texto("SELECT EXPEDIDO || '/' || OBSERVACOES || '/' || USUARIO_VISTO FROM "
                    "QUARN_VEN.ROMANEIO"),
              "1/Doca 1/TESTER");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE USUARIO_INCLUSAO_ROMANEIO = "
                    "'TESTER'"),
              "4");
}

TEST_F(TelaRomaneio, AddSelectedRemoveAndMoveInTheLoadingOrder) {
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.expectMessage(MessageKind::Error,
                           "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e "
                           "clicando na linha desejada !");
        user.click(*f.b_Adiciona);
        // Order 4 is clicked before order 2 on purpose. Places follow the rows of the grid and not
        // the clicks, so order 2 gets 1 and order 4 gets 2.
        user.ctrlClick(*f.view_Pedidos, 3);
        user.ctrlClick(*f.view_Pedidos, 1);
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:-/0 2:1000/1 3:-/0 4:1000/2 ");
        // Orders 1 and 3 are left in the grid, so row 0 is order 1. It joins at the end with place
        // 3, although its own number is the lowest.
        user.ctrlClick(*f.view_Pedidos, 0);
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:1000/3 2:1000/1 3:-/0 4:1000/2 ") << "renumbered in sort order";

        f.view_Romaneio->setFocusedRowIndex(2);  // order 1, last
        // Moving up swaps two neighbours: order 1 goes from place 3 to 2, order 4 from 2 to 3, and
        // order 2 keeps place 1.
        user.click(*f.b_Sobe);
        EXPECT_EQ(pedidos(), "1:1000/2 2:1000/1 3:-/0 4:1000/3 ");

        user.ctrlClick(*f.view_Romaneio, 0);  // order 2
        // Taking out the first order closes the gap behind it: order 1 goes from place 2 to 1 and
        // order 4 from 3 to 2.
        user.click(*f.b_Remove);
        EXPECT_EQ(pedidos(), "1:1000/1 2:-/0 3:-/0 4:1000/2 ");
        EXPECT_EQ(f.lblQuantidadePedidos->caption(), "2");

        // The order is invoiced behind the screen's back, after the list was read. The removal
        // must notice the stored situation, not the one the grid was loaded with.
        exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 4");
        user.expectMessage(MessageKind::Error,
                           "Operação não Permitida! O Pedido (4), está Faturado!");
        // One invoiced order stops the whole command: order 1, which could leave, stays in as
        // well, so the list is not left half emptied.
        user.click(*f.b_Remove_Todos);
        EXPECT_EQ(pedidos(), "1:1000/1 2:-/0 3:-/0 4:1000/2 ") << "nothing removed";
        exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 4");
        user.click(*f.b_Remove_Todos);
        // An emptied list puts the screen back to its opening state, with the plain title and
        // B_Sair enabled again.
        EXPECT_EQ(f.lblPeso->caption(), "0.000");
        EXPECT_EQ(f.gbRomaneio->caption(), "Romaneio");
        EXPECT_TRUE(f.B_Sair->isEnabled());
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:-/0 4:-/0 ");
    EXPECT_EQ(romaneios(), 0) << "the emptied list, created here, goes";
}

TEST_F(TelaRomaneio, ClosingAsksToReleaseAndNoTakesTheOrdersOut) {
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.click(*f.b_Adiciona_Todos);
        // The question is queued now because closing the window raises it. Answering No does not
        // cancel the close: the orders are taken out and the screen goes away.
        user.expectMessage(MessageKind::Confirmation,
                           "Deseja enviar o romaneio gerado para expedição ?", ModalResult::No);
        EXPECT_FALSE(f.B_Sair->isEnabled()) << "the window's own close button is left";
        user.close(f);
    });
    EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:-/0 4:-/0 ");
    // The list was created during this showing, so it is deleted once its orders are out. A list
    // that existed before is kept.
    EXPECT_EQ(romaneios(), 0);
}

TEST_F(TelaRomaneio, TheQuestionForAUserWhoMayChangeOrdersAndACancelledPickerChangeNothing) {
    funcionario("ALTERAR_PEDIDOS = 1");
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.expectMessage(MessageKind::Confirmation, "Deseja gerar um novo romaneio? ",
                           ModalResult::No);
        // SpeedButton3 leaves the picker without a choice. The whole command is then dropped: no
        // order is assigned, no list is opened and none is created.
        user.expectModal<TF_DigitacaoPedidoSelecionaRomaneio>(
            "F_DigitacaoPedidoSelecionaRomaneio",
            [&](TF_DigitacaoPedidoSelecionaRomaneio& p) { user.click(*p.SpeedButton3); });
        user.click(*f.b_Adiciona_Todos);
        EXPECT_FALSE(f.Q_Pedido_Romaneio.isActive());
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:-/0 4:-/0 ");
    EXPECT_EQ(romaneios(), 0);
}

TEST_F(TelaRomaneio, TheLoadingOrderScreenGivesABatchOneOrderAndRefusesToCloseWhileFilled) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // Order 4 is made an order still being typed and not closed. This screen offers it beside the
    // approved ones.
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'E', FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 4");
    tela("F_AdicionaPedidoRomaneioCarregamento", [&](TF_AdicionaPedidoRomaneio& f) {
        EXPECT_EQ(f.view_Pedidos->rowCount(), 4) << "typed and open orders are offered";
        user.ctrlClick(*f.view_Pedidos, 0);
        user.ctrlClick(*f.view_Pedidos, 1);
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:1000/1 2:1000/2 3:-/0 4:-/0 ") << "a new list is renumbered";
        f.view_Romaneio->setFocusedRowIndex(1);  // order 2
        // Swapping orders 1 and 2 first gives the list places that differ from the order numbers.
        // A renumbering at the next addition would therefore show.
        user.click(*f.b_Sobe);
        EXPECT_EQ(pedidos(), "1:1000/2 2:1000/1 3:-/0 4:-/0 ");
        user.ctrlClick(*f.view_Pedidos, 0);  // order 3 joins the open list last
        // Order 3 gets the next place, 3, while orders 1 and 2 keep the places the user gave them
        // with the arrow.
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:1000/2 2:1000/1 3:1000/3 4:-/0 ") << "the others keep theirs";
        EXPECT_FALSE(f.B_Sair->isEnabled());
        // The window's own close button asks no question on this screen. It is simply refused, and
        // the form stays modal until the list is empty.
        user.close(f);
        EXPECT_TRUE(f.isModal()) << "refused while filled";
        user.click(*f.b_Remove_Todos);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(romaneios(), 0);
}

TEST_F(TelaRomaneio, APickedListNumbersTheNewOrdersAfterItsHighestAndKeepsOthersOnClose) {
    funcionario("ALTERAR_PEDIDOS = 1");
    // List 50 belongs to another user and is already expedited. The picker still takes it by its
    // number, unlike the search dialog, which leaves expedited lists out.
    exec(
        "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
        "SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, EXPEDIDO, OBSERVACOES) VALUES (50, 1, SYSDATE, "
        "1, 'OUTRO', 1, 'Doca 9')");
    exec(
        "INSERT INTO QUARN_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, "
        "'OUTRO')");
    // Order 4 at place 3 was on the list before the screen opened. It sets the next places, 4 and
    // 5, and must be untouched at the end.
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 50, ORDEM_CARREGAMENTO = 3 WHERE "
        "SEQUENCIAL_PEDIDO = 4");
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.ctrlClick(*f.view_Pedidos, 0);
        user.ctrlClick(*f.view_Pedidos, 1);
        user.expectMessage(MessageKind::Confirmation, "Deseja gerar um novo romaneio? ",
                           ModalResult::No);
        user.expectModal<TF_DigitacaoPedidoSelecionaRomaneio>(
            "F_DigitacaoPedidoSelecionaRomaneio", [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
                user.type(*p.NumEdit1, "50");
                user.click(*p.B_Sair);
            });
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:50/4 2:50/5 3:-/0 4:50/3 ");
        EXPECT_EQ(f.edtObservacoes->text(), "Doca 9") << "the stored notes";
        // Answering No takes out only orders 1 and 2, which were added in this showing. Order 4
        // keeps place 3, and the list stays because it was not created here.
        user.expectMessage(MessageKind::Confirmation,
                           "Deseja enviar o romaneio gerado para expedição ?", ModalResult::No);
        user.close(f);
    });
    EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:-/0 4:50/3 ") << "only this showing's orders went";
    EXPECT_EQ(romaneios(), 1);
}

TEST_F(TelaRomaneio, AnOverdueCustomersOrderStaysOutUnlessSomeoneConsents) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(5, 'Carteira', 'CO')");
    // The due date is written year first here and appears day first in the question, as
    // 01/03/2024.
    exec(
        "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE, "
        "NUMERO_TITULO, ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, CODIGO_EMPRESA_LOCAL) VALUES (1, "
        "80, 102, 'T-1', 5, DATE '2024-03-01', 1)");
    exec("UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102 WHERE SEQUENCIAL_PEDIDO = 2");
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.expectMessageBox(".:Aviso:.", MessageKind::Confirmation,
                              "O cliente \"102 - Açougue São João\" possui título vencido desde "
                              "01/03/2024. Confirma a inclusão deste pedido no Romaneio?",
                              ModalResult::No);
        // The refusal concerns order 2 alone. The other three go in and are numbered 1 to 3, so
        // the order left out makes no gap at place 2.
        user.click(*f.b_Adiciona_Todos);
        EXPECT_EQ(f.lblQuantidadePedidos->caption(), "3");
        user.click(*f.b_Enviar);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(pedidos(), "1:1000/1 2:-/0 3:1000/2 4:1000/3 ");
}

TEST_F(TelaRomaneio, MarchantOrdersTravelAlone) {
    // Order 3's agent 301 passes the commission on and is its customer's own entity.
    exec("INSERT INTO QUARN_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'R')");
    exec(
        "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, "
        "ID_TIPO_COMISSAO) VALUES (301, 1, 1)");
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, "
        "ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (301, 1, 0)");
    exec("UPDATE QUARN_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 301 WHERE SEQUENCIAL_PEDIDO = 3");
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.ctrlClick(*f.view_Pedidos, 2);
        user.ctrlClick(*f.view_Pedidos, 0);
        user.expectMessage(MessageKind::Information,
                           " É necessário criar um Romaneio para cada Pedido de Representante do "
                           "tipo Marchant! Os pedidos: 3, não serão incluidos no romaneio!");
        // Unlike the loading-order screen, this one splits a mixed batch: order 1 starts the list,
        // and Marchant order 3 is left out and named in the message.
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:1000/1 2:-/0 3:-/0 4:-/0 ");
        // Order 1 has left the grid, so row 1 is now order 3. With no ordinary order beside it to
        // add, the answer is an error and nothing changes.
        user.ctrlClick(*f.view_Pedidos, 1);  // order 3 alone, into the open list
        user.expectMessage(MessageKind::Error,
                           " É necessário criar um Romaneio para cada Pedido de Representante do "
                           "tipo Marchant ! ");
        user.click(*f.b_Adiciona);
        // The list must be emptied before order 3 can have one of its own. Order 1 also returns to
        // the grid, which puts order 3 back on row 2.
        user.click(*f.b_Remove_Todos);
        user.ctrlClick(*f.view_Pedidos, 2);  // order 3 alone: a list of its own
        user.click(*f.b_Adiciona);
        // The new list is 1001 and not 1000: the number of the deleted list is not used again.
        EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:1001/1 4:-/0 ");
        user.ctrlClick(*f.view_Pedidos, 0);
        user.expectMessage(MessageKind::Information,
                           "O Romaneio já possui um representante Marchant. Crie um novo "
                           "Romaneio!! ");
        user.click(*f.b_Adiciona);
        // The list is emptied because B_Sair stays disabled while it holds order 3.
        user.click(*f.b_Remove_Todos);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:-/0 4:-/0 ");
}

}  // namespace
