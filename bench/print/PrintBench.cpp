// A Pelquin transit guide of 200 orders (one report row each, 20 pages), a Zandoro full-page
// certificate and a Kolvane certificate of the same 200 invoices (a page each, its own report
// query): from the open report query through the layout to the capture and to a PDF, against the
// same texts written at the same places with libharu directly (the least any PDF output can
// cost). The Zandoro certificate stamps the lots of every row, one statement per row.
//
// A print leaves the host's form as the layout set it (a Kolvane print replaces its report
// query and key 0), so each case starts from a restored fixture, whatever ran before it, and a
// case whose document has not the pages it should stops the run with an error.

#include <benchmark/benchmark.h>
#include <hpdf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "platform/host/CertificateForm.h"
#include "platform/host/PrintCommand.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/TextEncoding.h"
#include "printing/PontosEntrada.h"
#include "printing/U_ImpressaoCompletaCoriban.h"
#include "printing/U_ImpressaoCompletaOstrel.h"
#include "printing/U_ImpressaoCompletaSelvino.h"
#include "printing/U_ImpressaoCompletaZandoro.h"
#include "printing/U_ImpressaoCompletaZandoroBrisca.h"
#include "printing/U_ImpressaoCompletaZandoroGantelo.h"
#include "printing/U_ImpressaoCompletaZandoroTolmira.h"
#include "printing/U_ImpressaoKolvane.h"
#include "printing/U_ImpressaoPelquin.h"
#include "printing/U_ImpressaoTrisdel.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPedidos = 200;
constexpr double kHoje = 45366;  // 2024-03-15
// The pages each document has when the fixture is as set up.
constexpr int kPaginasGuia = 20;
constexpr int kPaginasZandoro = 12;
constexpr int kPaginasKolvane = 200;

struct BenchPrint {
    bench::BenchDatabase db{"print-bench"};
    const fs::path& folder = db.folder;
    erpdb::Connection* conn = nullptr;
    std::unique_ptr<host::CertificateForm> form;
    std::vector<std::int64_t> pedidos;

    BenchPrint() {
        db.createDemo();
        conn = db.connection.get();
        conn->begin();
        for (int i = 0; i < kPedidos; ++i) {
            const erpdb::Value pedido(1000 + i);
            conn->execute(
                "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                "DATA_EMISSAO, "
                "SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO) VALUES (:p, 'B' || :p, 2, SYSDATE, "
                "'F', 102, 2)",
                {{"p", pedido}});
            conn->execute(
                "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
                "CODIGO_EMPRESA, "
                "NOTA_SAIDA, SERIE, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (:p, :p, "
                "2, :p, '1', 102, 2, 'I')",
                {{"p", pedido}});
            conn->execute(
                "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, "
                "SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:p, :p, 1 + MOD(:p, 3), 12, 345.75)",
                {{"p", pedido}});
            pedidos.push_back(1000 + i);
        }
        conn->commit();
        db.database.adopt(conn);
        restaura();
    }
    // The orders under key 0 and a host form fresh from its preparation, as before any print.
    void restaura() {
        host::selectOrders(*conn, pedidos);
        form = std::make_unique<host::CertificateForm>(*conn);
        form->prepare();
    }
    void imprime(PontosEntrada::Layout layout = U_ImpressaoPelquin::ImprimeGuiaResumidaPelquin) {
        form->RDprint1().beginJob();
        PontosEntrada::Imprime(form.get(), layout, kHoje);
        form->RDprint1().endJob();
    }

    void imprimeKolvane() {
        form->RDprint2().beginJob();
        PontosEntrada::Imprime(form.get(), U_ImpressaoKolvane::ImprimeCertificadoKolvane, kHoje);
        form->RDprint2().endJob();
    }
};

BenchPrint& bench() {
    static BenchPrint instance;
    instance.restaura();
    return instance;
}

// Stops the case when `printer` holds other than `expected` pages: its figure would time another
// document.
bool confere(benchmark::State& state, print::TextPrinter& printer, int expected) {
    const int pages = printer.pageCount();
    state.counters["pages"] = pages;
    if (pages == expected) return true;
    state.SkipWithError(
        ("printed " + std::to_string(pages) + " pages, expected " + std::to_string(expected))
            .c_str());
    return false;
}

void BM_GuiaPelquin_Captura(benchmark::State& state) {
    auto& b = bench();
    b.imprime();
    if (!confere(state, b.form->RDprint1(), kPaginasGuia)) return;
    for (auto _ : state) {
        b.imprime();
        benchmark::DoNotOptimize(b.form->RDprint1().capture());
    }
    confere(state, b.form->RDprint1(), kPaginasGuia);
}
BENCHMARK(BM_GuiaPelquin_Captura)->Unit(benchmark::kMillisecond);

