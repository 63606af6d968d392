// The print entry points of the built library, as the host calls them: key 0 filled, the
// certificate form prepared, the export called with the form, the pages written as a PDF.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/erpdb/Connection.h"
#include "platform/host/PrintCommand.h"
#include "platform/host/StandaloneCertificateForm.h"
#include "platform/print/PdfWriter.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::TestDatabase;

// Every test starts with the library loaded, its session rows taken over by DBSync and a seeded
// database, so the tests only choose orders, a form and an export.
class PrintPluginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("QUARN_HEADLESS_TRANSCRIPT", (db_.folder() / "transcript.txt").c_str(), 1);
        ::unsetenv("QUARN_HEADLESS_ANSWERS");
        plugin_ = host::Plugin::load(QUARN_PLUGIN_FILE);
        session_ = db_.connect();
        host::SessionParameters p;
        p.serverName = db_.folder().string();
        p.userName = TestDatabase::kUser;
        p.password = TestDatabase::kPassword;
        // The rows must be in the table before dbSync, which reads its parameters from them.
        host::writeSessionRows(*session_, p);
        plugin_->dbSync(*session_);
    }
    void TearDown() override {
        // LibExit runs while both the session and the code are still there; the session closes
        // next and the library is unloaded last.
        plugin_->libExit();
        session_.reset();
        plugin_.reset();
        ::unsetenv("QUARN_HEADLESS_TRANSCRIPT");
    }

    // Returns the text of a PDF as pdftotext sees it: the final "-" sends it to standard output,
    // -layout keeps the words of a line together, and UTF-8 lets accented names be compared with
    // the literals here. If the pipe cannot be opened the result is empty, and the searches for
    // expected text then fail.
    static std::string pdfText(const std::filesystem::path& file) {
        std::string out;
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(
            ::popen(("pdftotext -layout -enc UTF-8 '" + file.string() + "' -").c_str(), "r"),
            ::pclose);
        if (!pipe) return out;
        std::array<char, 4096> buffer{};
        // fread returns 0 at the end of the output, which ends the loop; only the n bytes just
        // read are appended, since the last block is usually shorter than the buffer.
        while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
            out.append(buffer.data(), n);
        return out;
    }

    // Declared first and so destroyed last, after the session opened on it. The demo seed supplies
    // order 5, used throughout, with the names and quantities expected on the pages.
    TestDatabase db_{{.demoSeed = true}};
    std::unique_ptr<host::Plugin> plugin_;
    std::unique_ptr<erpdb::Connection> session_;
};

TEST_F(PrintPluginTest, TheHostPrintsAGuideToAPdf) {
    host::PrintRequest request;
    request.exportName = "ex_ImpressaoGuiaTransitoPelquin";
    request.orders = {5};
    request.documentNumber = 321;
    request.pdf = db_.folder() / "guia.pdf";
    // The selection is made on the session before the form is created and the export called; the
    // tests that print through printThroughPlugin all keep this order.
    host::selectOrders(*session_, request.orders);
    host::CertificateForm form(*session_);
    const auto result = host::printThroughPlugin(*plugin_, *session_, form, request);
    EXPECT_EQ(result.outcome, print::PrintOutcome::Printed) << result.text;
    EXPECT_EQ(host::describe(result, request), "printed 1 page(s) to " + request.pdf.string());
    const std::string text = pdfText(request.pdf);
    EXPECT_NE(text.find("Alcatra Bovina Resfriada"), std::string::npos) << text;
    // The quantity 1234.5 in Brazilian notation: a point for thousands, a comma for decimals, and
    // three decimal places.
    EXPECT_NE(text.find("1.234,500"), std::string::npos) << text;
    EXPECT_NE(text.find("Açougue São João Eireli"), std::string::npos) << text;
    // Printing also writes to the database: the lot of the order is stamped with the type G and
    // the requested number, so 321 reads back as G321.
    EXPECT_EQ(session_
                  ->execute("SELECT TIPO_DOCUMENTO || NUMERO_DOCUMENTO FROM QUARN_PCP.LOTE_ENTRADA "
                            "WHERE ID_LOTE_ENTRADA = 1")
                  .rows.at(0)
                  .at(0)
                  .asText(),
              "G321");
}

