// The load-list screens' controls as a user works them: "Romaneio", ">>" into an open list, the
// route-planner lock, the arrows, the name choice, "my orders", the title sort and the layout.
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
using Pesquisa = C_PesquisaGlobal5::TF_PesquisaGlobal5;

// Takes list `numero` in the search dialog of "Romaneio", which offers `oferecidos` lists.
auto escolhe(ui::testing::ScriptedUser& user, int oferecidos, const std::string& numero) {
    // The returned lambda runs later, when the dialog opens, so the count and the number are
    // captured by value. Only the user, who outlives the call, is held by reference.
    return [&user, oferecidos, numero](Pesquisa& p) {
        data::Query& q = p.Query();
        EXPECT_EQ(q.recordCount(), oferecidos);
        // The loop body is empty on purpose: the header alone moves the cursor, which stops on the
        // wanted list or at the end of the rows.
        for (q.first(); !q.eof() && q.fieldByName("Romaneio").asString() != numero; q.next()) {
        }
        // A failed ASSERT leaves only this lambda, so B_OK is not clicked on a wrong row, but the
        // calling test goes on.
        ASSERT_FALSE(q.eof()) << numero << " is not offered";
        user.click(*p.B_OK);
    };
}

TEST_F(TelaRomaneio, RomaneioOpensAnOpenListAndAddAllJoinsEachOrderAfterItsLastRow) {
    romaneio(60, "OBSERVACOES = 'Doca 2'");
    // Lists 61, of another company, and 62, already expedited, must not be offered. That is why
    // the dialog is expected to hold one list, number 60.
    romaneio(61, "CODIGO_EMPRESA = 2");
    romaneio(62, "EXPEDIDO = 1");
    // Order 4 is alone in the list but holds place 2, so numbering by count and numbering by
    // highest place give different results. The new orders must start at 3.
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 60, ORDEM_CARREGAMENTO = 2 WHERE "
        "SEQUENCIAL_PEDIDO = 4");
    clienteVencido(2);
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        EXPECT_TRUE(f.b_Romaneio->isVisible());
        ASSERT_TRUE(f.b_Romaneio->isEnabled());
        user.expectModal<Pesquisa>("F_PesquisaGlobal5", escolhe(user, 1, "60"));
        user.click(*f.b_Romaneio);
        EXPECT_EQ(f.gbRomaneio->caption(), " Romaneio Número - 60");
        EXPECT_EQ(f.lblQuantidadePedidos->caption(), "1");
        EXPECT_EQ(f.edtObservacoes->text(), "Doca 2");
        // B_Sair is disabled while the open list holds orders. The test therefore has to release
        // the list with b_Enviar before it can leave.
        EXPECT_FALSE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.b_Enviar->isEnabled());
        EXPECT_EQ(f.estado.existe_romaneio, 0);

        // One question is queued because order 2 is the one order moved to the overdue customer.
        // Answering No skips it without stopping the batch: order 1 takes place 3 and order 3
        // takes place 4.
        user.expectMessageBox(".:Aviso:.", MessageKind::Confirmation, kPerguntaVencido,
                              ModalResult::No);
        user.click(*f.b_Adiciona_Todos);
        EXPECT_EQ(pedidos(), "1:60/3 2:-/0 3:60/4 4:60/2 ")
            << "after the last row; the refused order uses no number";
        EXPECT_EQ(f.view_Pedidos->rowCount(), 1) << "order 2 is still offered";
        EXPECT_EQ(f.lblQuantidadePedidos->caption(), "3");
        user.click(*f.b_Enviar);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(texto("SELECT EXPEDIDO FROM QUARN_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 60"), "1");
}

