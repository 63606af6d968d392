// The stock query's actions driven as a user: the stock-update job, the order-detail refusals,
// the order opened through the real order list, and the refresh of the orders and the product
// row afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/erpdb/Database.h"
#include "stock/U_ConsultaEstoqueVendas.h"
#include "stock/U_ConsultaPedidosDetalheCliente.h"
#include "tests/stock/EstoqueFixture.h"

namespace {

using U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas;

constexpr const char* kSemAlterar =
    "Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar Pedidos "
    "enviados para "
    "Expedição. Verifique as permissões no cadastro de Entidade - Funcionário";

class AcoesTest : public stock::testing::EstoqueTest {
  protected:
    TF_ConsultaEstoqueVendas& abre() {
        auto& f = ui::createForm<TF_ConsultaEstoqueVendas>(app, "F_ConsultaEstoqueVendas");
        user.act(nullptr, [&] { f.show(); });
        return f;
    }
    // Focuses the product 2001, whose one order (102, item 3, 4 boxes reserved) shows below.
    void focaLinguica(TF_ConsultaEstoqueVendas& f) {
        ASSERT_TRUE(f.Q_Consulta.locate("CODIGO_PRODUTO", data::Variant("2001")));
        ASSERT_EQ(f.Q_ConsultaDetalhe.fieldByName("NUMERO_PEDIDO").asString(), "102");
    }
};

// The job runs the stock routine of the job queue: it drops the reservations that no longer hold
// stock (here the one of order 102, cancelled meanwhile) and stamps its last run.
TEST_F(AcoesTest, StockJobRunsTheScheduledRoutine) {
    constexpr const char* kConcluido = "Procedimento de atualização do Estoque concluído.";
    constexpr const char* kErro = "Ocorreu algum erro na atualização do Estoque.";
    const std::filesystem::path& pasta = db.folder();
    auto agenda = [&](const std::string& what) {
        erpdb::Database::removeJob(pasta, 1);
        if (!what.empty()) erpdb::Database::scheduleJob(pasta, what, "QUARN_PCP");
    };
    struct Caso {
        const char* id;
        std::string job;  // the job scheduled before the click; empty: none
        ui::ModalResult resposta;
        const char* mensagem;  // null: none
        const char* rotulo;
        const char* reservas;  // reservations left
        const char* falhas;    // FAILURES of the stock job; empty: no job
    };
    const std::string rotina = erpdb::kJobAtualizaEstoque;
    const Caso casos[] = {
        {"No", rotina, ui::ModalResult::No, nullptr, "", "2", "0"},
        // The job's second statement writes a situation too long for its column: nothing of the run
        // stays and the failure is counted.
        {"failure", rotina + " UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'XX';", ui::ModalResult::Yes,
         kErro, "", "2", "1"},
        {"success", rotina, ui::ModalResult::Yes, kConcluido, "15/03/2024 10:30:00", "1", "0"},
        {"no job scheduled", "", ui::ModalResult::Yes, kErro, "", "1", ""},
    };
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 2");
    TF_ConsultaEstoqueVendas& f = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        agenda(c.job);
        user.expectMessage(ui::MessageKind::Confirmation,
                           "Deseja executar o processo de atualização do estoque?", c.resposta);
        if (c.mensagem)
            user.expectMessageBox(
                ".:: Advertência ::.",
                c.mensagem == kErro ? ui::MessageKind::Error : ui::MessageKind::Information,
                c.mensagem);
        user.click(*f.b_AtualizarEstoque);
        EXPECT_EQ(f.lbl_ultimaAtualizacaoJob->caption(), c.rotulo);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN_VEN.ESTOQUE_RESERVADO"), c.reservas);
        EXPECT_EQ(scalar("SELECT MAX(FAILURES) FROM DBA_JOBS"), c.falhas);
    }
}

