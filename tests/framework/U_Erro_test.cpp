/*
 * Throws errors inside dispatched user actions and checks what the error window makes of them. The
 * application hands each exception to TF_Erro::Translate, which shows the database's wording, or
 * the raw text when that wording cannot be fetched. An error that mentions CTB_ONLINE leads to the
 * list of accounting inconsistencies instead, and a silent abort leads to nothing. A modal window
 * runs inside the dispatch call, so the user's reaction must be scripted before the error is
 * raised.
 */
#include "framework/U_Erro.h"

#include <gtest/gtest.h>

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/erpdb/packages/PKG_ERRO.h"
#include "platform/erpdb/packages/PKG_INCONSISTENCIA_CONTABIL.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using framework::testing::FrameworkTest;
using U_Erro::TF_Erro;
using U_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia;

// The error window installed as the application's handler, as DBSync leaves it.
class ErrorWindowTest : public FrameworkTest {
  protected:
    // The base set-up comes first, so that the library connection is in place before the window
    // can be asked to translate anything.
    void SetUp() override {
        FrameworkTest::SetUp();
        janela = &ui::createForm<TF_Erro>(app, "F_Erro");
        app.onException.bind(janela, &TF_Erro::Translate);
    }
    // A user action whose handler fails with `erro`.
    template <class E>
    void falha(const E& erro) {
        // The template keeps the error's real type: throwing through a reference to a base class
        // would copy only the base part. Capturing by reference works because erro outlives the
        // dispatch call.
        app.dispatch(nullptr, [&] { throw erro; });
    }
    // The entry goes to the package through the fixture's own session, the one the window uses
    // too. The fixed date explains the one-day period expected later.
    void anotaInconsistencia(const char* documento) {
        erpdb::packages::Inconsistencia i;
        i.codigoEmpresa = 1;
        i.data = erpdb::testing::days(2024, 3, 15);
        i.chave = "NF";
        i.especie = "NFE";
        i.documento = documento;
        i.descricaoErro = "Conta contábil não encontrada";
        erpdb::packages::adicionaInconsistencia(conn().session(), i);
    }
    TF_Erro* janela = nullptr;
};

TEST_F(ErrorWindowTest, ShowsTheDatabaseWordingAndCopiesTheRawText) {
    const erpdb::Error bruto(erpdb::code::kUniqueViolated,
                             "unique constraint (QUARN_VEN.PK_PEDIDO) violated");
    const std::string esperado = erpdb::packages::mensagemErro(bruto.what());
    // If both texts were equal, the check on Memo1 could not tell the translated wording from the
    // raw one.
    ASSERT_NE(esperado, bruto.what()) << "the package words engine errors";
    user.expectModal("F_Erro", [&](ui::Form& f) {
        EXPECT_EQ(janela->Memo1->text(), esperado);
        user.click(*janela->Copiarinformaestcnicas1);
        user.press(f, ui::Key::Enter);  // Fechar1
    });
    falha(bruto);
    EXPECT_EQ(janela->sMensagemTecnica, bruto.what());
    EXPECT_EQ(app.clipboard().text(), "****** Mensagem Exibida ******\r\n" + esperado +
                                          "\r\n\r\n****** Mensagem Técnica ******\r\n" +
                                          bruto.what() + "\r\n");
}

TEST_F(ErrorWindowTest, ShowsTheRawTextWhenTheWordingFails) {
    // The next statement on the connection is the one that asks for the wording; making it fail
    // forces the fallback to the raw text.
    conn().testing_failNthStatement(1);
    user.expectModal("F_Erro", [&](ui::Form&) {
        EXPECT_EQ(janela->Memo1->text(), "ORA-20001: Pedido bloqueado");
        user.click(*janela->SpeedButton1);
    });
    falha(erpdb::Error(erpdb::code::kApplicationError, "Pedido bloqueado"));
}

TEST_F(ErrorWindowTest, SilentAbortShowsNothing) {
    // No window is scripted here; the outcome and the empty list of shown windows together prove
    // the silence.
    EXPECT_EQ(app.dispatch(nullptr, [] { ui::abort(); }), ui::DispatchOutcome::Aborted);
    EXPECT_TRUE(user.shown().empty());
}

TEST_F(ErrorWindowTest, AccountingErrorListsTheInconsistenciesThenClearsThem) {
    // A marker value: the accounting path must leave the technical message of the previous error
    // untouched.
    janela->sMensagemTecnica = "anterior";
    anotaInconsistencia("123");
    anotaInconsistencia("124");
    conn().execute(
        "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')");
    conn().execute("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(1); END;");
    user.expectModal("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        // The cast to a reference throws if another kind of form was opened, so a wrong window
        // fails the test.
        auto& lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_EQ(lista.caption(), "Inconsistências Contábeis");
        EXPECT_EQ(lista.Q_Inconsistencia.recordCount(), 2);
        EXPECT_EQ(lista.sEmpresaContabil, "MATRIZ");
        EXPECT_EQ(lista.sPeriodoContabil, "15/03/2024 a 15/03/2024");
        EXPECT_EQ(lista.cxGrid1DBTableView1->column(3).caption(), "Espécie");
        user.press(f, ui::Key::Escape);
    });
    falha(erpdb::Error(erpdb::code::kApplicationError, "CTB_ONLINE: lançamento recusado"));
    // The rows are gone once the list has closed, so the next accounting error does not show them
    // again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(janela->sMensagemTecnica, "anterior");
    // The global pointer must be null after closing, or later code could reach a destroyed form.
    EXPECT_EQ(U_ProcessarContabilizacaoInconsistencia::F_ProcessarContabilizacaoInconsistencia,
              nullptr);
}

TEST_F(ErrorWindowTest, AccountingErrorWithoutInconsistenciesShowsNothing) {
    // A plain runtime_error takes the same path, so the CTB_ONLINE text decides and not the
    // exception type. With no entries there is no window at all.
    falha(std::runtime_error("erro CTB_ONLINE sem inconsistências"));
    EXPECT_TRUE(user.shown().empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

}  // namespace
