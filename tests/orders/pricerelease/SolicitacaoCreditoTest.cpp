// Credit-limit change requests: the list's gate, the request from the order form and the list's
// own requests.
#include <gtest/gtest.h>

#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/pricerelease/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "tests/orders/pricerelease/LiberacaoPrecoFixture.h"

namespace {

using orders::testing::LiberacaoPrecoTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito;
using U_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe;
using ui::MessageKind;
using ui::ModalResult;

// Also the answer when the parameter is on but the user has no row at all in
// PERMISSAO_ANALISE_CREDITO.
constexpr const char* kSemParametro =
    "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de "
    "Análise de Crédito\" estiver marcado. Por favor, verifique!";
// The answer when the user's row exists but SOLICITAR_CREDITO is 0 or NULL. The text is compared
// with what the screen shows, so both change together.
constexpr const char* kSemPermissao =
    "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, "
    "verifique em Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.";

class SolicitacaoCredito : public LiberacaoPrecoTest {
  protected:
    // Both arguments are pasted in as SQL: "NULL" writes a null, while a null pointer for
    // solicitar leaves the user without a row. The old rows go first, so the method can be called
    // again for each case of a test.
    void permite(const char* ativar, const char* solicitar) {
        exec(std::string("UPDATE QUARN_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = ") +
             ativar);
        exec("DELETE FROM QUARN_VEN.PERMISSAO_ANALISE_CREDITO");
        if (solicitar != nullptr)
            exec(std::string("INSERT INTO QUARN_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, "
                             "USUARIO, SOLICITAR_CREDITO) VALUES (1, 'TESTER', ") +
                 solicitar + ")");
    }
    // The list shown as a screen of its own; null when it closed itself.
    TF_Solicita_Alteracao_Limite_Credito* mostraLista() {
        // The form is created under app, so callers do not delete the pointer they get;
        // app.destroyComponents() ends it.
        auto& l = ui::createForm<TF_Solicita_Alteracao_Limite_Credito>(
            app, "F_Solicita_Alteracao_Limite_Credito");
        U_Solicita_Alteracao_Limite_Credito::F_Solicita_Alteracao_Limite_Credito = &l;
        user.act(&l, [&] { l.show(); });
        return l.isVisible() ? &l : nullptr;
    }
    // data is an SQL expression, not a quoted text, so a caller can give a day or a moment with
    // its time.
    void solicitacao(int id, const std::string& data, const char* situacao, int cliente = 101) {
        exec(
            "INSERT INTO QUARN_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, "
            "DATA, USUARIO, VALOR_SOLICITADO, MOTIVO, SITUACAO, ORIGEM) VALUES (" +
            std::to_string(id) + ", " + std::to_string(cliente) + ", " + data +
            ", 'TESTER', 1000, 'Safra', '" + situacao + "', 'MA')");
    }
    // where is pasted in as the condition; the default counts the whole table.
    std::int64_t solicitacoes(const std::string& where = "1 = 1") {
        return conn()
            .execute("SELECT COUNT(*) FROM QUARN_FIN.LIMITE_SOLICITACAO WHERE " + where)
            .rows.at(0)
            .at(0)
            .asInteger();
    }
};

// The gate reads NULL like 0 in both settings. The last case has the parameter on but no
// permission row, and it gets the parameter's message, not the one about the right.
TEST_F(SolicitacaoCredito, WithoutTheParameterOrTheRightTheListClosesBeforeTheUserActs) {
    struct Case {
        const char* ativar;
        const char* solicitar;  // null: no permission row
        const char* mensagem;   // null: the list stays
    } cases[] = {
        {"1", "1", nullptr},       {"1", "0", kSemPermissao},    {"1", "NULL", kSemPermissao},
        {"0", "1", kSemParametro}, {"NULL", "1", kSemParametro}, {"1", nullptr, kSemParametro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ativar) + " " + (c.solicitar ? c.solicitar : "-"));
        permite(c.ativar, c.solicitar);
        // Queued before the list is shown, because the message comes up while it shows.
        if (c.mensagem != nullptr) user.expectMessage(MessageKind::Error, c.mensagem);
        TF_Solicita_Alteracao_Limite_Credito* lista = mostraLista();
        EXPECT_EQ(lista != nullptr, c.mensagem == nullptr);
        // Nothing left over means that the expected message really appeared.
        EXPECT_EQ(user.pending(), 0u);
        // Removes this case's list before the next one creates a form of the same name.
        app.destroyComponents();
    }
}