// The full-page certificate and the Ostrel guide, printed by the host to a PDF: the plates line
// and the order's observation are on the page.
TEST_F(PrintPluginTest, TheHostPrintsFullPageDocumentsToAPdf) {
    session_->execute(
        "UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'Manter entre 0 e 4 graus.' "
        "WHERE SEQUENCIAL_PEDIDO = 5");
    for (const char* exportacao :
         {"ex_impressao_certificado_sanitario_zandoro", "ex_impressao_guia_transito_ostrel"}) {
        // Adds the export's name to any failure inside the loop, which would otherwise not tell
        // which document broke.
        SCOPED_TRACE(exportacao);
        host::PrintRequest request;
        request.exportName = exportacao;
        request.orders = {5};
        request.documentNumber = 654;
        // Each export writes its own file, so the second check cannot read the PDF left by the
        // first.
        request.pdf = db_.folder() / (std::string(exportacao) + ".pdf");
        host::selectOrders(*session_, request.orders);
        host::CertificateForm form(*session_);
        const auto result = host::printThroughPlugin(*plugin_, *session_, form, request);
        EXPECT_EQ(result.outcome, print::PrintOutcome::Printed) << result.text;
        EXPECT_EQ(result.pages, 1);
        const std::string text = pdfText(request.pdf);
        EXPECT_NE(text.find("ROD: MKZ-4821"), std::string::npos) << text;
        EXPECT_NE(text.find("Manter entre 0 e 4 graus."), std::string::npos) << text;
        EXPECT_NE(text.find("Alcatra Bovina Resfriada"), std::string::npos) << text;
    }
    // Both documents carry the number 654, so this shows that the lot is stamped but not which of
    // the two did it last.
    EXPECT_EQ(session_
                  ->execute("SELECT TIPO_DOCUMENTO || NUMERO_DOCUMENTO FROM QUARN_PCP.LOTE_ENTRADA "
                            "WHERE ID_LOTE_ENTRADA = 1")
                  .rows.at(0)
                  .at(0)
                  .asText(),
              "G654");
}

// A certificate that closes its pages with a data block, through the built library.
TEST_F(PrintPluginTest, TheHostPrintsTheFenwaldCertificateToAPdf) {
    host::PrintRequest request;
    request.exportName = "ex_impressao_certificado_sanitario_fenwald";
    request.orders = {5};
    request.documentNumber = 77;
    request.pdf = db_.folder() / "certificado.pdf";
    host::selectOrders(*session_, request.orders);
    host::CertificateForm form(*session_);
    const auto result = host::printThroughPlugin(*plugin_, *session_, form, request);
    EXPECT_EQ(result.outcome, print::PrintOutcome::Printed) << result.text;
    const std::string text = pdfText(request.pdf);
    EXPECT_NE(text.find("Alcatra Bovina Resfriada"), std::string::npos) << text;
    EXPECT_NE(text.find("SERRA AZUL"), std::string::npos) << text;
    EXPECT_NE(text.find("Açougue São João Eireli"), std::string::npos) << text;
    // The certificate stamps the lot with the same letter as the guides: G and 77 give G77.
    EXPECT_EQ(session_
                  ->execute("SELECT TIPO_DOCUMENTO || NUMERO_DOCUMENTO FROM QUARN_PCP.LOTE_ENTRADA "
                            "WHERE ID_LOTE_ENTRADA = 1")
                  .rows.at(0)
                  .at(0)
                  .asText(),
              "G77");
}

// A guide of the second printer with the layout's own report query, through the built library.
TEST_F(PrintPluginTest, TheHostPrintsTheTrisdelGuideFromTheSecondPrinter) {
    host::PrintRequest request;
    request.exportName = "ex_impressao_guia_transito_trisdel";
    request.orders = {5};
    request.pdf = db_.folder() / "trisdel.pdf";
    host::selectOrders(*session_, request.orders);
    host::CertificateForm form(*session_);
    const auto result = host::printThroughPlugin(*plugin_, *session_, form, request);
    EXPECT_EQ(result.outcome, print::PrintOutcome::Printed) << result.text;
    // No call reached RDprint1, yet a page came out, so the page was drawn by the other printer
    // and the host still found it.
    EXPECT_TRUE(form.RDprint1().calls().empty());
    EXPECT_EQ(result.pages, 1);
    const std::string text = pdfText(request.pdf);
    EXPECT_NE(text.find("CARNE BOVINA RESFRIADA - ALCATRA"), std::string::npos) << text;
    EXPECT_NE(text.find("CARIMBO OFICIAL"), std::string::npos) << text;
    EXPECT_NE(text.find("PLACA: MKZ-4821"), std::string::npos) << text;
}

