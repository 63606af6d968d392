// The inconsistency list's report as the user prints it: B_Imprime sends the A4 report to the
// system printer. A fake `lp` first in PATH keeps what it was given; pdftotext reads it back.

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/RelatorioDataset.h"
#include "platform/erpdb/packages/PKG_INCONSISTENCIA_CONTABIL.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

namespace fs = std::filesystem;
using framework::testing::FrameworkTest;
using U_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia;

// Returns what the command writes to its standard output, or an empty text if the pipe cannot be
// opened. The exit status is dropped, so a failing command shows only through missing text. The
// command passes through the shell, so callers must quote paths.
std::string saida(const std::string& comando) {
    std::string texto;
    FILE* pipe = ::popen(comando.c_str(), "r");
    if (pipe == nullptr) return texto;
    char bloco[4096];
    // A block is not terminated by a null, so exactly the number of bytes read is appended; a
    // count of zero ends the loop.
    for (std::size_t lidos; (lidos = std::fread(bloco, 1, sizeof bloco, pipe)) > 0;)
        texto.append(bloco, lidos);
    ::pclose(pipe);
    return texto;
}

// A file that does not exist gives an empty string. The tests rely on this: if `lp` never ran, the
// check for the leading "--" fails before anything is cut out of the text.
std::string conteudo(const fs::path& arquivo) {
    std::ifstream in(arquivo);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

// Puts a fake printer command in front of the real one and moves the program's cache folder into
// the test folder, so that a click on the print button can be followed through files.
class InconsistenciaReportTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ::setenv("XDG_CACHE_HOME", db.folder().c_str(), 1);
        pasta = db.folder() / "bin";
        fs::create_directories(pasta);
        // getenv may return null, which must not reach std::string. The old value is kept before
        // PATH changes, because TearDown has to put it back for the tests that follow.
        antigoPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (pasta.string() + ":" + antigoPath).c_str(), 1);
        // The printer succeeds by default; a test that wants a failure calls this again and
        // overwrites the script.
        impressora(0);
        conn().execute(
            "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz')");
        conn().execute("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(1); END;");
    }
    void TearDown() override {
        ::setenv("PATH", antigoPath.c_str(), 1);
        ::unsetenv("XDG_CACHE_HOME");
        FrameworkTest::TearDown();
    }
    // The system's `lp`: writes its arguments, one per line, copies the file it was given and
    // exits with `status`.
    void impressora(int status) {
        const fs::path lp = pasta / "lp";
        // The last argument is taken as the file and copied, because the program removes its own
        // file after printing. The stream is closed at the end of the statement; a script still
        // open for writing could not be executed.
        std::ofstream(lp) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (pasta / "lp.args").string()
                          << "'\nfor a in \"$@\"; do f=\"$a\"; done\ncp \"$f\" '"
                          << (pasta / "impresso.pdf").string() << "'\nexit " << status << "\n";
        // Includes the execute permission, without which the shell would not run the script.
        fs::permissions(lp, fs::perms::owner_all);
    }
    void anota(double empresa, int dia, const char* especie, const char* documento,
               std::string descricao) {
        erpdb::packages::Inconsistencia i;
        i.codigoEmpresa = empresa;
        i.data = erpdb::testing::days(2024, 3, dia);
        i.chave = std::string("CH-") + documento;
        i.especie = especie;
        i.documento = documento;
        i.descricaoErro = std::move(descricao);
        erpdb::packages::adicionaInconsistencia(conn().session(), i);
    }
    TF_ProcessarContabilizacaoInconsistencia& lista() {
        // Stores the entries collected by anota before the form is created and its query opens, so
        // this call must come after the last anota.
        conn().execute("BEGIN QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
        auto& f = ui::createForm<TF_ProcessarContabilizacaoInconsistencia>(
            app, "F_ProcessarContabilizacaoInconsistencia");
        // A fixed clock makes the issue date in the footer predictable: 20/03/2024.
        f.Relatorio.clock = [] { return erpdb::testing::days(2024, 3, 20, 9, 0, 0); };
        f.show();
        return f;
    }

    fs::path pasta;
    std::string antigoPath;
};