TEST_F(SolicitacaoCredito, TheOrderAsksForItsCustomerWithItsOrigin) {
    permite("1", "1");
    exec("UPDATE QUARN_FIN.CLIENTE SET LIMITE_CREDITO = 2000, LIMITE_PEDIDO = 300");
    pedido(1, {{"FECHADO", "0"}});
    auto pede = [&](const std::string& valor) {
        // This only queues the handler. It runs during a later click, after pede() has returned,
        // so it holds its own copy of valor.
        user.expectModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
            "F_Solicita_Alteracao_Limite_Credito_Detalhe",
            [this, valor](TF_Solicita_Alteracao_Limite_Credito_Detalhe& f) {
                // Coming from an order, the request is tied to that order's customer: it cannot be
                // typed, looked up or swapped for a new request.
                EXPECT_FALSE(f.DBE_Codigo->isEnabled());
                EXPECT_FALSE(f.B_ProcuraCliente->isEnabled());
                EXPECT_FALSE(f.B_Novo->isEnabled());
                EXPECT_EQ(f.DBT_RazaoSocial->caption(), "Mercado Bom Preço Ltda");
                EXPECT_EQ(f.LBL_CNPJ->caption(), "CNPJ ");
                EXPECT_EQ(f.DBT_CNPJ->caption(), "12.345.678/0001-90");
                EXPECT_EQ(f.DBT_Situacao->caption(), "Pendente");
                EXPECT_EQ(f.ColunaCliente.at(0)->caption(), "2.000,00");
                EXPECT_EQ(f.ColunaCliente.at(5)->caption(), "300,00");
                EXPECT_TRUE(f.ColunaRede.at(5)->isVisible());  // 101 names a head office
                user.type(*f.DBE_LimiteSolicitado, valor);
                user.type(*f.DBM_Motivo, "Safra");
                user.click(*f.B_Grava);
            });
    };
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Two requests in a row: the first, still pending, neither blocks the second nor is
        // overwritten by it, as the counts 2 and 1 below show.
        pede("5000");
        user.click(*f.B_SolicitaCredito);
        pede("6000");
        user.click(*f.B_SolicitaCredito);
        // The order form opens the detail without the list, so the detail has to work while the
        // list's global is null.
        EXPECT_EQ(U_Solicita_Alteracao_Limite_Credito::F_Solicita_Alteracao_Limite_Credito,
                  nullptr);
        user.click(*f.B_Sair);
    });
    EXPECT_EQ(solicitacoes("ORIGEM = 'PD' AND SITUACAO = 'P' AND CODIGO_CLIENTE = 101 AND "
                           "USUARIO = 'TESTER' AND MOTIVO = 'Safra'"),
              2);
    EXPECT_EQ(solicitacoes("VALOR_SOLICITADO = 6000"), 1);
}

// The period is the single day 15 March. Its end takes in midnight of the 16th, so request 3 is
// listed, while request 4, one second later, is not.
TEST_F(SolicitacaoCredito, TheListShowsThePeriodAndKeepsApprovedRequestsReadOnly) {
    permite("1", "1");
    solicitacao(1, "DATE '2024-03-14'", "P");  // before the period
    solicitacao(2, "TO_DATE('2024-03-15 09:00', 'YYYY-MM-DD HH24:MI')", "A");
    solicitacao(3, "DATE '2024-03-16'", "P");  // midnight after the end
    solicitacao(4, "TO_DATE('2024-03-16 00:00:01', 'YYYY-MM-DD HH24:MI:SS')", "P", 102);
    TF_Solicita_Alteracao_Limite_Credito* lista = mostraLista();
    ASSERT_NE(lista, nullptr);
    // No customer is chosen, so request 4, the only one of customer 102, is left out by its time
    // alone.
    EXPECT_EQ(lista->lblCliente->caption(), "< Todos >");
    lista->edtDataInicial->setDate(data::DateTime{erpdb::testing::days(2024, 3, 15)});
    lista->edtDataFinal->setDate(data::DateTime{erpdb::testing::days(2024, 3, 15)});
    user.click(*lista->B_Localiza);
    ui::BandedGridTableView& v = *lista->gridManutencaoCreditoDBBandedTableView1;
    // Stops here on a wrong count, since rows 0 and 1 are read next.
    ASSERT_EQ(v.rowCount(), 2);
    ui::GridColumn& id = *v.columnByFieldName("ID_LIMITE_SOLICITACAO");
    EXPECT_EQ(v.displayText(0, id), "2");
    EXPECT_EQ(v.displayText(1, id), "3");
    EXPECT_EQ(v.contentStyle(1, id).fontColor, ui::colors::Red);  // pending
    EXPECT_FALSE(v.contentStyle(0, id).fontColor == ui::colors::Red);

    // No row is picked before the click on B_Altera, so the detail opens on the list's first row,
    // the approved request 2.
    user.expectModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
        "F_Solicita_Alteracao_Limite_Credito_Detalhe",
        [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& f) {
            EXPECT_FALSE(f.DBE_LimiteSolicitado->isEnabled());
            EXPECT_FALSE(f.DBM_Motivo->isEnabled());
            EXPECT_FALSE(f.B_Grava->isEnabled());
            EXPECT_EQ(f.DBT_Situacao->caption(), "Aprovada");
            user.click(*f.B_Sair);
        });
    user.click(*lista->B_Altera);
    // The checks inside the handler count only if the detail opened; an expectation still pending
    // would show that it did not.
    EXPECT_EQ(user.pending(), 0u);
}

// Unlike a request from an order, this one lets the customer be typed. Only the amount is filled
// in, and the request is still saved, pending, with origin 'MA' and a null customer.
TEST_F(SolicitacaoCredito, AManualRequestMayHaveNoCustomer) {
    permite("1", "1");
    TF_Solicita_Alteracao_Limite_Credito* lista = mostraLista();
    ASSERT_NE(lista, nullptr);
    user.expectModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
        "F_Solicita_Alteracao_Limite_Credito_Detalhe",
        [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& f) {
            EXPECT_TRUE(f.DBE_Codigo->isEnabled());
            user.type(*f.DBE_LimiteSolicitado, "100");
            user.click(*f.B_Grava);
        });
    user.click(*lista->B_Novo);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(solicitacoes("ORIGEM = 'MA' AND CODIGO_CLIENTE IS NULL AND SITUACAO = 'P'"), 1);
}

}  // namespace
