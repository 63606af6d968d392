// The guides and the certificate that close their pages with a data block: golden pages over
// the cases that matter, the blocks' own rules, and what the Gantelo guide leaves in the memo.

#include <functional>

#include "ImpressaoFixture.h"
#include "printing/U_ImpressaoFenwald.h"
#include "printing/U_ImpressaoGantelo.h"
#include "printing/U_ImpressaoQuiloma.h"

namespace printing::testing {
namespace {

using namespace U_ImpressaoFenwald;
using namespace U_ImpressaoGantelo;
using namespace U_ImpressaoQuiloma;

class ImpressaoDadosTest : public ImpressaoTest {
  public:
    void linhas(int n) { itensDaNota(n); }
    void pedido1() { notaDoPedido1(); }
    void pedidos(const std::vector<std::int64_t>& p) { seleciona(p); }
    void metodoC() { sql("UPDATE QUARN.CONFIG_QUARN SET CALCULO_FATURAMENTO = 'METODO_C'"); }
    // A third plant number for Q_SIF.
    void terceiroSIF() {
        sql("INSERT INTO QUARN_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) "
            "VALUES (3, 1, '5555')");
    }
    std::string em(int linha, int coluna, int pagina = 1) {
        return ImpressaoTest::em(form->RDprint1(), linha, coluna, pagina);
    }
};

void semBlocoFenwald(ImpressaoDadosTest& t) {
    t.sql("UPDATE QUARN_FIS.EMPRESA SET SOMA_FRETE_NOTA = 1");
}

struct Caso {
    const char* nome;
    PontosEntrada::Layout layout;
    std::function<void(ImpressaoDadosTest&, host::CertificateForm&)> prepara;
    int paginas;
};

const Caso kCasos[] = {
    {"guia_quiloma_13_linhas_metodo_c", ImprimeGuiaResumidaQuiloma,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         semBlocoFenwald(t);
         t.metodoC();
         t.linhas(13);
         t.observacaoDoPedido(repete("observacao ", 20));  // 220 characters: two lines of 82
         camposComuns(f);
     },
     2},
    {"guia_quiloma_outros_metodos_memo", ImprimeGuiaResumidaQuiloma,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         semBlocoFenwald(t);
         t.linhas(3);
         t.observacaoDoPedido("nao impressa fora do METODO_C");
         f.setText("Memo1", "Manter refrigerada\r\na -18 graus.");
         f.setText("edVias", "0");
     },
     1},
    {"guia_quiloma_12_linhas_bloco_fenwald", ImprimeGuiaResumidaQuiloma,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         t.linhas(12);
         camposComuns(f);
     },
     1},
    {"guia_fenwald_9_linhas_e_memo", ImprimeGuiaResumidaFenwald,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         semBlocoFenwald(t);
         t.linhas(9);
         f.setText("Memo1", memoDeLinhas(2));
         camposComuns(f);
     },
     2},
    {"guia_fenwald_desdobramento_marca_vazia_e_diversos", ImprimeGuiaResumidaFenwald,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         semBlocoFenwald(t);
         t.linhas(2);
         t.pedido1();
         t.pedidos({5, 1});
         f.setChecked("CheckBox2", true);
         f.setText("edtPontoEmbarque", "PATIO 3");
         f.setText("edit_consignatario", "CONSIGNATARIO DIGITADO");
     },
     1},
    {"guia_gantelo_14_linhas_memo", ImprimeGuiaResumidaGantelo,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         t.linhas(14);
         t.observacaoDoPedido("Observacao do pedido.");
         f.setText("Memo1", "A\r\nB");
         camposComuns(f);
     },
     2},
    {"certificado_fenwald_outros_metodos_memo_253", ImprimeCertificadoResumidoFenwald,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         t.linhas(3);
         f.setText("Memo1", repete("m", 252) + "Z");
         f.setText("edObsGeral", "GERAL");
         f.setText("edVias", "0");
     },
     1},
    {"certificado_fenwald_metodo_c_11_linhas", ImprimeCertificadoResumidoFenwald,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         t.metodoC();
         t.linhas(11);
         t.observacaoDoPedido(repete("x", 82) + "y");  // one past the slice
         f.setText("Memo1", "M");
         camposComuns(f);
     },
     2},
    {"certificado_fenwald_flag_0_coluna_inicial_3", ImprimeCertificadoResumidoFenwald,
     [](ImpressaoDadosTest& t, host::CertificateForm& f) {
         t.sql("UPDATE QUARN_FIS.EMPRESA SET IMPRIME_DADOS_CERTIFICADO = 0");
         t.linhas(2);
         f.setValue("ColunaInicial", print::FormValue::ofInteger(3));
         f.setDateTime("edit_data_emissao", erpdb::testing::days(2024, 2, 1));
         camposComuns(f);
     },
     1},
};

