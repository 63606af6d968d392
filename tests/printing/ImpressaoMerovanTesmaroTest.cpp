// The Merovan certificate and guide, their MerovanTulvest variants and the Tesmaro guide: their
// pages over the cases that matter, the memo they give back, the pitch they leave and the
// Tesmaro guide date.

#include <functional>

#include "ImpressaoFixture.h"
#include "printing/U_ImpressaoMerovan.h"
#include "printing/U_ImpressaoTesmaro.h"

namespace printing::testing {
namespace {

using namespace U_ImpressaoMerovan;
using namespace U_ImpressaoTesmaro;

// Runs the Merovan and Tesmaro layouts against a demo database and checks both the printed pages
// and what a print leaves on the form and its printer. A table pairs each layout with a printer, a
// setup function and a page count; the golden-page test walks it, one rolled-back transaction per
// case. The other two tests print several times on one form and one database, so their steps
// depend on the state left by the steps before.
class ImpressaoMerovanTest : public ImpressaoTest {
  public:
    // Public because the setup lambdas of kCasos are not members and cannot reach the protected
    // itensDaNota. linhas(10) ends with an item of weight 109.5 and quantity 11.
    void linhas(int n) { itensDaNota(n); }
    // Looks the printer up on the current form at each call. Do not keep the reference across
    // novoCaso, which destroys the form it came from.
    print::TextPrinter& impressora(bool rdprint1) {
        return rdprint1 ? form->RDprint1() : form->RDprint2();
    }
};

struct Caso {
    // Both the trace label and the golden file's base name: renaming a case means renaming its
    // .txt page too.
    const char* nome;
    PontosEntrada::Layout layout;
    // Must match the printer the layout writes to: in this table RDprint1 for the Merovan
    // certificate, RDprint2 for the other layouts.
    bool rdprint1;
    // Runs after the order selection and the fixed dates, so a case can override either.
    std::function<void(ImpressaoMerovanTest&, host::CertificateForm&)> prepara;
    int paginas;
};

const Caso kCasos[] = {
    {"certificado_merovan_11_linhas_observacao_300", ImprimeCertificadoMerovan, true,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(11);
         f.setText("Memo1", repete("0123456789", 29));
         t.observacaoDoPedido("fim");  // 290 + " fim": 294 characters, three slices
         camposComuns(f, "3");
     },
     2},
    {"certificado_merovan_10_linhas_sem_observacao", ImprimeCertificadoMerovan, true,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(10);
         f.setText("edit_consignatario", "   ");
         f.setText("edVias", "0");
     },
     1},
    {"guia_merovan_10_linhas_memo_e_desdobramento", ImprimeGuiaMerovan, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(10);
         f.setText("Memo1", memoDeLinhas(2));
         f.setChecked("CheckBox2", true);
         // 26 characters typed, so a cut to 21 leaves "PATIO DE EMBARQUE NUM".
         f.setText("edtPontoEmbarque", "PATIO DE EMBARQUE NUMERO 3");  // cut to 21
         f.setText("edtRemetente", "REMETENTE DIGITADO");
         f.setText("edtMarca", "MARCA DIGITADA");
         camposComuns(f, "3");
     },
     2},
    {"certificado_merovan_tulvest_15_linhas_observacao_400", ImprimeCertificadoMerovanTulvest,
     false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(15);
         f.setText("Memo1", repete("abcdefghij", 40));
         camposComuns(f, "3");
     },
     2},
    {"certificado_merovan_tulvest_14_linhas", ImprimeCertificadoMerovanTulvest, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(14);
         camposComuns(f, "3");
     },
     1},
    // The asterisks fill row 28; the memo's first line breaks the page.
    {"guia_merovan_tulvest_13_linhas_memo_quebra", ImprimeGuiaMerovanTulvest, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(13);
         // The leading blanks and the closing line break are there for the trimming this guide
         // applies to the memo.
         f.setText("Memo1", "  Observacao da guia.\r\nsegunda linha\r\n");
         camposComuns(f, "3");
     },
     2},
    {"guia_tesmaro_9_linhas_memo_longo", ImprimeGuiaTesmaro, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(9);
         t.observacaoDoPedido(repete("z", 80));
         f.setText("Memo1", "Memo.");
         f.setChecked("CheckBox2", true);
         f.setText("edtMarca", "");
         f.setText("edtEmbarcador", "EMBARCADOR DIGITADO");
         camposComuns(f, "3");
     },
     2},
    {"guia_tesmaro_relatorio_vazio", ImprimeGuiaTesmaro, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         // Undoes the selection of order 5 made just before the setup, so the report has no rows;
         // the rollback brings it back for later cases.
         t.sql("DELETE FROM QUARN.CLAUSULA_IN");
         f.setText("Memo1", memoDeLinhas(3));
     },
     1},
};

