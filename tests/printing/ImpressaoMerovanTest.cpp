// The Merovan certificate and guide, their MerovanTulvest variants and the Tesmaro guide: their
// pages over the cases that matter, the memo they give back, the pitch they leave and the
// Tesmaro guide date.

#include <functional>

#include "ImpressaoFixture.h"
#include "printing/U_ImpressaoMerovan.h"

namespace printing::testing {
namespace {

using namespace U_ImpressaoMerovan;

// Prints the Merovan family and the Tesmaro guide through a table of cases, comparing each with a
// golden page, and then checks the memo, the pitch and the guide date after single prints. The
// setup lambdas receive this class and the form: the class changes the database, the form takes
// what a user would type. Its helpers and the free functions below take precedence over the
// fixture's members and functions of the same names.
class ImpressaoMerovanTest : public ImpressaoTest {
public:
    void linhas(int n) { itensDaNota(n); }
    void sql(const std::string& s) { conn().execute(s); }
    // The text is placed inside a quoted SQL literal as it stands, so it must contain no
    // apostrophe.
    void observacaoDoPedido(const std::string& texto) {
        sql("UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + texto + "' WHERE SEQUENCIAL_PEDIDO = 5");
    }
    // Both values are pinned because they would otherwise vary the golden pages. The seal time
    // here is 09:30, while camposComuns types 14:05:30, so a page shows which of the two was used.
    void datasFixas() {
        conn().execute("UPDATE QUARN_VEN.ROMANEIO SET HORA_LACRE = :h WHERE SEQUENCIAL_ROMANEIO = 2",
                       {{"h", erpdb::Value(erpdb::testing::days(2024, 3, 12, 9, 30, 0))}});
        // 12 March differs from the print day, 15 March, which lets TesmaroGuideDate tell the two
        // dates apart.
        conn().execute("UPDATE QUARN_MAT.NOTA_SAIDA SET DATA_EMISSAO = :d WHERE SEQUENCIAL_NOTA_SAIDA = 11",
                       {{"d", erpdb::Value(erpdb::testing::days(2024, 3, 12))}});
    }
    // Valid only while the current form lives; the golden-page test builds a new form for each
    // case and asks again.
    print::TextPrinter& impressora(bool rdprint1) { return rdprint1 ? form->RDprint1() : form->RDprint2(); }
};

// Returns an empty string when vezes is zero or negative.
std::string repete(const std::string& texto, int vezes) {
    std::string out;
    for (int i = 0; i < vezes; ++i) out += texto;
    return out;
}

// memoDeLinhas(2) gives "linha 1\r\nlinha 2": breaks stand between lines, with none at the end,
// and n = 0 gives an empty memo.
std::string memoDeLinhas(int n) {
    std::string memo;
    // The std::string in the middle makes this a string concatenation; without it the code would
    // try to add two character pointers.
    for (int i = 1; i <= n; ++i) memo += (i > 1 ? "\r\n" : "") + std::string("linha ") + std::to_string(i);
    return memo;
}

// Hides the fixture's function of the same name, whose default is 2 copies; the cases here print
// with 3.
void camposComuns(host::CertificateForm& f) {
    f.setText("edSerie", "1");
    f.setText("edGrau1", "-18");
    f.setText("edGrau2", "°C");
    f.setText("edVias", "3");
    f.setDateTime("AdrockDateTimeEdit3", erpdb::testing::days(2024, 3, 12, 14, 5, 30));
}

struct Caso {
    const char* nome;
    // Passed unchanged to imprimeEm, which hands it to the entry point together with the form and
    // the pinned day.
    U_PontosEntrada::Layout layout;
    bool rdprint1;
    // Called once the order is selected and the dates are set, and before the form is prepared for
    // the print.
    std::function<void(ImpressaoMerovanTest&, host::CertificateForm&)> prepara;
    int paginas;
};

// Several cases sit on either side of a page limit: 10 items without an observation fit the
// Merovan certificate on one page, and 14 items fit the MerovanTulvest one. The names are also
// those of the golden files, which ImpressaoMerovanTesmaroTest.cpp reads too, so a changed page
// affects both tests.
const Caso kCasos[] = {
    {"certificado_merovan_11_linhas_observacao_300", ImprimeCertificadoMerovan, true,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(11);
         f.setText("Memo1", repete("0123456789", 29));
         t.observacaoDoPedido("fim");  // 290 + " fim": 294 characters, three slices
         camposComuns(f);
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
         // Two memo lines after 10 items are enough to take this guide to a second page.
         f.setText("Memo1", memoDeLinhas(2));
         f.setChecked("CheckBox2", true);
         f.setText("edtPontoEmbarque", "PATIO DE EMBARQUE NUMERO 3");  // cut to 21
         f.setText("edtRemetente", "REMETENTE DIGITADO");
         f.setText("edtMarca", "MARCA DIGITADA");
         camposComuns(f);
     },
     2},
    {"certificado_merovan_tulvest_15_linhas_observacao_400", ImprimeCertificadoMerovanTulvest, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(15);
         // 40 times 10 characters, so 400 in one line without a blank or a break.
         f.setText("Memo1", repete("abcdefghij", 40));
         camposComuns(f);
     },
     2},
    {"certificado_merovan_tulvest_14_linhas", ImprimeCertificadoMerovanTulvest, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(14);
         camposComuns(f);
     },
     1},
    // The asterisks fill row 28; the memo's first line breaks the page.
    {"guia_merovan_tulvest_13_linhas_memo_quebra", ImprimeGuiaMerovanTulvest, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         t.linhas(13);
         // Starts with blanks and ends with a line break, both of which the guide trims, while the
         // break between the two lines remains.
         f.setText("Memo1", "  Observacao da guia.\r\nsegunda linha\r\n");
         camposComuns(f);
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
         camposComuns(f);
     },
     2},
    {"guia_tesmaro_relatorio_vazio", ImprimeGuiaTesmaro, false,
     [](ImpressaoMerovanTest& t, host::CertificateForm& f) {
         // Has to come after seleciona({5}), which would otherwise fill the selection again; the
         // print must still succeed and give one page.
         t.sql("DELETE FROM QUARN.CLAUSULA_IN");
         f.setText("Memo1", memoDeLinhas(3));
     },
     1},
};