TEST_F(AcoesTest, OrderDetailRefusalsWithTheirTexts) {
    TF_ConsultaEstoqueVendas& f = abre();
    focaLinguica(f);

    // Another line of business: nothing at all.
    exec("UPDATE QUARN_FIS.EMPRESA SET RAMO_ATIVIDADE = 'DIST' WHERE CODIGO_EMPRESA = 1");
    user.click(*f.DetalhesPedido1);
    EXPECT_EQ(U_DigitacaoPedido::F_DigitacaoPedido, nullptr);
    exec("UPDATE QUARN_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");

    // No right to change orders: the message before any list exists.
    exec("UPDATE QUARN_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0 WHERE USERNAME = 'TESTER'");
    user.expectMessageBox("Atenção", ui::MessageKind::Warning, kSemAlterar);
    user.click(*f.DetalhesPedido1);
    exec("UPDATE QUARN_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1 WHERE USERNAME = 'TESTER'");

    // An order of a sales team the user is not in: the team's code and description.
    exec(
        "INSERT INTO QUARN_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
        "VALUES (950, 'T9', 'Varejo Sul')");
    exec("UPDATE QUARN_VEN.PEDIDO SET ID_EQUIPE_VENDA = 950 WHERE SEQUENCIAL_PEDIDO = 2");
    user.click(*f.B_Localiza);
    focaLinguica(f);
    user.expectMessageBox("Atenção", ui::MessageKind::Warning,
                          "Este pedido não pode ser exibido. O Funcionário não pertence a Equipe "
                          "de vendas ou não tem "
                          "permissão para visualizar os pedidos da equipe.\rVerifique no cadastro "
                          "da Equipe de Vendas "
                          "T9 - Varejo Sul na aba Usuários");
    user.click(*f.DetalhesPedido1);
    EXPECT_EQ(U_DigitacaoPedido::F_DigitacaoPedido, nullptr) << "the list was released";
}

// The order opens through the real order list: its change action reaches the order form. Until
// the order form is part of the library that action reports that it is not available; the
// orders are checked and the product row refreshed afterwards all the same.
TEST_F(AcoesTest, OrderOpenedThroughTheOrderListThenTheOrdersAndTheRowAreRefreshed) {
    TF_ConsultaEstoqueVendas& f = abre();
    focaLinguica(f);
    EXPECT_EQ(f.Q_Consulta.fieldByName("PEDIDO_CAIXA").asString(), "4");
    // Meanwhile the order grew to 6 boxes.
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE = 6 WHERE SEQUENCIAL_ITEM_PEDIDO = 3");
    exec("UPDATE QUARN_VEN.ESTOQUE_RESERVADO SET QUANTIDADE = 6 WHERE ID_ESTOQUE_RESERVADO = 902");
    const std::string pedido = f.Q_ConsultaDetalhe.fieldByName("SEQUENCIAL_PEDIDO").asString();
    // The list opens the order form on the focused order; the user leaves it untouched, so no
    // question comes.
    user.expectModal("F_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
        ASSERT_NE(U_DigitacaoPedido::F_DigitacaoPedido, nullptr);
        EXPECT_EQ(U_DigitacaoPedido::F_DigitacaoPedido->MainTable.fieldByName("SEQUENCIAL_PEDIDO")
                      .asString(),
                  pedido);
        user.click(*static_cast<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe&>(form).B_Sair);
    });
    user.click(*f.DetalhesPedido1);
    EXPECT_EQ(U_DigitacaoPedido::F_DigitacaoPedido, nullptr) << "the list is released";
    EXPECT_EQ(U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe, nullptr)
        << "and so is the order form";
    EXPECT_EQ(f.Q_ConsultaDetalhe.fieldByName("QUANTIDADE").asString(), "6");
    EXPECT_EQ(f.Q_Consulta.fieldByName("CODIGO_PRODUTO").asString(), "2001") << "the focus stayed";
    EXPECT_EQ(f.Q_Consulta.fieldByName("PEDIDO_CAIXA").asString(), "6") << "the row was reloaded";
    EXPECT_EQ(
        scalar(
            "SELECT QUANTIDADE FROM QUARN_VEN.ESTOQUE_RESERVADO WHERE ID_ESTOQUE_RESERVADO = 902"),
        "6");
}