TEST_F(ImpressaoMerovanTest, EachLayoutPrintsItsGoldenPages) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        // Opens the transaction and the new form first: the selection, the dates and the case's
        // own SQL must all fall inside what the rollback undoes.
        novoCaso();
        seleciona({5});
        datasFixas();
        caso.prepara(*this, *form);
        imprimeEm(impressora(caso.rdprint1), caso.layout);
        // A missing golden page is a fatal failure, but it returns only from the helper, so the
        // rollback below still runs and the next case starts from the seed data.
        conferePaginas(impressora(caso.rdprint1), caso.paginas, caso.nome);
        conn().rollback();
    }
}

// The guides give the memo back (MerovanTulvest trimmed of blanks and line breaks), also when
// the print fails; every layout leaves its printer at 17 characters per inch.
TEST_F(ImpressaoMerovanTest, TheGuidesGiveTheMemoBackAndThePitchStays) {
    struct Guia {
        const char* nome;
        PontosEntrada::Layout layout;
        // The memo expected after the print, whether it succeeded or failed.
        const char* depois;
    };
    // From "  A\r\nB \r\n", MerovanTulvest drops the two blanks in front and the blank and line
    // break at the end; the break between A and B stays.
    const Guia guias[] = {
        // clang-format off
        {"merovan", ImprimeGuiaMerovan, "  A\r\nB \r\n"},
        {"merovan tulvest", ImprimeGuiaMerovanTulvest, "A\r\nB"},
        {"tesmaro", ImprimeGuiaTesmaro, "  A\r\nB \r\n"},
        // clang-format on
    };
    linhas(2);
    seleciona({5});
    observacaoDoPedido("Obs do pedido");
    for (const Guia& guia : guias) {
        SCOPED_TRACE(guia.nome);
        // Typed again for each guide: MerovanTulvest leaves the trimmed text, and Tesmaro would
        // otherwise start from that.
        form->setText("Memo1", "  A\r\nB \r\n");
        imprimeEm(form->RDprint2(), guia.layout);
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(form->text("Memo1"), guia.depois);
        EXPECT_EQ(form->RDprint2().settings().pitch, print::Pitch::S17cpp);
    }
    // The certificate goes to RDprint1, which the guides above did not use, so its pitch comes
    // from this print.
    imprimeEm(form->RDprint1(), ImprimeCertificadoMerovan);
    EXPECT_EQ(form->RDprint1().settings().pitch, print::Pitch::S17cpp);

    // No transaction restores the table, so the successful prints have to come first. The other
    // tests are unaffected, as each gets its own database from the fixture.
    db.testing_dropTable("QUARN", "CONFIG_QUARN");  // the DIVERSOS decision fails after a line
    for (const Guia& guia : guias) {
        SCOPED_TRACE(guia.nome);
        form->setText("Memo1", "  A\r\nB \r\n");
        imprimeEm(form->RDprint2(), guia.layout);
        EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
        EXPECT_EQ(form->text("Memo1"), guia.depois);
    }
}

// Tesmaro dates the guide with the first invoice's issue date when the billing-date select
// returns a row (a null date included), else today.
TEST_F(ImpressaoMerovanTest, TesmaroGuideDate) {
    linhas(1);
    seleciona({5});
    datasFixas();
    struct Caso {
        const char* nome;
        // An empty optional is bound as a null date, which still gives the select a row.
        std::optional<double> faturamento;
        bool falha;
        const char* dia;
    };
    // The issue date is 12 March and today is 15 March. The billing date, 2 January, shares its
    // day with neither, so "12" shows that the select only decides which date is used and its
    // value is not printed.
    const Caso casos[] = {
        // clang-format off
        {"com data", erpdb::testing::days(2024, 1, 2), false, "12"},
        {"nula", std::nullopt, false, "12"},
        {"falha", erpdb::testing::days(2024, 1, 2), true, "15"},
        // clang-format on
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        conn().execute(
            "UPDATE QUARN_VEN.PARAMETROS SET DATA_FATURAMENTO = :d WHERE CODIGO_EMPRESA = 2",
            {{"d", caso.faturamento ? erpdb::Value(*caso.faturamento) : erpdb::Value()}});
        form->prepare();
        form->RDprint2().beginJob();
        // Armed after prepare and beginJob, so the count starts with the print's own statements.
        // This is why imprimeEm is not used here. The case relies on the billing-date select being
        // the first statement of the print.
        if (caso.falha) conn().testing_failNthStatement(1);
        PontosEntrada::Imprime(form.get(), ImprimeGuiaTesmaro, kHoje);
        // Disarmed before the next case runs its UPDATE on the same connection.
        conn().testing_failNthStatement(0);
        // Holds for the failing select too: the guide falls back to today instead of ending as
        // Failed.
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        // Day of the guide date on page 1. If nothing was printed there, em returns "<nada>" and
        // the comparison fails.
        EXPECT_EQ(em(form->RDprint2(), 35, 88), caso.dia);
    }
}

}  // namespace
}  // namespace printing::testing
