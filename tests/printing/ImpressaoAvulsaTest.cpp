// The stand-alone certificate and guide on the host's stand-alone form: golden pages over the
// page breaks, the observation slices and their filler, accents and line breaks.

#include <functional>

#include "ImpressaoFixture.h"
#include "platform/host/StandaloneCertificateForm.h"
#include "printing/U_ImpressaoAvulsaKolvane.h"

namespace printing::testing {
namespace {

using namespace U_ImpressaoAvulsaKolvane;

class ImpressaoAvulsaTest : public ImpressaoTest {
  protected:
    void SetUp() override {
        // The base fixture has to be set up first, because the form is built on its connection.
        ImpressaoTest::SetUp();
        avulsa = std::make_unique<host::StandaloneCertificateForm>(conn(), 2);
    }
    void TearDown() override {
        // The form goes before the base fixture tears down the connection it was given.
        avulsa.reset();
        ImpressaoTest::TearDown();
    }
    void imprimeAvulsa(PontosEntrada::Layout layout) {
        // The order matters: the form is prepared first, and the layout prints between beginJob
        // and endJob. The callers read the outcome and the pages only after the job has ended.
        avulsa->prepare();
        avulsa->RDprint1().beginJob();
        PontosEntrada::Imprime(avulsa.get(), layout, kHoje);
        avulsa->RDprint1().endJob();
    }
    std::unique_ptr<host::StandaloneCertificateForm> avulsa;
};

// Used by every golden case, even the one without products, so a change to one of these values can
// alter all the golden pages.
void cabecalho(host::StandaloneCertificateForm& f) {
    f.setText("Edit8", "4455");
    f.setText("Edit12", "Lages - SC");
    f.setText("Edit13", "Frigorífico Kolvane Ltda");
    f.setText("Edit2", "Açougue São João");
    f.setText("Edit14", "SIF 1234");
    f.setText("Edit15", "Transportes Serra");
    f.setText("Edit3", "PLACA: MKZ-4821");
    f.setText("Edit4", "Lages/SC");
    f.setText("Edit5", "14:05:00");
    f.setText("Edit6", "0045871");
    f.setText("Edit10", "-18");
}

void produtos(host::StandaloneCertificateForm& f, int n) {
    // Both numbers grow with each product, 100.5 and 2, then 101.5 and 3, so rows can be told
    // apart on the page.
    for (int i = 0; i < n; ++i) f.addProduct(2, 100.5 + i, 2 + i, "CAIXAS");
}

// nome is both the trace label and the name of the golden pages, so renaming a case means renaming
// those too. prepara runs after the common header has been filled in.
struct Caso {
    const char* nome;
    PontosEntrada::Layout layout;
    std::function<void(host::StandaloneCertificateForm&)> prepara;
    int paginas;
};

// The cases lie on both sides of the page breaks. A guide with 2 products and a 200-character memo
// fits on one page, while 13 products with a short memo need two. A certificate without products
// takes one page, but a memo of 160 * 10 = 1600 characters alone pushes it to two.
const Caso kCasos[] = {
    {"guia_avulsa_13_produtos_memo", ImprimeGuiaAvulsaKolvane,
     [](host::StandaloneCertificateForm& f) {
         produtos(f, 13);
         f.setText("Memo1", "Observação da guia.");
     },
     2},
    {"guia_avulsa_memo_200_e_quebra_de_linha", ImprimeGuiaAvulsaKolvane,
     [](host::StandaloneCertificateForm& f) {
         produtos(f, 2);
         f.setText("Memo1", repete("0123456789", 20));  // "OBS:" + 200: 126 and 78 + 48 "X"
     },
     1},
    {"guia_avulsa_15_produtos_memo", ImprimeGuiaAvulsaKolvane,
     [](host::StandaloneCertificateForm& f) {
         produtos(f, 15);
         f.setText("Memo1", "A\r\nB");
     },
     2},
    {"certificado_avulso_11_produtos_memo", ImprimeCertificadoAvulsoKolvane,
     [](host::StandaloneCertificateForm& f) {
         produtos(f, 11);
         f.setText("Memo1", "Observação do certificado.");
     },
     2},
    {"certificado_avulso_13_produtos", ImprimeCertificadoAvulsoKolvane,
     [](host::StandaloneCertificateForm& f) { produtos(f, 13); }, 2},
    {"certificado_avulso_vazio", ImprimeCertificadoAvulsoKolvane,
     [](host::StandaloneCertificateForm&) {}, 1},
    {"certificado_avulso_memo_longo_sem_produtos", ImprimeCertificadoAvulsoKolvane,
     [](host::StandaloneCertificateForm& f) { f.setText("Memo1", repete("abcdefghij", 160)); }, 2},
};

TEST_F(ImpressaoAvulsaTest, EachLayoutPrintsItsGoldenPages) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        conn().begin();
        // A new form for each case replaces the one from SetUp, so products and texts of the
        // previous case cannot carry over.
        avulsa = std::make_unique<host::StandaloneCertificateForm>(conn(), 2);
        cabecalho(*avulsa);
        caso.prepara(*avulsa);
        imprimeAvulsa(caso.layout);
        EXPECT_EQ(avulsa->outcome(), print::PrintOutcome::Printed) << avulsa->outcomeText();
        EXPECT_EQ(avulsa->RDprint1().pageCount(), caso.paginas);
        confereGoldenDe(avulsa->RDprint1(), caso.nome);
        conn().rollback();
    }
}

// The edits keep what is typed in upper case; the printer removes the accents.
TEST_F(ImpressaoAvulsaTest, EditsInUpperCaseAndAccentsRemoved) {
    avulsa->setText("Edit2", "açougue são joão");
    EXPECT_EQ(avulsa->text("Edit2"), "AÇOUGUE SÃO JOÃO");
    // Nothing was typed into Edit9 and Edit7: the form itself supplies these two values.
    EXPECT_EQ(avulsa->text("Edit9"), "1");
    EXPECT_EQ(avulsa->text("Edit7"), "03");
    produtos(*avulsa, 1);
    avulsa->setText("Memo1", "A\r\nB");
    imprimeAvulsa(ImprimeCertificadoAvulsoKolvane);
    ASSERT_EQ(avulsa->outcome(), print::PrintOutcome::Printed) << avulsa->outcomeText();
    EXPECT_EQ(em(avulsa->RDprint1(), 27, 86), "ACOUGUE SAO JOAO");
    // CR and LF are each printed as a space, so the memo takes 4 characters, and 122 fillers bring
    // the slice to its width of 126.
    EXPECT_EQ(em(avulsa->RDprint1(), 13, 9), "A  B" + std::string(122, 'X'));
}

// A certificate form is not the stand-alone form: the print fails naming what it lacks.
TEST_F(ImpressaoAvulsaTest, TheCertificateFormLacksTheStandaloneComponents) {
    // With a valid selection in place, the failure comes from the missing component and not from
    // an empty form. It is reported through the outcome, not as an exception that reaches the
    // test.
    seleciona({5});
    imprime(ImprimeGuiaAvulsaKolvane);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    EXPECT_NE(form->outcomeText().find("Q_Certificado_Avulsa"), std::string::npos)
        << form->outcomeText();
}

}  // namespace
}  // namespace printing::testing