// Focusing an order enables the order button, focusing a product disables it; a key released in
// the product grid reloads the row when its orders no longer add up to it.
TEST_F(AcoesTest, OrderButtonFollowsTheFocusAndAKeyRefreshesTheRow) {
    TF_ConsultaEstoqueVendas& f = abre();
    EXPECT_FALSE(f.B_DetalhePedido->isEnabled());
    focaLinguica(f);
    f.DBTVConsultaDetalhe->setFocusedRowIndex(0);
    EXPECT_TRUE(f.B_DetalhePedido->isEnabled());
    const int linha = f.DBTVConsulta->focusedRowIndex();
    f.DBTVConsulta->setFocusedRowIndex(linha);
    EXPECT_FALSE(f.B_DetalhePedido->isEnabled());

    exec("UPDATE QUARN_VEN.ESTOQUE_RESERVADO SET QUANTIDADE = 5 WHERE ID_ESTOQUE_RESERVADO = 902");
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 3");
    f.Q_ConsultaDetalhe.close();
    f.Q_ConsultaDetalhe.open();
    user.act(f.grdFamiliaGrupo, [&] { f.DBTVConsulta->keyUp(ui::Key::Down); });
    EXPECT_EQ(f.Q_Consulta.fieldByName("PEDIDO_CAIXA").asString(), "5");
    EXPECT_EQ(f.Q_Consulta.updateStatus(), data::UpdateStatus::Modified)
        << "in the local cache only";
}

TEST_F(AcoesTest, CustomerDetailShowsTheCustomerOfTheOrderRow) {
    exec(
        "UPDATE QUARN_FIN.CLIENTE SET CONTATO = 'Rita', FONE = '55 3333-0000', ENDERECO = 'Rua A', "
        "NUMERO = '10' "
        "WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM QUARN_VEN.PEDIDO WHERE "
        "SEQUENCIAL_PEDIDO = 2)");
    TF_ConsultaEstoqueVendas& f = abre();
    focaLinguica(f);
    user.expectModal("F_ConsultaPedidosDetalheCliente", [&](ui::Form& d) {
        EXPECT_EQ(d.caption(), "Detalhes do Cliente");
        EXPECT_EQ(d.get<ui::DBText>("DBTextCONTATO").caption(), "Rita");
        EXPECT_EQ(d.get<ui::DBText>("DBTextENDERECO").caption(), "Rua A 10");
        EXPECT_EQ(d.get<ui::DBText>("DBTextFONE").caption(), "55 3333-0000");
        user.press(ui::Key::Escape);
    });
    ui::BandedGridTableView& v = *f.DBTVConsultaDetalhe;
    // A click on another cell opens nothing; the customer's name is a link.
    user.act(nullptr, [&] { v.cellClick(0, *v.columnByFieldName("CIDADE")); });
    user.act(nullptr, [&] { v.cellClick(0, *v.columnByFieldName("RAZAO_SOCIAL_CLIENTE")); });
    EXPECT_EQ(U_ConsultaPedidosDetalheCliente::F_ConsultaPedidosDetalheCliente, nullptr);
    // The order was typed by a user who checks stock: the read-only check box shows it.
    EXPECT_TRUE(v.isCellChecked(0, *v.columnByFieldName("VALIDA_COTA_ESTOQUE")));
    exec("UPDATE QUARN_RH.FUNCIONARIO SET VERIFICA_ESTOQUE = NULL");
    user.click(*f.B_Localiza);
    EXPECT_FALSE(v.isCellChecked(0, *v.columnByFieldName("VALIDA_COTA_ESTOQUE")));
}

}  // namespace