TEST_F(ImpressaoDadosTest, EachLayoutPrintsItsGoldenPages) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        novoCaso();
        pedidos({5});
        datasFixas();
        caso.prepara(*this, *form);
        imprime(caso.layout);
        conferePaginas(form->RDprint1(), caso.paginas, caso.nome);
        conn().rollback();
    }
}

// ColunaInicial moves every item of a block and is the same after three plant numbers.
TEST_F(ImpressaoDadosTest, ColunaInicialMovesTheBlockAndSurvivesThePlantNumbers) {
    semBlocoFenwald(*this);
    terceiroSIF();
    linhas(1);
    pedidos({5});
    form->setValue("ColunaInicial", print::FormValue::ofInteger(3));
    imprime(ImprimeGuiaResumidaQuiloma);
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    EXPECT_EQ(em(26, 55), ",1234");
    EXPECT_EQ(em(26, 60), ",4321");
    EXPECT_EQ(em(26, 65), ",5555");
    EXPECT_EQ(em(23, 28), "18452");
    EXPECT_EQ(form->value("ColunaInicial").integer, 3);
}

// Under METODO_C the caption prints with no plant number, and each page's block prints the
// totals of its own page, which stay on the form.
TEST_F(ImpressaoDadosTest, MetodoCCaptionWithoutPlantsAndTotalsPerPage) {
    semBlocoFenwald(*this);
    metodoC();
    sql("DELETE FROM QUARN_PCP.LOTE_ENTRADA");
    linhas(14);
    pedidos({5});
    imprime(ImprimeGuiaResumidaQuiloma);
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    EXPECT_EQ(em(26, 45, 1), "S.I.F.");
    EXPECT_EQ(em(26, 50, 1), "<nada>");
    // Page 1: items 0..11 (weights 100,5 .. 111,5); page 2: items 12 and 13.
    EXPECT_EQ(em(23, 71, 1), "      1.272,000");
    EXPECT_EQ(em(23, 71, 2), "        226,000");
    EXPECT_DOUBLE_EQ(form->value("PesoTotal").number, 112.5 + 113.5);
    EXPECT_DOUBLE_EQ(form->value("QuantidadeTotal").number, 14 + 15);
}

// The year: two digits in the Fenwald and Gantelo blocks, four in the others.
TEST_F(ImpressaoDadosTest, YearWidthsOfTheBlocks) {
    linhas(1);
    pedidos({5});
    imprime(ImprimeGuiaResumidaFenwald);  // the parameters choose the Fenwald block
    EXPECT_EQ(em(36, 134), "24");
    EXPECT_EQ(em(26, 31), "FENWALD");
    imprime(ImprimeGuiaResumidaGantelo);
    EXPECT_EQ(em(40, 143), "24");
    semBlocoFenwald(*this);
    imprime(ImprimeGuiaResumidaQuiloma);
    EXPECT_EQ(em(34, 125), "2024");
}

// The Gantelo guide prints the memo with the order's observation and gives the memo back as it
// was, also when the engine fails in the middle of the print.
TEST_F(ImpressaoDadosTest, GanteloLeavesTheMemoAsTheUserTypedIt) {
    linhas(2);
    pedidos({5});
    observacaoDoPedido("Observacao do pedido.");
    const std::string memo = "A\r\nB";
    form->setText("Memo1", memo);
    imprime(ImprimeGuiaResumidaGantelo);
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    EXPECT_EQ(em(18, 6), "      A");
    EXPECT_EQ(em(19, 6), "      B Observacao do pedido.");
    EXPECT_EQ(form->text("Memo1"), memo);

    form->prepare();
    form->RDprint1().beginJob();
    conn().testing_failNthStatement(1);  // the lot stamping
    PontosEntrada::Imprime(form.get(), ImprimeGuiaResumidaGantelo, kHoje);
    conn().testing_failNthStatement(0);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    EXPECT_NE(form->outcomeText().find("injected fault"), std::string::npos) << form->outcomeText();
    EXPECT_EQ(form->text("Memo1"), memo);
}

// An empty report: no stamping, no product and no asterisk line, the memo, one block.
TEST_F(ImpressaoDadosTest, EmptyReportPrintsTheMemoAndOneBlock) {
    semBlocoFenwald(*this);
    pedidos({2});
    form->setText("Memo1", "Sem produtos.");
    imprime(ImprimeGuiaResumidaQuiloma);
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    EXPECT_EQ(form->RDprint1().pageCount(), 1);
    EXPECT_EQ(em(11, 6), "      Sem produtos.");
    EXPECT_EQ(em(11, 8), "<nada>");
    EXPECT_EQ(
        contagem("SELECT COUNT(*) FROM QUARN_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"),
        0);
}

}  // namespace
}  // namespace printing::testing