TEST_F(ImpressaoMerovanTest, EachLayoutPrintsItsGoldenPages) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        // The transaction begins before the form is built and the order selected, so the rollback
        // at the end of the loop removes everything the case wrote.
        conn().begin();
        form = std::make_unique<host::CertificateForm>(conn());
        seleciona({5});
        datasFixas();
        caso.prepara(*this, *form);
        imprimeEm(impressora(caso.rdprint1), caso.layout);
        EXPECT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(impressora(caso.rdprint1).pageCount(), caso.paginas);
        // Its fatal check on a missing file leaves only the helper, so the rollback is still
        // reached. With QUARN_UPDATE_GOLDEN=1 it writes the page instead, but the outcome and page
        // count above are still checked.
        confereGoldenDe(impressora(caso.rdprint1), caso.nome);
        conn().rollback();
    }
}

// The guides give the memo back (MerovanTulvest trimmed), also when the print fails; every
// layout leaves its printer at 17 characters per inch.
TEST_F(ImpressaoMerovanTest, TheGuidesGiveTheMemoBackAndThePitchStays) {
    struct Guia {
        const char* nome;
        U_PontosEntrada::Layout layout;
        const char* depois;
    };
    // MerovanTulvest reduces the 8 characters of "  A\r\nB  " to the 4 of "A\r\nB"; the other two
    // must return all 8.
    const Guia guias[] = {
        {"merovan", ImprimeGuiaMerovan, "  A\r\nB  "},
        {"merovan tulvest", ImprimeGuiaMerovanTulvest, "A\r\nB"},
        {"tesmaro", ImprimeGuiaTesmaro, "  A\r\nB  "},
    };
    linhas(2);
    seleciona({5});
    observacaoDoPedido("Obs do pedido");
    for (const Guia& guia : guias) {
        SCOPED_TRACE(guia.nome);
        // Reset on every pass, since the previous guide may have left a trimmed memo.
        form->setText("Memo1", "  A\r\nB  ");
        imprimeEm(form->RDprint2(), guia.layout);
        // Stops the test here, because the memo and pitch below are meant to be read after a
        // completed print.
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(form->text("Memo1"), guia.depois);
        EXPECT_EQ(form->RDprint2().settings().pitch, print::Pitch::S17cpp);
    }
    imprimeEm(form->RDprint1(), ImprimeCertificadoMerovan);
    EXPECT_EQ(form->RDprint1().settings().pitch, print::Pitch::S17cpp);

    // Stays dropped for the rest of the test, so nothing that needs a successful print may follow.
    db.testing_dropTable("QUARN", "CONFIG_QUARN");  // the DIVERSOS decision fails after a line
    for (const Guia& guia : guias) {
        SCOPED_TRACE(guia.nome);
        form->setText("Memo1", "  A\r\nB  ");
        imprimeEm(form->RDprint2(), guia.layout);
        // Confirms that the print really broke off; otherwise the memo check below would only
        // repeat the successful case.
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
    // Local to this test; it hides the Caso of the golden-page table.
    struct Caso {
        const char* nome;
        std::optional<double> faturamento;
        bool falha;
        const char* dia;
    };
    // The day is "12" from the issue date with or without a billing date, and "15" from the print
    // day when the select fails. A billing date of 2 January would print neither.
    const Caso casos[] = {
        {"com data", erpdb::testing::days(2024, 1, 2), false, "12"},
        {"nula", std::nullopt, false, "12"},
        {"falha", erpdb::testing::days(2024, 1, 2), true, "15"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Outside any transaction: each case simply overwrites the date of the one before. An
        // empty optional becomes a null value.
        conn().execute("UPDATE QUARN_VEN.PARAMETROS SET DATA_FATURAMENTO = :d WHERE CODIGO_EMPRESA = 2",
                       {{"d", caso.faturamento ? erpdb::Value(*caso.faturamento) : erpdb::Value()}});
        form->prepare();
        form->RDprint2().beginJob();
        // The fault must hit the first statement of Imprime, the billing-date select, so it is set
        // only after prepare and beginJob have run.
        if (caso.falha) conn().testing_failNthStatement(1);
        U_PontosEntrada::Imprime(form.get(), ImprimeGuiaTesmaro, kHoje);
        conn().testing_failNthStatement(0);
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(em(form->RDprint2(), 35, 88), caso.dia);
    }
}

}  // namespace
}  // namespace printing::testing