TEST_F(InconsistenciaReportTest, PrintsTheWholeErrorTextWithHeaderAndFooter) {
    std::string longa;
    // Ten pieces of 20 characters and thirty of 21 make 830; the closing marker brings the text to
    // 840. Finding that marker in the printout proves that the end was not cut off.
    for (int i = 0; i < 40; ++i) longa += "conta " + std::to_string(i) + " sem rateio; ";
    longa += "FIMDOTEXTO";
    ASSERT_GT(longa.size(), 250u) << "longer than the grid's column";
    // The later date is added first, so the order check at the end cannot pass by mere insertion
    // order.
    anota(1, 15, "NFE", "123", "Centro de custo inexistente");
    anota(1, 14, "CTE", "77", longa);
    TF_ProcessarContabilizacaoInconsistencia& f = lista();
    EXPECT_EQ(f.B_Imprime->caption(), "&Imprime");
    EXPECT_EQ(f.B_Imprime->hint(), "Imprimir o relatório");
    f.Q_Inconsistencia.last();  // the user's row in the grid

    user.click(*f.B_Imprime);

    const std::string argumentos = conteudo(pasta / "lp.args");
    // The "--" ends the options of `lp`, so a file name can never be read as one. With nothing
    // before it, no printer was named.
    ASSERT_EQ(argumentos.rfind("--\n", 0), 0u)
        << "the default printer, the file as one argument: " << argumentos;
    // Drops the three characters of "--" and its line break, and the final line break: 3 + 1 = 4
    // characters less than the whole.
    const fs::path enviado = argumentos.substr(3, argumentos.size() - 4);
    EXPECT_EQ(enviado.parent_path(), db.folder() / "quarn")
        << "a file of the user's private folder";
    EXPECT_FALSE(fs::exists(enviado)) << "the printed file is removed";
    // The report walks the same rows as the grid, so the position set by last() has to be restored
    // after printing.
    EXPECT_EQ(f.Q_Inconsistencia.recNo(), 2) << "printing leaves the grid on the user's row";

    // Reads the copy made by the fake printer, since the file that was sent no longer exists. The
    // closing "-" makes pdftotext write to standard output.
    const std::string texto =
        saida("pdftotext -layout '" + (pasta / "impresso.pdf").string() + "' -");
    for (const char* esperado : {"Relação Inconsistências Contabilização",
                                 "Empresa:",
                                 "MATRIZ",
                                 "Período:",
                                 "15/03/2024 a 15/03/2024",
                                 "Espécie",
                                 "Documento",
                                 "Descrição",
                                 "Chave",
                                 "CTE",
                                 "77",
                                 "14/03/2024",
                                 "CH-77",
                                 "NFE",
                                 "CH-123",
                                 "Centro de custo inexistente",
                                 "FIMDOTEXTO",
                                 "QUARN ERP",
                                 "Emissão:",
                                 "20/03/2024",
                                 "Pag.:"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // Ordered by date: the 14th comes before the 15th.
    EXPECT_LT(texto.find("CH-77"), texto.find("CH-123")) << texto;
}

TEST_F(InconsistenciaReportTest, PrinterFailureReachesTheUserAndLeavesNoFile) {
    anota(1, 15, "NFE", "123", "Conta ausente");
    TF_ProcessarContabilizacaoInconsistencia& f = lista();
    // Replaces the script after the form is open but before the click. The fake still records its
    // arguments before exiting with 2, which is how the test learns the file name.
    impressora(2);
    user.expectMessage(ui::MessageKind::Error, "lp", ui::ModalResult::OK,
                       ui::testing::Match::Contains);
    user.click(*f.B_Imprime);
    const std::string argumentos = conteudo(pasta / "lp.args");
    ASSERT_EQ(argumentos.rfind("--\n", 0), 0u) << argumentos;
    // The temporary file must be removed on the failure path too, not just after a successful
    // print.
    EXPECT_FALSE(fs::exists(argumentos.substr(3, argumentos.size() - 4)));
}

TEST_F(InconsistenciaReportTest, ManyRowsFlowOntoNumberedPages) {
    // 1 + i % 28 keeps the day between 1 and 28, valid in March: row 79 falls on day 24.
    for (int i = 0; i < 80; ++i)
        anota(1, 1 + i % 28, "NFE", std::to_string(1000 + i).c_str(), "Conta ausente");
    TF_ProcessarContabilizacaoInconsistencia& f = lista();
    // Builds the pages without sending them to a printer, so their texts can be checked one by
    // one.
    const print::Document documento = f.GeraRelatorio();
    ASSERT_GE(documento.pages.size(), 2u);
    for (std::size_t p = 0; p < documento.pages.size(); ++p) {
        const auto textos = documento.pages[p].texts();
        // The title is the first text drawn on a page and the page number the last, so this also
        // fixes the drawing order.
        EXPECT_EQ(textos.front(), "Relação Inconsistências Contabilização") << "page " << p + 1;
        EXPECT_EQ(textos.back(), std::to_string(p + 1)) << "page number at the bottom right";
    }
}

TEST_F(FrameworkTest, DatasetRowsReadDisplayTextsAndRefuseUnknownFields) {
    data::Query q;
    q.setDatabaseName("Data_Base");
    q.sql().setText("SELECT CODIGO_EMPRESA, DATA FROM QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO");
    {
        framework::RelatorioDataset linhas(q);
        // The inner block ends this reader before the query is closed and opened again below.
        EXPECT_FALSE(linhas.first()) << "a closed dataset is opened; an empty one has no rows";
    }
    conn().execute(
        "INSERT INTO QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA) "
        "VALUES (3, TO_DATE('01/02/2024', 'DD/MM/YYYY'))");
    // An open query keeps the result it fetched; only running it again brings in the new row.
    q.close();
    q.open();
    framework::RelatorioDataset linhas(q);
    ASSERT_TRUE(linhas.first());
    // The name is given in lower case on purpose: field names are matched without regard to case.
    EXPECT_EQ(linhas.text("codigo_empresa"), "3");
    EXPECT_EQ(linhas.text("DATA"), "01/02/2024");
    EXPECT_THROW(linhas.text("NAO_EXISTE"), print::PrintError);
    EXPECT_FALSE(linhas.next());
}

}  // namespace
