// The release of a load list to expedition: its gates, the inversion of the loading order and
// the mark, committed or rolled back together.
#include <gtest/gtest.h>

#include <string>

#include "integration/U_ExpedicaoLogin.h"
#include "integration/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "orders/loadlists/LiberaRomaneio.h"
#include "platform/ui/Error.h"
#include "tests/orders/list/OrderListFixture.h"

namespace {

using U_ExpedicaoLogin::TF_ExpedicaoLogin;
using U_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz;
using ui::MessageKind;
using ui::ModalResult;

// Releases list 40 through `libera`, which turns an abort into false, then reads back its mark,
// notes and loading order. A release has to pass the freight callback and, when a category asks
// for it, the SEFAZ consult; it inverts the loading order if both the caller and
// UTILIZA_ORDEM_ENTREGA want that, and marks the list. Dialogs and messages are scripted on `user`
// before the release that shows them. Tests that release twice reset EXPEDIDO to 0 in between,
// because a released list is not inverted again.
class LiberaRomaneio : public orders::testing::OrderListTest {
  protected:
    void SetUp() override {
        OrderListTest::SetUp();
        database->params().setValue("SERVER NAME", db.folder().string());
        // List 40 of company 1 holds orders 1, 2 and 3 in loading order 1, 2, 3; no category
        // asks for the SEFAZ consult.
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0");
        exec(
            "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
            "USUARIO_VISTO, EXPEDIDO, LOCAL_EXPEDICAO) VALUES (40, 1, SYSDATE, 'TESTER', 0, 'F')");
        for (int seq = 1; seq <= 3; ++seq)
            pedido(seq,
                   {{"SEQUENCIAL_ROMANEIO", "40"}, {"ORDEM_CARREGAMENTO", std::to_string(seq)}});
    }
    // Releases list 40 of `empresa` with the notes "Doca 2"; false when it ended with an abort.
    bool libera(double empresa = 1, bool inverte = true, bool frete = true,
                std::string observacoes = "Doca 2") {
        loadlists::Liberacao l;
        l.romaneio = 40;
        l.codigoEmpresa = empresa;
        l.observacoes = std::move(observacoes);
        l.inverteOrdemEntrega = inverte;
        // The callback stands in for the freight check: it confirms that the release passes on its
        // own list number and answers with the outcome the test chose.
        l.validaTipoFrete = [frete](double romaneio) {
            EXPECT_EQ(romaneio, 40);
            return frete;
        };
        // Only ui::Abort becomes false. Another exception, such as a database error, passes
        // through, and the failing-mark test depends on that.
        try {
            loadlists::LiberaRomaneio(l);
            return true;
        } catch (const ui::Abort&) {
            return false;
        }
    }
    std::string texto(const std::string& sql) {
        const auto v = conn().execute(sql).rows.at(0).at(0);
        return v.isNull() ? "(null)" : v.asText();
    }
    std::string expedido() {
        // Reads as mark/notes, with a null mark shown as 0 and null notes as "-": "0/-" is an
        // untouched list, "1/Doca 2" a released one.
        return texto(
            "SELECT NVL(EXPEDIDO, 0) || '/' || NVL(OBSERVACOES, '-') FROM "
            "QUARN_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 40");
    }
    // The loading order of orders 1, 2, 3.
    std::string ordens() {
        std::string r;
        for (const auto& row : conn()
                                   .execute("SELECT ORDEM_CARREGAMENTO FROM QUARN_VEN.PEDIDO "
                                            "WHERE SEQUENCIAL_ROMANEIO = 40 ORDER BY "
                                            "SEQUENCIAL_PEDIDO")
                                   .rows)
            r += (r.empty() ? "" : ",") + row.at(0).asText();
        return r;
    }
    void utilizaOrdemEntrega(int valor) {
        // There is no WHERE, so all companies with a parameters row get the value; a company
        // without a row stays without one.
        exec("UPDATE QUARN_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = " + std::to_string(valor));
    }
    // The consult dialog as the user sees it; `resultado` sets what the consult found before the
    // user closes it.
    void consulta(std::function<void(TF_ExpedicaoNovoConsultaClienteSefaz&)> resultado) {
        // Switches the consult on for all categories, and it stays on for the rest of the test.
        // Each later release therefore needs its own call of this helper to script the dialog.
        exec("UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
        // The script runs during the release, after this helper has returned, so `resultado` is
        // captured by copy; a reference to the parameter would dangle.
        user.expectModal<TF_ExpedicaoNovoConsultaClienteSefaz>(
            "F_ExpedicaoNovoConsultaClienteSefaz",
            [=, this](TF_ExpedicaoNovoConsultaClienteSefaz& f) {
                resultado(f);
                user.press(ui::Key::Escape);
            });
    }
    int ocorrencias() {
        return std::stoi(texto("SELECT COUNT(*) FROM QUARN_FIN.OCORRENCIA_CLIENTE"));
    }
};

TEST_F(LiberaRomaneio, MarksTheListWithItsNotesAndInvertsWhenTheCompanyDeliversInReverse) {
    EXPECT_TRUE(libera());
    EXPECT_EQ(expedido(), "1/Doca 2");
    EXPECT_EQ(ordens(), "1,2,3") << "UTILIZA_ORDEM_ENTREGA null";

    // Without this reset the next release would find the list already marked and skip the
    // inversion for that reason, proving nothing about the flag under test.
    exec("UPDATE QUARN_VEN.ROMANEIO SET EXPEDIDO = 0");
    utilizaOrdemEntrega(1);
    EXPECT_TRUE(libera(1, false));
    EXPECT_EQ(ordens(), "1,2,3") << "the loading-order screen never inverts";

    exec("UPDATE QUARN_VEN.ROMANEIO SET EXPEDIDO = 0");
    EXPECT_TRUE(libera());
    EXPECT_EQ(ordens(), "3,2,1");
    // The second release still replaces the notes, "Doca 2" by "Doca 3", while the loading order
    // stays as the first one left it.
    EXPECT_TRUE(libera(1, true, true, "Doca 3")) << "a released list released again";
    EXPECT_EQ(ordens(), "3,2,1") << "is not inverted back";
    EXPECT_EQ(expedido(), "1/Doca 3");
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(LiberaRomaneio, TheGatesAndAMissingParametersRowWriteNothingOfTheRelease) {
    utilizaOrdemEntrega(1);
    // No message is scripted: a refusing freight callback ends the release with just the abort.
    EXPECT_FALSE(libera(1, true, false)) << "the freight gate";
    EXPECT_EQ(expedido(), "0/-");

    user.expectMessage(MessageKind::Warning,
                       "É necessário configurar o tipo da ordem do romaneio \rno programa de "
                       "parâmetros de vendas. ");
    // Company 3 has no parameters row, so whether to invert cannot be read; the release warns and
    // aborts before it writes.
    EXPECT_FALSE(libera(3));
    EXPECT_EQ(expedido(), "0/-");
    EXPECT_EQ(ordens(), "1,2,3");
    EXPECT_FALSE(database->inTransaction());
}

TEST_F(LiberaRomaneio, AFailingMarkRollsTheInversionBackAndJoinsAnOpenTransaction) {
    // The inversion must be switched on here, otherwise an unchanged loading order would not show
    // that anything was rolled back.
    utilizaOrdemEntrega(1);
    EXPECT_THROW(libera(1, true, true, std::string(2001, 'x')), std::exception)
        << "notes longer than the column";
    EXPECT_EQ(expedido(), "0/-");
    EXPECT_EQ(ordens(), "1,2,3");
    EXPECT_FALSE(database->inTransaction());

    // The release joins a transaction the caller has open and commits it, together with whatever
    // the caller wrote before. Callers can't roll back their own changes after a successful
    // release.
    database->startTransaction();
    exec("UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO = 'antes' WHERE SEQUENCIAL_PEDIDO = 1");
    EXPECT_TRUE(libera());
    EXPECT_FALSE(database->inTransaction()) << "the open transaction ends with the release";
    // The first session would also see its own uncommitted changes, so only a second connection
    // can prove the commit.
    auto outra = db.connect();  // another session sees what was committed
    EXPECT_EQ(outra
                  ->execute("SELECT EXPEDIDO FROM QUARN_VEN.ROMANEIO WHERE "
                            "SEQUENCIAL_ROMANEIO = 40")
                  .rows.at(0)
                  .at(0)
                  .asText(),
              "1");
    EXPECT_EQ(outra->execute("SELECT OBSERVACAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
                  .rows.at(0)
                  .at(0)
                  .asText(),
              "antes");
}

TEST_F(LiberaRomaneio, TheConsultBlocksOrAsksAndKeepsItsRecords) {
    // The manager is unreachable (no settings): every customer reads " ISENTO", released unasked.
    consulta([](TF_ExpedicaoNovoConsultaClienteSefaz& f) {
        EXPECT_EQ(f.qtdeNaoConsultado, 0);
        EXPECT_FALSE(f.bloqueado);
    });
    EXPECT_TRUE(libera());
    EXPECT_EQ(expedido(), "1/Doca 2");
    const int registradas = ocorrencias();
    // A count of 0 would let the doubled count checked further down pass without any record having
    // been written.
    EXPECT_GT(registradas, 0);

    exec("UPDATE QUARN_VEN.ROMANEIO SET EXPEDIDO = 0, OBSERVACOES = NULL");
    // The script overwrites what the consult found, so the block comes from the dialog's fields;
    // `sMsg` is appended to the error text as it stands.
    consulta([](TF_ExpedicaoNovoConsultaClienteSefaz& f) {
        f.bloqueado = true;
        f.sMsg = "101\r102";
    });
    user.expectMessage(MessageKind::Error,
                       "OPERAÇÃO NÃO PERMITIDA! O Romaneio (40) possui Cliente(s) Bloqueado(s). "
                       "\r101\r102");
    EXPECT_FALSE(libera());
    EXPECT_EQ(expedido(), "0/-");
    // The second consult wrote as many records as the first. They survive although this release
    // aborted, so they do not depend on its outcome.
    EXPECT_EQ(ocorrencias(), 2 * registradas) << "the consult's records stay";

    const char* pergunta =
        "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
        "para Expedição?";
    auto naoConsultado = [](TF_ExpedicaoNovoConsultaClienteSefaz& f) { f.qtdeNaoConsultado = 1; };
    consulta(naoConsultado);
    user.expectMessage(MessageKind::Confirmation, pergunta, ModalResult::No);
    // Answering No ends the release at once, before the user's permission or password comes into
    // play.
    EXPECT_FALSE(libera());

    // Yes is not enough by itself: with LIBERA_PEDIDO_SEM_SINTEGRA at 0 the user gets a warning
    // and the list stays unreleased.
    funcionario("LIBERA_PEDIDO_SEM_SINTEGRA = 0");
    consulta(naoConsultado);
    user.expectMessage(MessageKind::Confirmation, pergunta, ModalResult::Yes);
    user.expectMessage(MessageKind::Warning, "Usuário sem permissão para Liberar Romaneio");
    EXPECT_FALSE(libera());
    EXPECT_EQ(expedido(), "0/-");

    funcionario("LIBERA_PEDIDO_SEM_SINTEGRA = 1");
    consulta(naoConsultado);
    user.expectMessage(MessageKind::Confirmation, pergunta, ModalResult::Yes);
    // With the permission granted, the login dialog follows the Yes, and the release goes through
    // once the password is entered.
    user.expectModal<TF_ExpedicaoLogin>("F_ExpedicaoLogin", [&](TF_ExpedicaoLogin& f) {
        user.type(*f.Senha, "tester-password\n");
    });
    EXPECT_TRUE(libera());
    EXPECT_EQ(expedido(), "1/Doca 2");
}

}  // namespace