// Without a hand-over (the list's grid filtered to no row) the order grid shows the list's
// searched period; ">>" into an open list reads it again up to the list's end-date field.
TEST_F(TelaRomaneio, AddAllIntoAnOpenListReadsTheGridUpToTheListsEndDateField) {
    romaneio(60);
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 60, ORDEM_CARREGAMENTO = 1 WHERE "
        "SEQUENCIAL_PEDIDO = 4");
    clienteVencido(2);
    abre();
    user.filter(coluna("NUMERO_PEDIDO"), {"1004"});
    // The two filters exclude each other: number 1004 is order 4, while customer 102 has only
    // order 2. No row remains, so nothing is handed over to the screen.
    user.filter(coluna("CODIGO_CLIENTE"), {"102"});
    ASSERT_EQ(lista->view_Pedido->rowCount(), 0);
    gera("F_AdicionaPedidoRomaneio", [&](TF_AdicionaPedidoRomaneio& f) {
        // Order 4 is already on list 60, which leaves orders 1, 2 and 3 on offer.
        EXPECT_EQ(f.view_Pedidos->rowCount(), 3);
        user.expectModal<Pesquisa>("F_PesquisaGlobal5", escolhe(user, 1, "60"));
        user.click(*f.b_Romaneio);
        const data::DateTime fim = *lista->DataFinal->date();
        // Moving the end date back one day, after the screen has read its grid, separates the
        // field from the searched period. Order 2, dated today, then lies inside the period but
        // past the field.
        lista->DataFinal->setDate(data::DateTime{fim.days - 1});
        user.expectMessageBox(".:Aviso:.", MessageKind::Confirmation, kPerguntaVencido,
                              ModalResult::No);
        user.click(*f.b_Adiciona_Todos);
        // Orders 1 and 3 join although the field now ends yesterday, because the batch comes from
        // the grid as it stood before the click. Order 4 holds place 1, so they get 2 and 3.
        EXPECT_EQ(pedidos(), "1:60/2 2:-/0 3:60/3 4:60/1 ");
        EXPECT_EQ(f.view_Pedidos->rowCount(), 0) << "order 2, of today, is past the field's end";
        // The checkbox makes the grid read again, this time by the searched period, so order 2
        // comes back without the date field being restored.
        user.click(*f.chkMeusPedidos);
        EXPECT_EQ(f.view_Pedidos->rowCount(), 1) << "other readings keep the searched period";
        user.click(*f.b_Enviar);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, AddAllIntoAPickedListNumbersAfterItsHighest) {
    funcionario("ALTERAR_PEDIDOS = 1");
    romaneio(50);
    // Place 7 on the list's single order tells the highest place from the count: the next order
    // must get 8, not 2.
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 50, ORDEM_CARREGAMENTO = 7 WHERE "
        "SEQUENCIAL_PEDIDO = 4");
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.ctrlClick(*f.view_Pedidos, 0);
        // A user with ALTERAR_PEDIDOS is asked about a new list when none is open. Answering No
        // leads to the picker, where an existing list's number is typed.
        user.expectMessage(MessageKind::Confirmation, "Deseja gerar um novo romaneio? ",
                           ModalResult::No);
        user.expectModal<TF_DigitacaoPedidoSelecionaRomaneio>(
            "F_DigitacaoPedidoSelecionaRomaneio", [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
                user.type(*p.NumEdit1, "50");
                user.click(*p.B_Sair);
            });
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:50/8 2:-/0 3:-/0 4:50/7 ");
        // List 50 is open by now, so neither the question nor the picker is expected again. Orders
        // 2 and 3 go on from place 8 with 9 and 10.
        user.click(*f.b_Adiciona_Todos);
        EXPECT_EQ(pedidos(), "1:50/8 2:50/9 3:50/10 4:50/7 ");
        user.click(*f.b_Enviar);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, TheLoadingOrderScreensCostObjectRefusal) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // Category 2 gets cost object 7 and order 3 is moved to that category, so order 3 differs from
    // order 1, which starts the list.
    exec(
        "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 7 WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 3");
    const char* kObjetoCusto =
        "A categoria do pedido (3) não possui o mesmo objeto de custo do romaneio!";
    tela("F_AdicionaPedidoRomaneioCarregamento", [&](TF_AdicionaPedidoRomaneio& f) {
        // Order 1 goes in alone to start list 1000. The two refusals that follow are then measured
        // against a list that already has a cost object.
        user.ctrlClick(*f.view_Pedidos, 0);
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:1000/1 2:-/0 3:-/0 4:-/0 ");
        user.ctrlClick(*f.view_Pedidos, 0);  // order 2
        user.ctrlClick(*f.view_Pedidos, 1);  // order 3
        user.expectMessage(MessageKind::Error, kObjetoCusto);
        // Order 2 would fit, but it shares the batch with order 3. This command checks the whole
        // selection before it assigns any order.
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:1000/1 2:-/0 3:-/0 4:-/0 ") << "\">\": nothing of the batch";
        user.expectMessage(MessageKind::Error, kObjetoCusto);
        // Here the orders are assigned one after another: order 2 is in with place 2 when order 3
        // is refused, and order 4, which comes later, is not reached.
        user.click(*f.b_Adiciona_Todos);
        EXPECT_EQ(pedidos(), "1:1000/1 2:1000/2 3:-/0 4:-/0 ") << "\">>\": the earlier one stays";
        EXPECT_EQ(f.view_Romaneio->rowCount(), 2);
        EXPECT_EQ(f.view_Pedidos->rowCount(), 2);
        // Taking all orders out deletes the list this screen created, which is why no list is left
        // at the end.
        user.click(*f.b_Remove_Todos);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(romaneios(), 0);
}

TEST_F(TelaRomaneio, TheLoadingOrderScreenTakesAMarchantOrderOnlyAlone) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // Orders 3 and 4: agent 301 passes the commission on and is its customer's own entity.
    exec("INSERT INTO QUARN_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'R')");
    exec(
        "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, "
        "ID_TIPO_COMISSAO) VALUES (301, 1, 1)");
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 301 WHERE SEQUENCIAL_PEDIDO IN (3, "
        "4)");
    const char* kSozinho =
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";
    tela("F_AdicionaPedidoRomaneioCarregamento", [&](TF_AdicionaPedidoRomaneio& f) {
        // The focused order is not a Marchant one itself, yet the whole command is refused because
        // the orders to be added include 3 and 4.
        f.view_Pedidos->setFocusedRowIndex(0);  // order 1, of a day with two Marchant orders
        user.expectMessage(MessageKind::Error, kSozinho);
        user.click(*f.b_Adiciona_Todos);
        user.ctrlClick(*f.view_Pedidos, 0);
        // The selection mixes ordinary order 1 with Marchant order 3. On this screen the whole
        // batch is refused, so order 1 does not go in alone.
        user.ctrlClick(*f.view_Pedidos, 2);
        user.expectMessage(MessageKind::Error, kSozinho);
        user.click(*f.b_Adiciona);
        // Counting the lists, and not just the orders, shows that the refusal comes before a list
        // is created, so no empty one is left behind.
        EXPECT_EQ(romaneios(), 0) << "nothing created";

        // Ctrl+click works on the selection already there. Clearing the refused batch first makes
        // sure order 3 is the only one selected.
        f.view_Pedidos->clearSelection();
        user.ctrlClick(*f.view_Pedidos, 2);  // order 3 alone: a list of its own
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:1000/1 4:-/0 ");
        // The rule is now tried the other way round: an ordinary order may not join a list that
        // already holds a Marchant one.
        user.ctrlClick(*f.view_Pedidos, 0);
        user.expectMessage(MessageKind::Information,
                           "O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! ");
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:1000/1 4:-/0 ");
        user.click(*f.b_Remove_Todos);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, AListSentToTheRoutePlannerIsLockedForAUserWithoutTheRight) {
    funcionario("ALTERAR_PEDIDOS = 1, PERMITE_ALTERAR_ROM_INTEGRADO = 0");
    exec("UPDATE QUARN_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3 WHERE CODIGO_EMPRESA = 1");
    romaneio(60);
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 60, ORDEM_CARREGAMENTO = 1 WHERE "
        "SEQUENCIAL_PEDIDO = 4");
    // Order 4 is the list's only order, and its integration row with situation 'E' is what makes
    // list 60 count as sent to the planner.
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, "
        "SITUACAO_INTEGRACAO) VALUES (1, 4, 'E')");
    const char* kSemPermissao =
        "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado "
        "no Pathfind! Verifique!";
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.expectModal<Pesquisa>("F_PesquisaGlobal5", escolhe(user, 1, "60"));
        // The warning comes once a list is chosen in the dialog. The locked list is still offered
        // there and is refused only when it is to be opened.
        user.expectMessage(MessageKind::Warning, kSemPermissao);
        user.click(*f.b_Romaneio);
        EXPECT_FALSE(f.Q_Pedido_Romaneio.isActive()) << "the list is not opened";

        user.ctrlClick(*f.view_Pedidos, 0);
        // The refused list was not opened, so adding an order asks about a new list again. The
        // picker is a second way to list 60 and must meet the same lock.
        user.expectMessage(MessageKind::Confirmation, "Deseja gerar um novo romaneio? ",
                           ModalResult::No);
        user.expectModal<TF_DigitacaoPedidoSelecionaRomaneio>(
            "F_DigitacaoPedidoSelecionaRomaneio", [&](TF_DigitacaoPedidoSelecionaRomaneio& p) {
                user.type(*p.NumEdit1, "60");
                user.click(*p.B_Sair);
            });
        user.expectMessage(MessageKind::Warning, kSemPermissao);
        user.click(*f.b_Adiciona);
        EXPECT_EQ(pedidos(), "1:-/0 2:-/0 3:-/0 4:60/1 ") << "nothing joins";

        // With the right the list opens with every command.
        funcionario("PERMITE_ALTERAR_ROM_INTEGRADO = 1");
        // The right was granted while the screen was open and counts at the next choice, so the
        // screen does not work with the value it had when it opened.
        user.expectModal<Pesquisa>("F_PesquisaGlobal5", escolhe(user, 1, "60"));
        user.click(*f.b_Romaneio);
        EXPECT_EQ(f.gbRomaneio->caption(), " Romaneio Número - 60");
        for (ui::SpeedButton* b : {f.b_Adiciona_Todos, f.b_Adiciona, f.b_Remove_Todos, f.b_Remove})
            EXPECT_TRUE(b->isEnabled()) << b->name();
        user.click(*f.b_Enviar);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, TheArrowsFollowTheFocusedOrderAndBatchesLockTheRemoveCommands) {
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        user.click(*f.b_Adiciona_Todos);
        // The list has four rows, so 0, 1 and 3 stand for the first, a middle and the last one.
        // Only the middle row may move both ways.
        struct Case {
            int linha;
            bool sobe, desce;
        } cases[] = {{0, false, true}, {1, true, true}, {3, true, false}};
        for (const Case& c : cases) {
            f.view_Romaneio->setFocusedRowIndex(c.linha);
            EXPECT_EQ(f.b_Sobe->isEnabled(), c.sobe) << c.linha;
            EXPECT_EQ(f.b_Desce->isEnabled(), c.desce) << c.linha;
        }
        EXPECT_TRUE(f.b_Remove->isEnabled());
        // Order 2's item is expedited in a batch: no order of the list may leave.
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
            "SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 2)");
        f.view_Romaneio->setFocusedRowIndex(1);
        // The batch row was inserted directly in the database, so the move is what makes the
        // screen look again. Order 2 swaps places with order 3, and the remove commands are locked
        // from then on.
        user.click(*f.b_Desce);
        EXPECT_EQ(pedidos(), "1:1000/1 2:1000/3 3:1000/2 4:1000/4 ");
        EXPECT_FALSE(f.b_Remove->isEnabled());
        EXPECT_FALSE(f.b_Remove_Todos->isEnabled());
        EXPECT_EQ(f.Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 2)
            << "the moved order keeps the focus";
        // With both remove commands locked the list cannot be emptied, so releasing it is the way
        // left to get B_Sair enabled.
        user.click(*f.b_Enviar);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, TheNameChoiceAndTheTitleSort) {
    exec("UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102 WHERE SEQUENCIAL_PEDIDO = 4");
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        // Columns count from zero, so index 5 is the sixth. The reference stays valid when the
        // name choice changes the caption and field of this same column.
        ui::GridColumn& sexta = f.view_Pedidos->column(5);
        EXPECT_EQ(sexta.caption(), "Nome Fantasia");
        EXPECT_EQ(f.view_Pedidos->displayText(3, sexta), "Casa de Carnes");
        user.choose(*f.rdgNomeSocialRazaoSocial, "Razão Social");
        for (ui::GridTableView* view : {f.view_Pedidos, f.view_Romaneio}) {
            EXPECT_EQ(view->column(5).caption(), "Razão Social");
            EXPECT_EQ(view->column(5).fieldName(), "RAZAO_SOCIAL_CLIENTE");
        }
        EXPECT_EQ(f.view_Pedidos->displayText(3, sexta), "Açougue São João");

        // Customer 102 is "Açougue São João" by this name, which sorts first, so order 4 moves
        // from row 3 to row 0.
        f.view_Pedidos->columnHeaderClick(sexta);
        EXPECT_EQ(f.Q_Pedidos.sql().line(f.Q_Pedidos.sql().count() - 1),
                  "ORDER BY \"RAZAO_SOCIAL_CLIENTE\"");
        EXPECT_EQ(f.view_Pedidos->displayText(0, f.view_Pedidos->column(0)), "1004")
            << "sorted by the customer's name";
        // The sort stays when the grid is read again.
        user.click(*f.CHK_FiltroData);
        // The second click puts the date filter back as it was. Each click reads the grid again,
        // so the sort has to survive several readings.
        user.click(*f.CHK_FiltroData);
        user.click(*f.chkMeusPedidos);
        EXPECT_EQ(f.view_Pedidos->displayText(0, f.view_Pedidos->column(0)), "1004");

        // The list's grid keeps its sort on this screen.
        const std::string antes = f.Q_Pedido_Romaneio.sql().text();
        user.click(*f.b_Adiciona_Todos);
        // The SQL text was saved before the list was filled. Finding it unchanged after the title
        // click shows that no ORDER BY was added or replaced.
        f.view_Romaneio->columnHeaderClick(f.view_Romaneio->column(1));
        EXPECT_EQ(f.Q_Pedido_Romaneio.sql().text(), antes);
        user.click(*f.b_Remove_Todos);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, TheLoadingOrderScreensListSortsByATitle) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // Giving order 1 the customer whose trade name sorts last lets the test see the sort: its
    // number, 1001, must move from row 0 to row 3.
    exec("UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102 WHERE SEQUENCIAL_PEDIDO = 1");
    tela("F_AdicionaPedidoRomaneioCarregamento", [&](TF_AdicionaPedidoRomaneio& f) {
        user.click(*f.b_Adiciona_Todos);
        EXPECT_EQ(f.view_Romaneio->displayText(0, f.view_Romaneio->column(1)), "1001");
        // In this grid the order number is column 1, not column 0 as in the grid of offered
        // orders, and the name column sorts by FANTASIA.
        f.view_Romaneio->columnHeaderClick(f.view_Romaneio->column(5));
        EXPECT_EQ(f.Q_Pedido_Romaneio.sql().line(f.Q_Pedido_Romaneio.sql().count() - 1),
                  "ORDER BY \"FANTASIA\"");
        EXPECT_EQ(f.view_Romaneio->displayText(3, f.view_Romaneio->column(1)), "1001")
            << "\"Casa de Carnes\" after \"Bom Preço\"";
        user.click(*f.b_Remove_Todos);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, MyOrdersNarrowsTheGridAndIsForcedByThePermission) {
    // With order 2 typed by someone else, three of the four orders remain the user's own.
    exec("UPDATE QUARN_VEN.PEDIDO SET USUARIO_DIGITACAO = 'OUTRO' WHERE SEQUENCIAL_PEDIDO = 2");
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        EXPECT_FALSE(f.chkMeusPedidos->isChecked());
        EXPECT_TRUE(f.chkMeusPedidos->isEnabled());
        EXPECT_EQ(f.view_Pedidos->rowCount(), 4);
        user.click(*f.chkMeusPedidos);
        EXPECT_EQ(f.view_Pedidos->rowCount(), 3);
        user.click(*f.B_Sair);
    });
    // The list stays open and only the load-list screen is shown again, so the checkbox must take
    // its forced state from the permission each time the screen opens.
    funcionario("VISUALIZA_PEDIDOS_USUARIO = 1");
    gera("F_AdicionaPedidoRomaneio", [&](TF_AdicionaPedidoRomaneio& f) {
        EXPECT_TRUE(f.chkMeusPedidos->isChecked());
        EXPECT_FALSE(f.chkMeusPedidos->isEnabled());
        EXPECT_EQ(f.view_Pedidos->rowCount(), 3);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, TheGroupsShareTheWidthWhenTheWindowIsResized) {
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        f.resize(1200, 800);
        // The 40 is the width of pnlSetas and the 50 that of pnlBotoes; the two groups share what
        // is left.
        EXPECT_EQ(f.gbPedidos->width(), 555);  // (1200 - 40 - 50) / 2
        EXPECT_EQ(f.pnlBotoes->left(), 555);
        EXPECT_EQ(f.gbRomaneio->left(), 605);
        // The right group is 10 narrower than the left one: 605 + 545 = 1150, where pnlSetas
        // starts. Its 40 end at 1190, which leaves 10 free at the window's edge.
        EXPECT_EQ(f.gbRomaneio->width(), 545);
        EXPECT_EQ(f.pnlSetas->left(), 1150);
        EXPECT_EQ(f.lblObservacoes->left(), 605);
        // The notes field starts 2 after its label and ends level with the group above it. The
        // label's width is read from the form, not assumed.
        EXPECT_EQ(f.edtObservacoes->left(), 605 + f.lblObservacoes->width() + 2);
        EXPECT_EQ(f.edtObservacoes->left() + f.edtObservacoes->width(), 1150);
        EXPECT_EQ(f.pnlRodape->width(), 1200);
        EXPECT_EQ(f.width(), 1200);
        // An odd width leaves a half: (901 - 90) / 2 = 405.5. The expected 406 shows rounding up,
        // where cutting off would give 405.
        f.resize(901, 600);
        EXPECT_EQ(f.gbPedidos->width(), 406) << "rounded";
        EXPECT_EQ(f.pnlSetas->left() + f.pnlSetas->width(), 406 + 50 + 396 + 40);
        user.click(*f.B_Sair);
    });
}