// The stand-alone certificate on the host's stand-alone form, through the built library.
TEST_F(PrintPluginTest, TheHostPrintsTheStandaloneCertificateToAPdf) {
    host::StandaloneCertificateForm form(*session_, 2);
    form.setText("Edit8", "4455");
    // Typed in lower case with accents; the page is expected to show it as ACOUGUE SAO JOAO, so
    // this one value tests both the capitals and the removal of accents.
    form.setText("Edit2", "açougue são joão");
    form.addProduct(2, 100.5, 3, "CAIXAS");
    form.setText("Memo1", "Carga lacrada.");
    form.prepare();
    // This test does not go through printThroughPlugin, so it opens and closes the print job
    // itself around the call.
    form.RDprint1().beginJob();
    auto* entry = reinterpret_cast<void (*)(void*)>(
        plugin_->symbol("ex_impressao_certificado_sanitario_avulso_kolvane"));
    ASSERT_NE(entry, nullptr);
    // The export takes a void*, which carries no type. The form is converted to PrintForm* first
    // because the address of a base part can differ from that of the whole object, and both sides
    // must mean the same one.
    entry(static_cast<print::PrintForm*>(&form));
    form.RDprint1().endJob();
    // An assertion that stops the test: with a failed print there would be no finished document to
    // write and read.
    ASSERT_EQ(form.outcome(), print::PrintOutcome::Printed) << form.outcomeText();
    const auto pdf = db_.folder() / "avulso.pdf";
    print::writePdf(form.RDprint1().document(), pdf);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("CARNE BOVINA RESFRIADA - ALCATRA"), std::string::npos) << text;
    EXPECT_NE(text.find("ACOUGUE SAO JOAO"), std::string::npos) << text;
    EXPECT_NE(text.find("4455"), std::string::npos) << text;
    EXPECT_NE(text.find("Carga lacrada"), std::string::npos) << text;
}

// An error the host's form raises (a component it lacks) and one the library's database work
// raises both come back as the print's failure text, across the library boundary.
TEST_F(PrintPluginTest, ErrorsOnEitherSideEndThePrintWithTheirText) {
    class SemGrau : public host::CertificateForm {
      public:
        using host::CertificateForm::CertificateForm;
        // Asks the real form for a control it does not have whenever edGrau1 is wanted, so the
        // error is the host form's own and names edGrau1Ausente. Other names pass through
        // unchanged.
        std::string text(std::string_view control) const override {
            return host::CertificateForm::text(control == "edGrau1" ? "edGrau1Ausente" : control);
        }
    };
    host::PrintRequest request;
    request.exportName = "ex_impressao_guia_transito_hadrelbeef";
    request.orders = {5};
    host::selectOrders(*session_, request.orders);
    SemGrau form(*session_);
    auto result = host::printThroughPlugin(*plugin_, *session_, form, request);
    EXPECT_EQ(result.outcome, print::PrintOutcome::Failed);
    EXPECT_NE(result.text.find("edGrau1Ausente"), std::string::npos) << result.text;

    // The failure now has to come from the library's own database work: the table is gone, and the
    // form used next is an ordinary one without the altered lookup.
    db_.testing_dropTable("QUARN", "CONFIG_QUARN");
    host::CertificateForm plain(*session_);
    result = host::printThroughPlugin(*plugin_, *session_, plain, request);
    EXPECT_EQ(result.outcome, print::PrintOutcome::Failed);
    EXPECT_NE(result.text.find("CONFIG_QUARN"), std::string::npos) << result.text;
}

