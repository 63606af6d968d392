// The order list's checks for the load lists: one freight modality per list, and the consent a
// customer with overdue debts needs before its order joins a list.
#include <gtest/gtest.h>

#include <string>

#include "framework/dialogs/U_Login_Confirmacao.h"
#include "platform/data/FormatSettings.h"
#include "platform/erpdb/Database.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using U_Login_Confirmacao::TF_Login_Confirmacao;
using ui::MessageKind;
using ui::ModalResult;

using FreteDoRomaneio = ListCommandsTest;

// Two orders share load list 7 and each case sets the company's switch and both modalities, so no
// case depends on the one before. Distinct modalities are counted, and a missing one counts as a
// value: 1 with NULL is refused as a mixture, while NULL with NULL is uniform and accepted.
TEST_F(FreteDoRomaneio, MixedModalitiesStopTheReleaseOnlyWhenTheCompanyAsksForOne) {
    struct Case {
        const char* id;
        int validar;         // VALIDAR_TIPO_FRETE_ROMANEIO of company 1
        const char* frete1;  // CODIGO_MODALIDADE_FRETE of the list's two orders
        const char* frete2;
        bool aceita;
    } cases[] = {
        // clang-format off
      {"check off, mixed", 0, "1", "2", true},
      {"same modality", 1, "1", "1", true},
      {"two modalities", 1, "1", "2", false},
      {"no modality is one of its own", 1, "1", "NULL", false},
      {"both without one", 1, "NULL", "NULL", true},
        // clang-format on
    };
    exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7 WHERE SEQUENCIAL_PEDIDO IN (1, 2)");
    abre();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        exec("UPDATE QUARN_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = " +
             std::to_string(c.validar) + " WHERE CODIGO_EMPRESA = 1");
        exec(std::string("UPDATE QUARN_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = ") + c.frete1 +
             " WHERE SEQUENCIAL_PEDIDO = 1");
        exec(std::string("UPDATE QUARN_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = ") + c.frete2 +
             " WHERE SEQUENCIAL_PEDIDO = 2");
        // The list holds the parameters row it read earlier. Reopening the query makes the check
        // see the switch just changed.
        lista->Q_Parametros.close();
        lista->Q_Parametros.open();
        // The warning is queued for refused cases only; in the accepted ones the check has to
        // answer without a message.
        if (!c.aceita)
            user.expectMessageBox("Atenção", MessageKind::Warning,
                                  "Atenção!\rNão podem ser misturados em um mesmo Romaneio "
                                  "pedidos com Modalidades de Frete diferentes. Verifique!");
        EXPECT_EQ(lista->ValidaTipoFretePedidoRomaneio(7), c.aceita);
        // List 8 has no orders and therefore nothing to mix. It is accepted with the switch on as
        // well as off, and no warning is queued for it.
        EXPECT_EQ(lista->ValidaTipoFretePedidoRomaneio(8), true) << "a list without orders";
    }
}

