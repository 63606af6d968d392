// The customer's credit on the order form, on the stand-in database: the figures as shown (local
// and replicated), the three limit checks over a table of cases, the history refresh and its
// retries, the update and request buttons, and an item save that fails after a refresh.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Sleep.h"
#include "framework/bases/C_DetailGrid5.h"
#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using C_DetailGrid5::TF_DetailGrid5;
using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using ui::MessageKind;
using ui::ModalResult;

class CreditoCliente : public OrderFormTest {
  protected:
    void SetUp() override {
        OrderFormTest::SetUp();
        // Pauses are counted, not waited for.
        framework::testing_substituiSleep([this](int ms) { pausas.push_back(ms); });
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
            "(2, 'Cartão', 'CT')");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, "
            "ID_ESPECIE_COBRANCA) VALUES (201, 2)");
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
        exec("UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1");
        pedido(1, {{"FECHADO", "0"}});
    }
    void TearDown() override {
        framework::testing_substituiSleep({});
        OrderFormTest::TearDown();
    }

    void replicado() { exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1"); }

    // Leaves the order form; a header an action changed is not saved (No).
    void sai(TF_DigitacaoPedidoDetalhe& f) {
        if (f.MainTable->updatesPending() || U_QUARN::RegistroAlterado(f.MainTable))
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
        user.click(*f.B_Sair);
    }

    double conta(const std::string& sql) { return conn().execute(sql).rows[0][0].asDouble(); }
    // The history rows of customer 101.
    double historicos() {
        return conta(
            "SELECT COUNT(*) FROM QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = "
            "101");
    }

    std::vector<int> pausas;
};

TEST_F(CreditoCliente, LocalFiguresAreShownWithTheirFormatAndColours) {
    // Limit 1000 + 10% tolerance - 300 receivable - 500 of open orders = 300 available.
    exec(
        "UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 1000, LIMITE_PEDIDO = 2500, "
        "IGNORAR_LIMITE_CREDITO_MATRIZ = 1, "
        "INSCRICAO_ESTADUAL = '25.123.456-x' WHERE CODIGO_CLIENTE = 101");
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 10");
    exec(
        "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE) VALUES "
        "(1, 300, 101)");
    exec(
        "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE) VALUES "
        "(2, 999, 102)");
    exec(
        "INSERT INTO QUARN_VEN.PARCELA_CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "NUMERO_PARCELA, DIAS) "
        "VALUES (1, 1, 30)");
    exec(
        "INSERT INTO QUARN_VEN.PARCELA_CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "NUMERO_PARCELA, DIAS) "
        "VALUES (1, 2, 60)");
    exec("UPDATE QUARN_VEN.PEDIDO SET DATA_ENTREGA = DATE '2024-03-20'");
    item(1);
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.dbLimiteCreditoC->caption(), "1.000,00");
        EXPECT_EQ(f.dbTolLimiteCreditoC->caption(), "100,00");
        EXPECT_EQ(f.dbPedPendenteC->caption(), "500,00");
        EXPECT_EQ(f.dbSaldoC->caption(), "300,00");
        EXPECT_EQ(f.dbLimitePedidoC->caption(), "2.500,00");
        EXPECT_EQ(f.Q_Credito_Cliente.fieldByName("VALOR_DEBITO_TOTAL").asFloat(), 800);
        EXPECT_EQ(f.Q_Credito_Cliente.fieldByName("INSCRICAO_ESTADUAL").asString(), "25123456X");
        EXPECT_EQ(f.dbDescricaoSituacao->caption(), "Ativo");
        EXPECT_EQ(f.dbVencimentos->caption(), "19/04/2024 - 19/05/2024");
        EXPECT_EQ(f.dbSaldoC->font().color, ui::colors::Navy);
        // A customer that ignores its head office shows its own figures.
        EXPECT_TRUE(f.dbSaldoC->isVisible());
        EXPECT_FALSE(f.dbSaldoR->isVisible());
        // Local figures: no update note, no update button.
        EXPECT_FALSE(f.dbObsAtualizacaoLimiteCredito->isVisible());
        EXPECT_FALSE(f.btnAtualizaLimiteCredito->isVisible());
        EXPECT_FALSE(f.pnlAnaliseCredito->isVisible());
        sai(f);
    });

    // Less than nothing left: the balance turns red. A customer of a chain shows the chain's
    // figures.
    exec("UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 700, IGNORAR_LIMITE_CREDITO_MATRIZ = NULL");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.dbSaldoR->caption(), "-30,00");
        EXPECT_EQ(f.dbSaldoR->font().color, ui::colors::Red);
        EXPECT_TRUE(f.dbSaldoR->isVisible());
        EXPECT_TRUE(f.dbDebitoR->isVisible());
        EXPECT_FALSE(f.dbSaldoC->isVisible());
        sai(f);
    });
}

