// The short guides and certificates printed from the host's form, page by page against their
// golden pages, and what each print leaves behind.

#include <functional>

#include "ImpressaoFixture.h"
#include "printing/U_ImpressaoDravena.h"
#include "printing/U_ImpressaoHadrelBeef.h"
#include "printing/U_ImpressaoPelquin.h"
#include "printing/U_ImpressaoPordaxAlimentos.h"
#include "printing/U_ImpressaoQuilomaAmbrell.h"

namespace printing::testing {
namespace {

using namespace U_ImpressaoDravena;
using namespace U_ImpressaoHadrelBeef;
using namespace U_ImpressaoPelquin;
using namespace U_ImpressaoPordaxAlimentos;
using namespace U_ImpressaoQuilomaAmbrell;

// One row of the table-driven test: the loop in EachLayoutPrintsItsGoldenPages prepares the
// database and form through prepara, prints with layout, and hands paginas and nome to
// conferePaginas. A new case needs only a new row in kCasos.
struct CasoLayout {
    // Serves twice: as the SCOPED_TRACE label that identifies the failing row, and as the name
    // conferePaginas receives for the comparison.
    const char* nome;
    PontosEntrada::Layout layout;
    // Runs after order 5 has been selected and before the print, so a case adds only its
    // differences and may select other orders. It takes the base fixture, because LayoutsTest is
    // declared further down; the lambdas cast back to it. That cast is valid only because the loop
    // passes a LayoutsTest.
    std::function<void(ImpressaoTest&, host::CertificateForm&)> prepara;
    int paginas;
};

// A fixture whose cases reach the protected helpers.
class LayoutsTest : public ImpressaoTest {
  public:
    void linhas(int n, int produto = 2) { itensDaNota(n, produto); }
    void pedido1() { notaDoPedido1(); }
    void pedidos(const std::vector<std::int64_t>& p) { seleciona(p); }
};

// The unqualified layout names come from the using-directives above, so two printing namespaces
// declaring the same name would make a row here ambiguous.
const CasoLayout kCasos[] = {
    {"guia_pordax_relatorio_vazio", ImprimeGuiaResumidaPordaxAlimentos,
     [](ImpressaoTest& t, host::CertificateForm&) { static_cast<LayoutsTest&>(t).pedidos({2}); },
     1},
    {"guia_pelquin_10_linhas", ImprimeGuiaResumidaPelquin,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(10);
         camposComuns(f);
     },
     1},
    {"guia_pelquin_10_linhas_e_observacao", ImprimeGuiaResumidaPelquin,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(10);
         // With the same ten rows as the case before, the observation and a two-line memo take the
         // expected count from one page to two. The memo's second line starts with spaces, so the
         // golden pages also cover leading blanks.
         f.setText("edObsGeral", "Carga inspecionada.");
         f.setText("Memo1", "Manter refrigerada\r\n  a -18 graus.");
     },
     2},
    {"guia_pelquin_observacao_133", ImprimeGuiaResumidaPelquin,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(1);
         f.setText("edObsGeral", repete("abcdefgh", 16));  // 128 characters, 133 with "OBS: "
     },
     1},
    {"certificado_pelquin_comestivel", ImprimeCertificadoResumidoPelquin,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(3);
         camposComuns(f);
     },
     1},
    {"certificado_pelquin_nao_comestivel", ImprimeCertificadoResumidoPelquin,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(3);
         // There is no WHERE, so every product becomes non-edible; apart from this the setup
         // matches the comestivel case. The rollback at the end of the loop body keeps the change
         // from the cases below.
         static_cast<LayoutsTest&>(t).sql("UPDATE QUARN_VEN.PRODUTO SET COMESTIVEL = 0");
         camposComuns(f);
     },
     1},
    {"certificado_dravena_validade_22_linhas", ImprimeCertificadoResumidoDravena,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(12);
         // The demo lot is dated from the day the database was made: fixed here, so the pages
         // read the same on any day.
         static_cast<LayoutsTest&>(t).sql(
             "UPDATE QUARN_VEN.ITEM_PEDIDO_LOTE SET DATA_PRODUCAO = DATE '2024-03-05', "
             "DATA_VALIDADE = DATE '2024-05-04'");
         f.setChecked("CheckBox1", true);
         f.setText("Memo1", "Produto congelado.");
     },
     2},
    {"guia_dravena_21_linhas", ImprimeGuiaResumidaDravena,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(21);
         f.setText("Memo1", "Uma linha de observação.");
         camposComuns(f);
     },
     1},
    {"certificado_pordax_consignatario_digitado_50", ImprimeCertificadoResumidoPordaxAlimentos,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(2);
         // 3 × 14 characters plus 8 gives 50. Here the consignee is typed on the form; the next
         // case reaches the same length through the customer's name in the database and leaves
         // this field alone.
         f.setText("edit_consignatario",
                   repete("Consignatario ", 3) + "XXXXXXXX");  // 50 characters
     },
     1},
    {"certificado_pordax_consignatario_relatorio_50", ImprimeCertificadoResumidoPordaxAlimentos,
     [](ImpressaoTest& t, host::CertificateForm&) {
         static_cast<LayoutsTest&>(t).linhas(2);
         // 3 × 13 characters plus 11 gives 50, matching the length of the typed case.
         static_cast<LayoutsTest&>(t).sql("UPDATE QUARN_VEN.ENTIDADE SET NOME = '" +
                                          repete("Destinatario ", 3) +
                                          "ZZZZZZZZZZZ' WHERE CODIGO_ENTIDADE = 102");
     },
     1},
    {"guia_pordax_dois_pedidos_diversos", ImprimeGuiaResumidaPordaxAlimentos,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(2);
         static_cast<LayoutsTest&>(t).pedido1();
         // Replaces the loop's default choice of order 5 alone, and lists 5 ahead of 1; pedido1
         // has already set up the invoice for the second order.
         static_cast<LayoutsTest&>(t).pedidos({5, 1});
         f.setChecked("CheckBox2", true);
         f.setText("edtMarca", "MARCA DIGITADA");
     },
     1},
    {"certificado_hadrel_observacao", ImprimeCertificadoResumidoHadrelBeef,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(3);
         f.setText("edObsGeral", "Geral.");
         f.setText("Memo1", "Memo.");
         camposComuns(f);
     },
     1},
    {"guia_hadrel_opcao_0", ImprimeGuiaResumidaHadrelBeef,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(10);
         camposComuns(f);
     },
     2},
    {"guia_hadrel_opcao_1", ImprimeGuiaResumidaHadrelBeef,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(10);
         // The only difference from guia_hadrel_opcao_0: the same ten rows are expected on one
         // page instead of two.
         f.setValue("OpcaoLayout", print::FormValue::ofInteger(1));
         camposComuns(f);
     },
     1},
    {"guia_quiloma_ambrell_memo_vazio_pagina_cheia", ImprimeGuiaResumidaQuilomaAmbrell,
     [](ImpressaoTest& t, host::CertificateForm&) { static_cast<LayoutsTest&>(t).linhas(12); }, 1},
    {"guia_quiloma_ambrell_memo_vazio_pagina_parcial", ImprimeGuiaResumidaQuilomaAmbrell,
     [](ImpressaoTest& t, host::CertificateForm&) { static_cast<LayoutsTest&>(t).linhas(5); }, 1},
    {"guia_quiloma_ambrell_memo_15_linhas", ImprimeGuiaResumidaQuilomaAmbrell,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(5);
         std::string memo;
         // The break goes in front of each line except the first, so the memo holds exactly 15
         // lines, "linha 1" to "linha 15", with no empty one at the end.
         for (int i = 1; i <= 15; ++i)
             memo += (i > 1 ? "\r\n" : "") + std::string("linha ") + std::to_string(i);
         f.setText("Memo1", memo);
     },
     2},
    {"guia_quiloma_ambrell_metodo_c", ImprimeGuiaResumidaQuilomaAmbrell,
     [](ImpressaoTest& t, host::CertificateForm& f) {
         static_cast<LayoutsTest&>(t).linhas(2);
         static_cast<LayoutsTest&>(t).sql(
             "UPDATE QUARN.CONFIG_QUARN SET CALCULO_FATURAMENTO = 'METODO_C'");
         // Gives the selected order a certificate note of 110 characters, 10 × 11, including a
         // trailing space.
         static_cast<LayoutsTest&>(t).sql("UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" +
                                          repete("observacao ", 10) +
                                          "' WHERE SEQUENCIAL_PEDIDO = 5");
         // Three copies are asked for as text, yet the case still expects a single page.
         f.setText("edVias", "3");
     },
     1},
};