void BM_GuiaPelquin_Pdf(benchmark::State& state) {
    auto& b = bench();
    const fs::path file = b.folder / "guia.pdf";
    b.imprime();
    if (!confere(state, b.form->RDprint1(), kPaginasGuia)) return;
    for (auto _ : state) {
        b.imprime();
        print::writePdf(b.form->RDprint1().document(), file);
    }
    confere(state, b.form->RDprint1(), kPaginasGuia);
}
BENCHMARK(BM_GuiaPelquin_Pdf)->Unit(benchmark::kMillisecond);

// The baseline: the texts of a document, placed by hand with libharu at the same points.
void escreveComLibharu(const print::Document& document, const fs::path& file) {
    constexpr double kMmToPoints = 72.0 / 25.4;
    HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    for (const auto& page : document.pages) {
        HPDF_Page p = HPDF_AddPage(pdf);
        HPDF_Page_SetWidth(p, static_cast<HPDF_REAL>(page.width * kMmToPoints));
        HPDF_Page_SetHeight(p, static_cast<HPDF_REAL>(page.height * kMmToPoints));
        for (const auto& item : page.items) {
            const auto& text = std::get<print::TextItem>(item);
            HPDF_Page_SetFontAndSize(p, HPDF_GetFont(pdf, "Courier", "CP1252"),
                                     static_cast<HPDF_REAL>(text.font.size));
            HPDF_Page_BeginText(p);
            HPDF_Page_TextOut(p, static_cast<HPDF_REAL>(text.left * kMmToPoints),
                              static_cast<HPDF_REAL>((page.height - text.top) * kMmToPoints -
                                                     text.font.size * 0.8),
                              print::toWindows1252(text.text).c_str());
            HPDF_Page_EndText(p);
        }
    }
    HPDF_SaveToFile(pdf, file.c_str());
    HPDF_Free(pdf);
}

void BM_Libharu_MesmosTextos(benchmark::State& state) {
    auto& b = bench();
    b.imprime();
    if (!confere(state, b.form->RDprint1(), kPaginasGuia)) return;
    const print::Document document = b.form->RDprint1().document();
    for (auto _ : state) escreveComLibharu(document, b.folder / "direto.pdf");
}
BENCHMARK(BM_Libharu_MesmosTextos)->Unit(benchmark::kMillisecond);

const auto kCertificadoZandoro =
    U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro;

// The host's session holds the stamps in its open transaction until the host ends it, as the
// ERP's session does; the engine's own commit per statement (a journal synced to disk for each
// of the 200 stamps) is not the print's cost.
void BM_CertificadoZandoro_Pdf(benchmark::State& state) {
    auto& b = bench();
    const fs::path file = b.folder / "certificado.pdf";
    b.conn->begin();
    b.imprime(kCertificadoZandoro);
    b.conn->rollback();
    if (!confere(state, b.form->RDprint1(), kPaginasZandoro)) return;
    for (auto _ : state) {
        b.conn->begin();
        b.imprime(kCertificadoZandoro);
        print::writePdf(b.form->RDprint1().document(), file);
        state.PauseTiming();
        b.conn->rollback();
        state.ResumeTiming();
    }
    confere(state, b.form->RDprint1(), kPaginasZandoro);
}
BENCHMARK(BM_CertificadoZandoro_Pdf)->Unit(benchmark::kMillisecond);

void BM_Libharu_CertificadoZandoro(benchmark::State& state) {
    auto& b = bench();
    b.conn->begin();
    b.imprime(kCertificadoZandoro);
    b.conn->rollback();
    if (!confere(state, b.form->RDprint1(), kPaginasZandoro)) return;
    const print::Document document = b.form->RDprint1().document();
    for (auto _ : state) escreveComLibharu(document, b.folder / "certificado-direto.pdf");
}
BENCHMARK(BM_Libharu_CertificadoZandoro)->Unit(benchmark::kMillisecond);

void BM_CertificadoKolvane_Pdf(benchmark::State& state) {
    auto& b = bench();
    const fs::path file = b.folder / "kolvane.pdf";
    b.imprimeKolvane();
    if (!confere(state, b.form->RDprint2(), kPaginasKolvane)) return;
    for (auto _ : state) {
        b.imprimeKolvane();
        print::writePdf(b.form->RDprint2().document(), file);
    }
    confere(state, b.form->RDprint2(), kPaginasKolvane);
}
BENCHMARK(BM_CertificadoKolvane_Pdf)->Unit(benchmark::kMillisecond);

void BM_Libharu_MesmosTextosKolvane(benchmark::State& state) {
    auto& b = bench();
    b.imprimeKolvane();
    if (!confere(state, b.form->RDprint2(), kPaginasKolvane)) return;
    const print::Document document = b.form->RDprint2().document();
    for (auto _ : state) escreveComLibharu(document, b.folder / "direto-kolvane.pdf");
}
BENCHMARK(BM_Libharu_MesmosTextosKolvane)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
