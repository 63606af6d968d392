// The values the host's certificate form takes from its report before each print: the totals
// the data blocks print and the DIVERSOS reference pair.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/host/CertificateForm.h"
#include "platform/host/PrintCommand.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::TestDatabase;

// What a command line writes on stdout (stderr joined); empty when it does not end with status 0.
std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

int occurrences(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// The Gantelo guide of demo order 5 (one line of 1.234,500 kg in 30 boxes) through erp-host: the
// data block repeats the line's weight and quantity as the guide's totals.
TEST(CertificateForm, TheGuidesDataBlockPrintsTheTotalsOfItsLines) {
    TestDatabase scratch;
    const auto pdf = scratch.folder() / "g.pdf";
    const std::string printed = output(
        std::string(QUARN_ERP_HOST) + " --db '" + (scratch.folder() / "demo").string() +
        "' --plugin " + QUARN_PLUGIN_FILE +
        " --print ex_impressao_guia_transito_gantelo --orders 5 --pdf '" + pdf.string() + "'");
    ASSERT_NE(printed.find("printed 1 page(s)"), std::string::npos) << printed;
    const std::string page = output("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -");
    EXPECT_EQ(occurrences(page, "1.234,500"), 2) << page;
    EXPECT_EQ(occurrences(page, "30,00"), 2) << page;
    EXPECT_EQ(page.find("0,000"), std::string::npos) << page;
}

// prepare() takes the totals and the reference pair from the rows Q_Relatorio holds: the host's
// report, or the query a layout of an earlier print left there.
TEST(CertificateForm, PrepareTakesTotalsAndReferenceFromTheReportRows) {
    TestDatabase db({.demoSeed = true});
    host::selectOrders(db.connection(), {5});
    host::CertificateForm form(db.connection());
    form.prepare();
    EXPECT_DOUBLE_EQ(form.value("PesoTotal").number, 1234.5);
    EXPECT_DOUBLE_EQ(form.value("QuantidadeTotal").number, 30);
    EXPECT_EQ(form.value("ConsignatarioReferencia").text, "Açougue São João Eireli");
    EXPECT_EQ(form.value("DestinoReferencia").text, "Lages/SC");

    form.dataset("Q_Relatorio")
        .setSql(
            "SELECT 'C' AS CONSIGNATARIO, 'D - UF' AS DESTINO, 2.5 AS PESO, 3 AS QUANTIDADE FROM "
            "DUAL "
            "UNION ALL SELECT 'E', 'F - UF', 1, NULL FROM DUAL");
    form.prepare();
    EXPECT_DOUBLE_EQ(form.value("PesoTotal").number, 3.5);
    EXPECT_DOUBLE_EQ(form.value("QuantidadeTotal").number, 3);
    EXPECT_EQ(form.value("ConsignatarioReferencia").text, "C");
    EXPECT_EQ(form.value("PrimeiroDestino").text, "D - UF");
    EXPECT_EQ(form.dataset("Q_Relatorio").recordNumber(), 0);
}

}  // namespace