TEST_F(TelaRomaneio, AddAllOfAThousandAndOneOrdersAssignsEveryOne) {
    exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
    exec("DELETE FROM QUARN_VEN.PEDIDO");
    // Oracle accepts at most 1000 values in one IN list, so 1001 orders is the smallest number
    // that no longer fits in a single list.
    for (int seq = 1; seq <= 1001; ++seq) {
        pedido(seq, {{"SITUACAO", "'A'"}});
        item(seq);
    }
    tela([&](TF_AdicionaPedidoRomaneio& f) {
        EXPECT_EQ(f.view_Pedidos->rowCount(), 1001);
        user.click(*f.b_Adiciona_Todos);
        EXPECT_EQ(f.lblQuantidadePedidos->caption(), "1001");
        // Releasing keeps the orders on the list after the screen closes, so the query below can
        // still count them.
        user.click(*f.b_Enviar);
        user.click(*f.B_Sair);
    });
    // Together the four figures prove the numbering: 1001 orders with 1001 different places
    // between 1 and 1001 leave no room for a gap or a duplicate.
    EXPECT_EQ(texto("SELECT COUNT(*) || '/' || MIN(ORDEM_CARREGAMENTO) || '/' || "
                    "MAX(ORDEM_CARREGAMENTO) || '/' || COUNT(DISTINCT ORDEM_CARREGAMENTO) FROM "
                    "QUARN_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1000"),
              "1001/1/1001/1001");
}

}  // namespace