TEST_F(LayoutsTest, EachLayoutPrintsItsGoldenPages) {
    for (const CasoLayout& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        // Comes before any use of form in the pass, and the default selection comes before prepara
        // so that a case can override it.
        novoCaso();
        pedidos({5});
        caso.prepara(*this, *form);
        imprime(caso.layout);
        conferePaginas(form->RDprint1(), caso.paginas, caso.nome);
        // Undoes the rows and UPDATEs of this case. Without it, settings such as METODO_C or
        // COMESTIVEL = 0 would carry over and later pages would depend on the order of the table.
        conn().rollback();
    }
}

// The print leaves the first row's pair, the last page's totals and the report at its end on
// the form; two calls print two documents into the open job (the layouts start no page).
TEST_F(LayoutsTest, APrintLeavesItsValuesOnTheFormAndTwoCallsPrintTwice) {
    linhas(3);
    pedidos({5});
    imprime(ImprimeGuiaResumidaPelquin);
    EXPECT_EQ(form->value("PrimeiroConsignatario").text, "Açougue São João Eireli");
    EXPECT_EQ(form->value("PrimeiroDestino").text, "Lages/SC");
    // The three rows add up to 304.5 in weight and 9 in quantity; all of them fit on one page, so
    // the last page's totals are those of the whole report.
    EXPECT_DOUBLE_EQ(form->value("PesoAcumulado").number, 100.5 + 101.5 + 102.5);
    EXPECT_DOUBLE_EQ(form->value("QuantidadeAcumulada").number, 2 + 3 + 4);
    EXPECT_TRUE(form->dataset("Q_Relatorio").eof());

    // The size is taken before the next job begins, as the measure of a single print.
    const auto umaVez = form->RDprint1().calls().size();
    form->RDprint1().beginJob();
    // Calls the entry point directly rather than through imprime, so that both prints fall into
    // the one job begun above.
    PontosEntrada::Imprime(form.get(), ImprimeGuiaResumidaPelquin, kHoje);
    PontosEntrada::Imprime(form.get(), ImprimeGuiaResumidaPelquin, kHoje);
    EXPECT_EQ(form->RDprint1().calls().size(), 2 * umaVez);
    // Both documents land on the same page: twice the calls, but still one page.
    EXPECT_EQ(form->RDprint1().pageCount(), 1);
}