TEST_F(CreditoCliente, AnOutsideAnalysisShowsItsLogoInsteadOfTheButtons) {
    conn().execute(
        "INSERT INTO QUARN_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO, "
        "SUPPLIER_LOGOTIPO) "
        "VALUES (7, 'Análise', :LOGO)",
        {{"LOGO", erpdb::Blob{{0xFF, 0xD8, 0xFF, 0x00}}}});
    exec(
        "UPDATE QUARN_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2, ID_TIPO_ANALISE_CREDITO = 7 "
        "WHERE CODIGO_CLIENTE = 101");
    exec("UPDATE QUARN_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1");
    replicado();
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.pnlAnaliseCredito->isVisible());
        EXPECT_EQ(f.imgLogoAnaliseCredito->picture(),
                  (std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0x00}));
        EXPECT_FALSE(f.btnAtualizaLimiteCredito->isVisible());
        EXPECT_FALSE(f.dbObsAtualizacaoLimiteCredito->isVisible());
        // The opening shows the request button by the company's setting; a reload of the figures
        // (here by a check) hides it for such a customer.
        EXPECT_TRUE(f.B_SolicitaCredito->isVisible());
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning,
                              "Deseja sincronizar os dados do cliente (Informações de Crédito) de "
                              "acordo com a Matriz?",
                              ModalResult::Yes);
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning,
                              "O cliente deste pedido já atualizou os dados recentemente. Deseja "
                              "realmente atualizar os "
                              "dados novamente?",
                              ModalResult::No);
        user.act(&f, [&] { f.btnAtualizaLimiteCreditoClick(&f); });
        EXPECT_FALSE(f.B_SolicitaCredito->isVisible());
        sai(f);
    });
}

TEST_F(CreditoCliente, ReplicatedFiguresComeFromTheNewestHistoryRow) {
    replicado();
    exec("UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 5000 WHERE CODIGO_CLIENTE = 101");
    exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 10");
    // Two rows of a later day than the refresh the opening writes: the greater id of that day wins.
    const char* historico =
        "INSERT INTO QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, "
        "CODIGO_CLIENTE, "
        "DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
        "VALOR_DEBITO_PEDIDOS_PENDENTES, "
        "VALOR_DEBITO_TOTAL, VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) "
        "VALUES ";
    exec(std::string(historico) + "(80, 101, DATE '2024-03-16', 9, 9, 9, 9, 9, 'velho', 1)");
    exec(std::string(historico) +
         "(90, 101, DATE '2024-03-16', 1000, 200, 300, 900, 500, 'Matriz 16/03', 1)");
    item(1);  // 500 of this order, taken off the stored debt total
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(historicos(), 3) << "the opening refreshed the history once";
        EXPECT_EQ(f.dbLimiteCreditoR->caption(), "1.000,00");
        EXPECT_EQ(f.dbTolLimiteCreditoR->caption(), "100,00");
        EXPECT_EQ(f.dbSaldoR->caption(), "600,00");
        EXPECT_EQ(f.Q_Credito_Cliente.fieldByName("VALOR_DEBITO_TOTAL").asFloat(), 400);
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->caption(), "Matriz 16/03");
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->font().color, ui::colors::Black);
        EXPECT_TRUE(f.dbObsAtualizacaoLimiteCredito->isVisible());
        EXPECT_TRUE(f.btnAtualizaLimiteCredito->isVisible());
        sai(f);
    });

    // A customer without history: zeros and the red note. (Every run fails: its key is taken.)
    exec("DELETE FROM QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL");
    for (int id = 2; id <= 4; ++id)
        exec(std::string(historico) + "(" + std::to_string(id) +
             ", 102, DATE '2024-03-01', 0, 0, 0, 0, 0, NULL, 1)");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.dbSaldoR->caption(), "0,00");
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->caption(), "LIMITE DESATUALIZADO!!!");
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->font().color, ui::colors::Red);
        sai(f);
    });
    EXPECT_EQ(pausas, (std::vector<int>{1000, 1000, 1000}));
    EXPECT_EQ(historicos(), 0);
}