// Prepares a customer check that may end in a second person's login: two accounts, one holding the
// right and one without it, a charge species that bars loading, and the check switched on. Debts
// are added by each test, so the starting state has none.
class ClienteInadimplente : public ListCommandsTest {
  protected:
    void SetUp() override {
        ListCommandsTest::SetUp();
        // The login dialog needs a server to log in to. Pointing it at the test database's folder
        // makes it find the accounts created there on the next lines.
        database->params().setValue("SERVER NAME", db.folder().string());
        erpdb::Database::createAccount(db.folder(), "SUPERVISOR", "supervisor-1");
        erpdb::Database::createAccount(db.folder(), "AUXILIAR", "auxiliar-1");
        // An account lets someone log in, but the right is read from the employee with the same
        // user name. Both are therefore needed for each person.
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (2, 'SUPERVISOR', 'Chefe', 1)");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (3, 'AUXILIAR', 'Auxiliar', 0)");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
            "VALUES (5, 'Carteira', 'CA')");
        // Applies to every company, since there is no condition. A test that needs the check off
        // changes it again.
        exec("UPDATE QUARN_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
        abre();
    }
    // A receivable of customer 101 in company 1, due 2024-03-10, in species 5; `sobre` changes a
    // column ("DATA_BAIXA = DATE '2024-03-12'").
    void titulo(const std::string& sobre = {}) {
        exec(
            "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE, "
            "NUMERO_TITULO, ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, CODIGO_EMPRESA_LOCAL) VALUES "
            "(1, 80, 101, 'T-1', 5, DATE '2024-03-10', 1)");
        if (!sobre.empty())
            exec("UPDATE QUARN_FIN.TITULO_RECEBER SET " + sobre + " WHERE ID_TITULO_RECEBER = 1");
    }
    // A post-dated cheque of customer 101 in company 1, due 2024-03-20, returned (movement of
    // kind `tipo` with a return reason).
    void chequeDevolvido(int tipo) {
        exec(
            "INSERT INTO QUARN_FIN.CHEQUE_PRE (ID_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, "
            "DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA_LOCAL) VALUES (1, 101, '000123', "
            "DATE '2024-03-20', 300, 1)");
        exec(
            "INSERT INTO QUARN_FIN.MOTIVO_DEVOLUCAO (ID_MOTIVO_DEVOLUCAO, DESCRICAO) VALUES "
            "(11, 'Sem fundos')");
        exec(
            "INSERT INTO QUARN_FIN.MOVIMENTO_CHEQUE_PRE (ID_MOVIMENTO_CHEQUE_PRE, ID_CHEQUE_PRE, "
            "TIPO, ID_MOTIVO_DEVOLUCAO) VALUES (1, 1, " +
            std::to_string(tipo) + ", 11)");
    }
    // The question about customer 101, whose oldest debt is due on `desde`.
    void pergunta(const std::string& desde, ModalResult resposta) {
        user.expectMessageBox(".:Aviso:.", MessageKind::Confirmation,
                              "O cliente \"101 - Mercado Bom Preço Ltda\" possui título vencido "
                              "desde " +
                                  desde + ". Confirma a inclusão deste pedido no Romaneio?",
                              resposta);
    }
    // The supervisor login; an empty `senha` leaves it with Esc.
    void login(const std::string& usuario, const std::string& senha) {
        // The handler runs later, when the dialog opens, so it keeps copies of the name and
        // password. Enter after the password confirms the dialog.
        user.expectModal<TF_Login_Confirmacao>("F_Login_Confirmacao",
                                               [=, this](TF_Login_Confirmacao& l) {
                                                   if (senha.empty()) {
                                                       user.press(ui::Key::Escape);
                                                       return;
                                                   }
                                                   user.focus(*l.Senha);
                                                   user.type(*l.Usuario, usuario);
                                                   user.type(*l.Senha, senha + "\n");
                                               });
    }
    bool valida() {
        // Empties the name left by the previous case, so a name found afterwards was written by
        // this call.
        lista->usuarioInclusaoRomaneio.clear();
        return lista->validaClienteInadimplenteRomaneio(1, 101);
    }
};

