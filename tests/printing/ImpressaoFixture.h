#pragma once
// The fixture of the printing tests: a fresh demo database whose session the library's
// Data_Base has adopted (as after DBSync), the host's certificate form on that session, the
// scripted user, and helpers to build invoices and compare pages with golden files.
//
// Golden pages live in tests/printing/golden/<name>.txt; QUARN_UPDATE_GOLDEN=1 rewrites them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/Database.h"
#include "platform/host/CertificateForm.h"
#include "platform/host/PrintCommand.h"
#include "printing/PontosEntrada.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace printing::testing {

// The day of every print of the tests (the frame's local clock, pinned).
inline const double kHoje = erpdb::testing::days(2024, 3, 15);

// `texto` `vezes` times over.
inline std::string repete(const std::string& texto, int vezes) {
    std::string out;
    for (int i = 0; i < vezes; ++i) out += texto;
    return out;
}

// A memo of `n` lines "linha 1", "linha 2", ...
inline std::string memoDeLinhas(int n) {
    std::string memo;
    for (int i = 1; i <= n; ++i)
        memo += (i > 1 ? "\r\n" : "") + std::string("linha ") + std::to_string(i);
    return memo;
}

// The fields most prints take as typed: series, temperature, copies and the seal time.
inline void camposComuns(host::CertificateForm& f, const std::string& vias = "2") {
    f.setText("edSerie", "1");
    f.setText("edGrau1", "-18");
    f.setText("edGrau2", "°C");
    f.setText("edVias", vias);
    f.setDateTime("AdrockDateTimeEdit3", erpdb::testing::days(2024, 3, 12, 14, 5, 30));
}

class ImpressaoTest : public ui::testing::UiTest {
  public:
    void sql(const std::string& s) { conn().execute(s); }
    // The certificate observation of order 5.
    void observacaoDoPedido(const std::string& texto) {
        sql("UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + texto +
            "' WHERE SEQUENCIAL_PEDIDO = 5");
    }
    // The load list's seal time and the invoice's issue date, fixed for the golden pages.
    void datasFixas() {
        conn().execute(
            "UPDATE QUARN_VEN.ROMANEIO SET HORA_LACRE = :h WHERE SEQUENCIAL_ROMANEIO = 2",
            {{"h", erpdb::Value(erpdb::testing::days(2024, 3, 12, 9, 30, 0))}});
        conn().execute(
            "UPDATE QUARN_MAT.NOTA_SAIDA SET DATA_EMISSAO = :d WHERE SEQUENCIAL_NOTA_SAIDA = 11",
            {{"d", erpdb::Value(erpdb::testing::days(2024, 3, 12))}});
    }

  protected:
    void SetUp() override {
        database.adopt(&db.connection());
        form = std::make_unique<host::CertificateForm>(conn());
    }
    void TearDown() override {
        form.reset();
        UiTest::TearDown();
    }

    erpdb::Connection& conn() { return db.connection(); }
    std::string valor(const std::string& sql) {
        return conn().execute(sql).rows.at(0).at(0).asText();
    }
    std::int64_t contagem(const std::string& sql) {
        return conn().execute(sql).rows.at(0).at(0).asInteger();
    }

    // Replaces the items of the demo invoice of order 5 with `linhas` items of `produto`
    // (weights 100,5 + i, quantities 2 + i).
    void itensDaNota(int linhas, int produto = 2) {
        conn().execute("DELETE FROM QUARN_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        for (int i = 0; i < linhas; ++i) {
            conn().execute(
                "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, "
                "SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:i, 11, :p, :q, :w)",
                {{"i", erpdb::Value(100 + i)},
                 {"p", erpdb::Value(produto)},
                 {"q", erpdb::Value(2.0 + i)},
                 {"w", erpdb::Value(100.5 + i)}});
        }
    }

    // An invoice for order 1 (another customer and city), one item.
    void notaDoPedido1() {
        conn().execute(
            "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
            "CODIGO_EMPRESA, "
            "NOTA_SAIDA, SERIE) VALUES (12, 1, 1, 777, '1')");
        conn().execute(
            "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, "
            "SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (900, 12, 1, 4, 48.25)");
    }

    void seleciona(const std::vector<std::int64_t>& pedidos) {
        host::selectOrders(conn(), pedidos);
    }

    // The host's part and the entry point's: prepare, open the job, print, close the job.
    void imprime(PontosEntrada::Layout layout) {
        form->prepare();
        form->RDprint1().beginJob();
        PontosEntrada::Imprime(form.get(), layout, kHoje);
        form->RDprint1().endJob();
    }

    void confereGolden(const std::string& nome) { confereGoldenDe(form->RDprint1(), nome); }

    // A case of a table: in a transaction the case rolls back, on a fresh form.
    void novoCaso() {
        conn().begin();
        form = std::make_unique<host::CertificateForm>(conn());
    }

    // The print ended well on `paginas` pages, which are the golden page `nome`.
    void conferePaginas(const print::TextPrinter& impressora, int paginas,
                        const std::string& nome) {
        EXPECT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(impressora.pageCount(), paginas);
        confereGoldenDe(impressora, nome);
    }

    // The print on a printer of the form, in a job the host opened on it.
    void imprimeEm(print::TextPrinter& impressora, PontosEntrada::Layout layout) {
        form->prepare();
        impressora.beginJob();
        PontosEntrada::Imprime(form.get(), layout, kHoje);
        impressora.endJob();
    }

    // The text printed at a row and column of a page (the last such call), or "<nada>".
    static std::string em(const print::TextPrinter& impressora, int linha, int coluna,
                          int pagina = 1) {
        std::string texto = "<nada>";
        for (const auto& c : impressora.calls()) {
            if (c.page == pagina && c.row == linha && c.column == coluna) texto = c.text;
        }
        return texto;
    }

    void confereGoldenDe(const print::TextPrinter& impressora, const std::string& nome) {
        const std::filesystem::path arquivo =
            std::filesystem::path(QUARN_GOLDEN_DIR) / (nome + ".txt");
        const std::string obtido = impressora.capture();
        const char* atualiza = std::getenv("QUARN_UPDATE_GOLDEN");
        if (atualiza != nullptr && std::string(atualiza) == "1") {
            std::ofstream(arquivo, std::ios::binary) << obtido;
            return;
        }
        std::ifstream entrada(arquivo, std::ios::binary);
        ASSERT_TRUE(entrada) << "no golden page " << arquivo
                             << " (QUARN_UPDATE_GOLDEN=1 writes it)";
        std::stringstream esperado;
        esperado << entrada.rdbuf();
        EXPECT_EQ(obtido, esperado.str()) << "golden page " << arquivo;
    }

    erpdb::testing::TestDatabase db{{.demoSeed = true}};
    data::Database database{"Data_Base"};
    std::unique_ptr<host::CertificateForm> form;
};

}  // namespace printing::testing