// The history refresh: a run that fails pauses a second and runs again, three runs at most; it
// runs once per showing until the update button (or a save) asks again.
TEST_F(CreditoCliente, TheHistoryRefreshRetriesAndRunsOncePerForm) {
    replicado();
    // The first two keys the sequence gives are taken: two runs fail, the third writes row 3.
    for (int id = 1; id <= 2; ++id)
        exec(
            "INSERT INTO QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, "
            "CODIGO_CLIENTE, "
            "DATA_ATUALIZACAO) VALUES (" +
            std::to_string(id) + ", 102, DATE '2024-03-01')");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(pausas, (std::vector<int>{1000, 1000}));
        EXPECT_EQ(conta("SELECT MAX(ID_HISTORICO_LIMITE_CREDITO) FROM "
                        "QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL "
                        "WHERE CODIGO_CLIENTE = 101"),
                  3);
        // The replicated figures already open are used by the checks without a new refresh.
        EXPECT_FALSE(f.UltrapassouLimiteCredito(0, false));
        EXPECT_EQ(historicos(), 1);

        // The update button: No to the first question does nothing.
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning,
                              "Deseja sincronizar os dados do cliente (Informações de Crédito) de "
                              "acordo com a Matriz?",
                              ModalResult::No);
        user.click(*f.btnAtualizaLimiteCredito);
        // Yes, then No to "again?": the figures are reloaded, the history is not refreshed.
        const std::string denovo =
            "O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar "
            "os dados novamente?";
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning,
                              "Deseja sincronizar os dados do cliente (Informações de Crédito) de "
                              "acordo com a Matriz?",
                              ModalResult::Yes);
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning, denovo, ModalResult::No);
        user.click(*f.btnAtualizaLimiteCredito);
        EXPECT_EQ(historicos(), 1);
        // Yes and Yes: one more refresh.
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning,
                              "Deseja sincronizar os dados do cliente (Informações de Crédito) de "
                              "acordo com a Matriz?",
                              ModalResult::Yes);
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning, denovo, ModalResult::Yes);
        user.click(*f.btnAtualizaLimiteCredito);
        EXPECT_EQ(historicos(), 2);
        EXPECT_TRUE(f.Q_Credito_Cliente.isActive());

        // Without a customer the button says so and goes no further.
        f.MainTable->fieldByName("CODIGO_CLIENTE").clear();
        user.expectMessageBox(".:: Atenção ::.", MessageKind::Warning,
                              "Deseja sincronizar os dados do cliente (Informações de Crédito) de "
                              "acordo com a Matriz?",
                              ModalResult::Yes);
        user.expectMessageBox(".:: Advertência ::.", MessageKind::Warning,
                              "É necessário informar o cliente para poder atualizar a Situação !!");
        user.click(*f.btnAtualizaLimiteCredito);
        EXPECT_EQ(historicos(), 2);
        sai(f);
    });
    EXPECT_EQ(pausas.size(), 2u);
}

TEST_F(CreditoCliente, TheRequestButtonNeedsACustomer) {
    exec("UPDATE QUARN_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1");
    exec(
        "INSERT INTO QUARN_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, "
        "SOLICITAR_CREDITO) "
        "VALUES (1, 'TESTER', 1)");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.B_SolicitaCredito->isVisible());
        ASSERT_TRUE(f.B_SolicitaCredito->isEnabled());
        user.expectModal("F_Solicita_Alteracao_Limite_Credito_Detalhe", [&](ui::Form& pedido) {
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(pedido.get<ui::SpeedButton>("B_Sair"));
        });
        user.click(*f.B_SolicitaCredito);
        f.MainTable->fieldByName("CODIGO_ENTIDADE_CLIENTE").clear();
        user.expectMessage(MessageKind::Information,
                           "É Necessário Selecionar um Cliente Para Solicitar Crédito");
        user.click(*f.B_SolicitaCredito);
        sai(f);
    });
}