// What a print stamps stays only with its pages. Pages that cannot take the PDF's name (a
// folder stands there) undo the print's stamps and nothing else of the transaction the caller
// has open; a layout's own database error keeps the lots it stamped before it, and they are
// committed.
TEST_F(PrintPluginTest, ThePrintsStampsStayOnlyWithItsPages) {
    // Counts the lots numbered 88 as the given connection sees them. The connection is a parameter
    // because a second one sees only what has been committed.
    const auto stamped = [](erpdb::Connection& connection) {
        return connection
            .execute("SELECT COUNT(*) FROM QUARN_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO = 88")
            .rows.at(0)
            .at(0)
            .asInteger();
    };
    host::PrintRequest request;
    request.exportName = "ex_ImpressaoGuiaTransitoPelquin";
    request.orders = {5};
    request.documentNumber = 88;
    request.pdf = db_.folder() / "taken.pdf";
    std::filesystem::create_directory(request.pdf);
    // Selected before begin(), so the rollback further down does not take the selection from the
    // second print.
    host::selectOrders(*session_, request.orders);

    session_->begin();
    // A marker row inside the caller's transaction: it shows whether undoing the print also undid
    // work done before it.
    session_->execute(
        "INSERT INTO quarn.quarn_session (name, c_value, n_value) VALUES ('CALLER', 'kept', 1)");
    host::CertificateForm form(*session_);
    // A PDF that cannot be put in place is the host's error and is thrown, unlike a layout's
    // failure, which comes back as a result.
    EXPECT_THROW(host::printThroughPlugin(*plugin_, *session_, form, request), host::HostError);
    EXPECT_TRUE(session_->inTransaction());
    // The stamps are gone while the transaction is still open and the marker row is still there,
    // so the undo went back to the start of the print and no further.
    EXPECT_EQ(stamped(*session_), 0);
    EXPECT_EQ(session_->execute("SELECT COUNT(*) FROM quarn.quarn_session WHERE name = 'CALLER'")
                  .rows.at(0)
                  .at(0)
                  .asInteger(),
              1);
    // Ends the caller's transaction, so the second print starts with none open.
    session_->rollback();

    db_.testing_dropTable("QUARN", "CONFIG_QUARN");
    request.pdf = db_.folder() / "guia.pdf";
    host::CertificateForm again(*session_);
    const auto result = host::printThroughPlugin(*plugin_, *session_, again, request);
    EXPECT_EQ(result.outcome, print::PrintOutcome::Failed);
    EXPECT_NE(result.text.find("CONFIG_QUARN"), std::string::npos) << result.text;
    EXPECT_FALSE(session_->inTransaction());
    // A fresh connection cannot see another session's uncommitted changes, so finding the stamps
    // here proves they were committed.
    auto other = db_.connect();
    EXPECT_GT(stamped(*other), 0);
}

// The stand-alone export on the certificate form fails naming the component it lacks; an
// unknown export is the host's error; a null form prints nothing.
TEST_F(PrintPluginTest, AFormWithoutTheLayoutsComponentsSaysSo) {
    host::PrintRequest request;
    request.exportName = "ex_impressao_guia_transito_avulso_kolvane";
    request.orders = {5};
    host::selectOrders(*session_, request.orders);
    host::CertificateForm form(*session_);
    const auto result = host::printThroughPlugin(*plugin_, *session_, form, request);
    EXPECT_EQ(result.outcome, print::PrintOutcome::Failed);
    // The whole text is compared: the form's class first, then the component that was looked for.
    EXPECT_EQ(result.text,
              "TF_CertificadoInspecao: componente Q_Certificado_Avulsa não encontrado");
    EXPECT_EQ(result.pages, 0);

    request.exportName = "ex_impressao_nao_existe";
    // The form and the orders are the same as before; only the export's name differs, so the
    // exception comes from the failed lookup.
    EXPECT_THROW(host::printThroughPlugin(*plugin_, *session_, form, request), host::HostError);

    // A null form prints nothing and reports nothing.
    auto* entry =
        reinterpret_cast<void (*)(void*)>(plugin_->symbol("ex_ImpressaoGuiaTransitoPelquin"));
    ASSERT_NE(entry, nullptr);
    // There is no form to hold an outcome, so the test is simply that the call returns.
    entry(nullptr);
}

}  // namespace