// Two customers in two places print DIVERSOS for consignee and destination, also when the first
// order has two lines (the second row is still its customer's): the guide never names the first
// customer with the other customer's city.
TEST_F(LayoutsTest, TwoCustomersInTwoPlacesPrintDiversos) {
    linhas(2);
    pedido1();
    // Gives invoice 12 a second item, so the second row repeats the first row's customer. A check
    // that compared only the first two rows would miss the other customer and print a name instead
    // of DIVERSOS.
    sql("INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO) VALUES (901, 12, 2, 1, 12.5)");
    pedidos({1, 5});
    imprime(ImprimeGuiaResumidaPelquin);
    // Stops here if the print failed, showing its outcome text, since the cells read below would
    // mean nothing.
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    EXPECT_EQ(em(form->RDprint1(), 29, 90), "DIVERSOS");
    EXPECT_EQ(em(form->RDprint1(), 31, 90), "DIVERSOS");
}

// Pordax prints the same whatever OpcaoLayout holds.
TEST_F(LayoutsTest, PordaxIgnoresTheLayoutOption) {
    linhas(4);
    pedidos({5});
    imprime(ImprimeGuiaResumidaPordaxAlimentos);
    // Kept as a string of its own, because the second print goes through the same RDprint1.
    const std::string opcao0 = form->RDprint1().capture();
    form->setValue("OpcaoLayout", print::FormValue::ofInteger(1));
    imprime(ImprimeGuiaResumidaPordaxAlimentos);
    EXPECT_EQ(form->RDprint1().capture(), opcao0);
}

}  // namespace
}  // namespace printing::testing