// The three checks as the header and item saves call them. Each case starts from order 1 of
// customer 101 (open, no items, boleto), category 1 and both customers blocking by limit, with
// no limits; 102 is a branch of head office 101.
TEST_F(CreditoCliente, TheLimitChecks) {
    enum Verificacao { Credito, Pedido, Dia };
    struct Chamada {
        Verificacao verificacao;
        double valor;
        bool recusa;
    };
    struct Caso {
        const char* id;
        std::vector<std::string> prepara;
        std::vector<Chamada> chamadas;
    };
    const std::string outroPedido =
        "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SITUACAO, FECHADO) VALUES ";
    const Caso casos[] = {
        {"credito-igual",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 100"},
         {{Credito, 100, false}, {Credito, 100.01, true}}},
        // 100 + 200.08 of open orders against 300.08: nothing left, and nothing missing.
        {"credito-centavos",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 300.08",
          outroPedido + "(2, '2', 1, DATE '2024-03-10', 1, 101, 'E', 1)", "ITEM 2 100",
          "ITEM 2 200.08"},
         {{Credito, 0, false}, {Credito, 0.01, true}}},
        {"credito-negativo",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 100",
          "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE) VALUES "
          "(1, 150, 101)"},
         {{Credito, 0, true}}},
        {"credito-categoria-livre",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 100",
          "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0"},
         // clang-format off
       {{Credito, 1e6, false}}},
      {"credito-cliente-livre", {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 100, BLOQUEIO_LIMITE = NULL"},
       {{Credito, 1e6, false}}},
        // clang-format on
        {"cartao",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 100, LIMITE_PEDIDO = 100, CGC_MATRIZ = "
          "NULL",
          "UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2"},
         {{Credito, 1e6, false}, {Pedido, 1e6, false}, {Dia, 1e6, true}}},
        // Two items, 100 + 200.08, against a limit of 300.08 per order.
        {"pedido-centavos",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 300.08, CGC_MATRIZ = NULL", "ITEM 1 100",
          "ITEM 1 200.08"},
         {{Pedido, 0, false}, {Pedido, 0.01, true}}},
        {"pedido-proprio",
         {"UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 500",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 300 WHERE CODIGO_CLIENTE = 102"},
         {{Pedido, 300, false}, {Pedido, 300.01, true}}},
        {"pedido-rede",
         {"UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 500",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = 102"},
         {{Pedido, 500, false}, {Pedido, 500.01, true}}},
        {"pedido-proprio-negativo",
         {"UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 500",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = -1 WHERE CODIGO_CLIENTE = 102"},
         {{Pedido, 1e6, false}}},
        // The day's other orders count; another day's and cancelled ones do not.
        {"dia-sobra",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 1000, CGC_MATRIZ = NULL",
          outroPedido + "(2, '2', 1, DATE '2024-03-15', 1, 101, 'E', 1)", "ITEM 2 400",
          outroPedido + "(3, '3', 1, DATE '2024-03-14', 1, 101, 'E', 1)", "ITEM 3 300",
          outroPedido + "(4, '4', 1, DATE '2024-03-15', 1, 101, 'C', 1)", "ITEM 4 300"},
         {{Dia, 600, false}, {Dia, 600.01, true}}},
        {"dia-cheio",
         {"UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 1000, CGC_MATRIZ = NULL",
          outroPedido + "(2, '2', 1, DATE '2024-03-15', 1, 101, 'E', 1)", "ITEM 2 1000"},
         {{Dia, 1e6, false}}},
        // A branch without a limit of its own is measured against the chain's day.
        {"dia-rede",
         {"UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 102",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 1000",
          "UPDATE QUARN_FIN.CLIENTE SET LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = 102",
          outroPedido + "(2, '2', 1, DATE '2024-03-15', 1, 101, 'E', 1)", "ITEM 2 400"},
         {{Dia, 600, false}, {Dia, 600.01, true}}},
    };
    abreLista();
    for (const Caso& c : casos) {
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
        exec("DELETE FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO <> 1");
        exec("DELETE FROM QUARN_FIN.TITULO_RECEBER");
        exec("UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = 101, ID_ESPECIE_COBRANCA = 1");
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
        exec(
            "UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = NULL, LIMITE_PEDIDO = NULL, "
            "BLOQUEIO_LIMITE = 1, "
            "CGC_MATRIZ = '12345678000190'");
        for (const std::string& sql : c.prepara) {
            if (sql.rfind("ITEM ", 0) == 0) {  // "ITEM <order> <value>": one unit at that price
                const auto espaco = sql.find(' ', 5);
                item(std::stoi(sql.substr(5, espaco - 5)),
                     {{"QUANTIDADE", "1"}, {"VALOR_UNITARIO", sql.substr(espaco + 1)}});
            } else {
                exec(sql);
            }
        }
        lista->MainTable.close();
        lista->MainTable.open();
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            for (const Chamada& ch : c.chamadas) {
                const bool recusa = ch.verificacao == Credito
                                        ? f.UltrapassouLimiteCredito(ch.valor, false)
                                    : ch.verificacao == Pedido ? f.UltrapassouLimitePedido(ch.valor)
                                                               : f.UltrapassouLimiteDia(ch.valor);
                EXPECT_EQ(recusa, ch.recusa) << c.id << " " << ch.verificacao << " " << ch.valor;
            }
            sai(f);
        });
    }
}