// In each case one fact takes the debt out of the check, so the order is let in without a question
// and the session's user is recorded with the current time. Due today is not yet overdue: 15 March
// is compared with 15 March.
TEST_F(ClienteInadimplente, DebtsThatDoNotBarLoadingLetTheSessionUserIn) {
    struct Case {
        const char* id;
        const char* sobre;  // change to the receivable; "" keeps it overdue
        int validar;        // VALIDA_CLIENTE_DEV_ROMANEIO
    } cases[] = {
        // clang-format off
      {"the company does not check", "", 0},
      {"settled", "DATA_BAIXA = DATE '2024-03-12'", 1},
      {"due today", "DATA_VENCIMENTO = DATE '2024-03-15'", 1},
      {"another company's", "CODIGO_EMPRESA_LOCAL = 2", 1},
      {"a species that does not bar", "ID_ESPECIE_COBRANCA = 1", 1},
      {"another customer's", "CODIGO_CLIENTE = 102", 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        exec("DELETE FROM QUARN_FIN.TITULO_RECEBER");
        // The parameters query is not reopened here, unlike in the freight test: this check sees
        // the new value without it.
        exec("UPDATE QUARN_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = " +
             std::to_string(c.validar));
        titulo(c.sobre);
        EXPECT_TRUE(valida());
        EXPECT_EQ(lista->usuarioInclusaoRomaneio, "TESTER");
        EXPECT_EQ(data::formatDateTime("yyyy-mm-dd hh:nn", lista->dataInclusaoRomaneio),
                  "2024-03-15 10:30");
    }
}

// Consent takes two steps, the question and then a login, and the right of the person who logs in
// decides. That person's name is recorded, not the session user's. A session user who holds the
// right is still asked and still has to log in.
TEST_F(ClienteInadimplente, AnOverdueCustomerNeedsTheConsentOfSomeoneHoldingTheRight) {
    struct Case {
        const char* id;
        ModalResult resposta;
        const char* usuario;
        const char* senha;   // "" leaves the login
        bool semDireito;     // the confirmer's refusal box
        const char* inclui;  // who let the order in; nullptr: refused
    } cases[] = {
        // clang-format off
      {"No", ModalResult::No, "", "", false, nullptr},
      {"login left", ModalResult::Yes, "", "", false, nullptr},
      {"confirmer without the right", ModalResult::Yes, "AUXILIAR", "auxiliar-1", true, nullptr},
      {"supervisor", ModalResult::Yes, "SUPERVISOR", "supervisor-1", false, "SUPERVISOR"},
      {"the session user holding it", ModalResult::Yes, "TESTER", "tester-password", false, "TESTER"},
        // clang-format on
    };
    // Inserted once, as no case changes the debt and its key could not be inserted twice.
    titulo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Sets the session user's own right. It is off in the other cases, so the supervisor's
        // success there cannot come from it.
        funcionario(std::string("PERMITE_CLIENTE_DEV_ROMANEIO = ") +
                    (std::string(c.id) == "the session user holding it" ? "1" : "0"));
        // The reactions are queued in the order the user meets them: question, login, refusal.
        // Answering No ends the check before the login, so none is queued for that case.
        pergunta("10/03/2024", c.resposta);
        if (c.resposta == ModalResult::Yes) login(c.usuario, c.senha);
        if (c.semDireito)
            user.expectMessageBox(".:Aviso:.", MessageKind::Error,
                                  "O usuário informado não possue permissão para incluir Cliente "
                                  "Inadimplente na Montagem de Romaneio!");
        EXPECT_EQ(valida(), c.inclui != nullptr);
        if (c.inclui) {
            EXPECT_EQ(lista->usuarioInclusaoRomaneio, c.inclui);
            EXPECT_EQ(data::formatDateTime("yyyy-mm-dd hh:nn", lista->dataInclusaoRomaneio),
                      "2024-03-15 10:30");
        }
    }
}

TEST_F(ClienteInadimplente, AReturnedChequeBarsLoadingWhateverItsDueDate) {
    chequeDevolvido(1);
    EXPECT_TRUE(valida()) << "a movement of another kind is no return";
    // Turns the same movement into a return. The cheque now bars loading although it falls due
    // five days after the test's date.
    exec("UPDATE QUARN_FIN.MOVIMENTO_CHEQUE_PRE SET TIPO = 2");
    pergunta("20/03/2024", ModalResult::No);
    EXPECT_FALSE(valida());
    // Adds a debt due on 10 March beside the cheque of 20 March. The question then names the
    // earlier date, so both kinds of debt are compared together.
    titulo();
    pergunta("10/03/2024", ModalResult::No);
    EXPECT_FALSE(valida()) << "the oldest debt is named";
}

}  // namespace