// An item save refreshes the history inside its own transaction: when the save fails later on
// (here the store-chain distribution row), neither the item nor the refresh is stored.
TEST_F(CreditoCliente, AFailedItemSaveTakesTheRefreshWithIt) {
    replicado();
    exec("UPDATE QUARN_FIN.CLIENTE SET BLOQUEIO_LIMITE = NULL");
    exec("UPDATE QUARN_VEN.PRODUTO SET SEQUENCIAL_LINHA = 5");
    exec(
        "INSERT INTO QUARN_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES "
        "(5, 201)");
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES (1, "
        "3)");
    exec(
        "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "VENDA_LIBERADA, "
        "PRECO_TABELA, PRECO_MINIMO, PRECO_MINIMO_TABELA, PRECO_MAXIMO, PESO_MINIMO_NEGOCIADO) "
        "VALUES (1, 3, 1, 50, 45, 44, 60, 2)");
    exec("UPDATE QUARN.CONFIG_QUARN SET UTILIZA_TABELA_PRECO = 1");
    exec("UPDATE QUARN_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
    item(1);
    // The distribution sequence's next key is taken already: the distribution row cannot be
    // written.
    pedido(2);
    item(2, {{"SEQUENCIAL_ITEM_PEDIDO", "50"}});
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 2, 50)");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(historicos(), 1) << "the opening's refresh, committed on its own";
        auto& itemForm = ui::createForm<TF_DetailGrid5>(f, "F_Item");
        user.expectModal<TF_DetailGrid5>("F_Item", [&](TF_DetailGrid5& i) {
            f.Q_Item_Pedido.fieldByName("QUANTIDADE").setAsFloat(12);
            user.expectMessage(MessageKind::Error, "ORA-00001", ModalResult::OK,
                               ui::testing::Match::Contains);
            user.click(*i.B_Grava);
            user.expectMessage(MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ModalResult::No);
            user.click(*i.B_Sair);
        });
        user.act(&f, [&] { itemForm.AlteraRegistro(f.Q_Item_Pedido); });
        sai(f);
    });
    EXPECT_EQ(historicos(), 1);
    EXPECT_EQ(
        conta("SELECT QUANTIDADE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), 10);

    // The same save without the failure stores the item with the credit available when it was
    // checked.
    exec("DELETE FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        auto& itemForm = ui::createForm<TF_DetailGrid5>(f, "F_Item");
        user.expectModal<TF_DetailGrid5>("F_Item", [&](TF_DetailGrid5& i) {
            f.Q_Item_Pedido.fieldByName("QUANTIDADE").setAsFloat(12);
            user.click(*i.B_Grava);
        });
        user.act(&f, [&] { itemForm.AlteraRegistro(f.Q_Item_Pedido); });
        sai(f);
    });
    EXPECT_EQ(
        conta("SELECT QUANTIDADE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"), 12);
    EXPECT_GT(historicos(), 2) << "the save's refreshes are stored with it";
}

}  // namespace
