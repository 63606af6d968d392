// The Varnesk certificate and the Belvanza guide: their pages, the printer set-up they leave,
// the billing date, and the memo and DIVERSOS state after the Belvanza guide.

#include "ImpressaoFixture.h"
#include "printing/U_ImpressaoBelvanza.h"
#include "printing/U_ImpressaoVarnesk.h"

namespace printing::testing {
namespace {

using namespace U_ImpressaoBelvanza;
using namespace U_ImpressaoVarnesk;

class ImpressaoPropriaTest : public ImpressaoTest {
  protected:
    void dataFaturamento(std::optional<double> data) {
        conn().execute(
            "UPDATE QUARN_VEN.PARAMETROS SET DATA_FATURAMENTO = :d WHERE CODIGO_EMPRESA = 2",
            {{"d", data ? erpdb::Value(*data) : erpdb::Value()}});
    }
    void seloFixo() {
        conn().execute(
            "UPDATE QUARN_VEN.ROMANEIO SET HORA_LACRE = :h WHERE SEQUENCIAL_ROMANEIO = 2",
            {{"h", erpdb::Value(erpdb::testing::days(2024, 3, 12, 9, 30, 0))}});
    }
};

TEST_F(ImpressaoPropriaTest, VarneskPagesAndTheObservationSlices) {
    struct Caso {
        const char* nome;
        int linhas;
        std::string memo;
        int paginas;
    };
    const Caso casos[] = {
        // clang-format off
        {"certificado_varnesk_10_linhas_sem_observacao", 10, "", 1},
        {"certificado_varnesk_11_linhas_observacao_173", 11, repete("abcdefghij", 17) + "xyZ", 2},
        {"certificado_varnesk_2_linhas_observacao_1", 2, "Q", 1},
        // clang-format on
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        novoCaso();
        seleciona({5});
        itensDaNota(caso.linhas);
        seloFixo();
        dataFaturamento(erpdb::testing::days(2024, 3, 5));
        camposComuns(*form);
        form->setText("Memo1", caso.memo);
        imprimeEm(form->RDprint1(), ImprimeCertificadoVarnesk);
        conferePaginas(form->RDprint1(), caso.paginas, caso.nome);
        conn().rollback();
    }
}

TEST_F(ImpressaoPropriaTest, BelvanzaPagesWithTheirOwnTotalsAndTheMemo) {
    struct Caso {
        const char* nome;
        int linhas;
        std::string memo;
        int paginas;
    };
    const Caso casos[] = {
        // clang-format off
        {"guia_belvanza_20_linhas", 20, "", 2},
        {"guia_belvanza_10_linhas_memo_3_linhas", 10, "Primeira linha da observacao\r\nsegunda\r\nterceira", 1},
        {"guia_belvanza_19_linhas_e_memo", 19, "Observacao na segunda pagina.", 2},
        // clang-format on
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        novoCaso();
        seleciona({5});
        itensDaNota(caso.linhas);
        seloFixo();
        camposComuns(*form);
        form->setDateTime("edit_data_emissao", erpdb::testing::days(2024, 2, 29));
        form->setText("Memo1", caso.memo);
        imprimeEm(form->RDprint2(), ImprimeGuiaBelvanza);
        conferePaginas(form->RDprint2(), caso.paginas, caso.nome);
        conn().rollback();
    }
}

// Each layout sets its printer's page and leaves it so; the other printer keeps its own.
TEST_F(ImpressaoPropriaTest, ThePrinterSetUpStaysAfterThePrint) {
    itensDaNota(1);
    seleciona({5});
    const print::TextPrinterSettings rdprint2 = form->RDprint2().settings();
    imprimeEm(form->RDprint1(), ImprimeCertificadoVarnesk);
    EXPECT_EQ(form->RDprint1().settings(),
              (print::TextPrinterSettings{44, 94, print::LinesPerInch::Seis, print::Pitch::S10cpp,
                                          false}));
    EXPECT_EQ(form->RDprint2().settings(), rdprint2);

    const print::TextPrinterSettings rdprint1 = form->RDprint1().settings();
    imprimeEm(form->RDprint2(), ImprimeGuiaBelvanza);
    EXPECT_EQ(form->RDprint2().settings(),
              (print::TextPrinterSettings{68, 92, print::LinesPerInch::Oito, print::Pitch::S17cpp,
                                          false}));
    EXPECT_EQ(form->RDprint1().settings(), rdprint1);
}

// The document date: the typed issue date, else the billing date of the company; a null date
// or a failing routine give today's date (15 March 2024).
TEST_F(ImpressaoPropriaTest, TheBillingDateAndItsFallbacks) {
    itensDaNota(1);
    seleciona({5});
    struct Caso {
        const char* nome;
        double digitada;
        std::optional<double> faturamento;
        bool falha;
        const char* dia;
        const char* mes;
        const char* ano;
    };
    const Caso casos[] = {
        // clang-format off
        {"digitada", erpdb::testing::days(2024, 1, 9), erpdb::testing::days(2024, 3, 5), false, "09", "Janeiro", "24"},
        {"da rotina", 0, erpdb::testing::days(2024, 3, 5), false, "05", "Março", "24"},
        {"nula", 0, std::nullopt, false, "15", "Março", "24"},
        {"falha", 0, erpdb::testing::days(2024, 3, 5), true, "15", "Março", "24"},
        // clang-format on
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dataFaturamento(caso.faturamento);
        form->setDateTime("edit_data_emissao", caso.digitada);
        form->prepare();
        form->RDprint1().beginJob();
        if (caso.falha) conn().testing_failNthStatement(1);  // the billing-date select
        PontosEntrada::Imprime(form.get(), ImprimeCertificadoVarnesk, kHoje);
        conn().testing_failNthStatement(0);
        form->RDprint1().endJob();
        ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(em(form->RDprint1(), 34, 66), caso.dia);
        EXPECT_EQ(em(form->RDprint1(), 34, 71), caso.mes);
        EXPECT_EQ(em(form->RDprint1(), 34, 89), caso.ano);
    }
    dataFaturamento(erpdb::testing::days(2024, 2, 29));
    form->setDateTime("edit_data_emissao", 0);
    imprimeEm(form->RDprint2(), ImprimeGuiaBelvanza);
    EXPECT_EQ(em(form->RDprint2(), 54, 97), "29");
    EXPECT_EQ(em(form->RDprint2(), 54, 127), "2024");
}

// Belvanza prints the memo with the order's observation, then gives the memo back trimmed and
// leaves DIVERSOS to be decided again; a failed print gives the memo back too.
TEST_F(ImpressaoPropriaTest, BelvanzaGivesTheMemoBackOnEveryPath) {
    itensDaNota(2);
    notaDoPedido1();
    seleciona({5, 1});
    conn().execute(
        "UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'Obs do pedido' WHERE "
        "SEQUENCIAL_PEDIDO = 1");
    form->setText("Memo1", "  Texto do usuario  ");
    imprimeEm(form->RDprint2(), ImprimeGuiaBelvanza);
    ASSERT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    // The memo line with the order's observation, justified to 74 after a blank.
    const std::string linha = em(form->RDprint2(), 23, 8);
    EXPECT_EQ(linha.size(), 75u) << linha;
    EXPECT_EQ(linha.rfind(" Texto", 0), 0u) << linha;
    EXPECT_EQ(linha.substr(linha.size() - 6), "pedido") << linha;
    EXPECT_EQ(em(form->RDprint2(), 44, 88), "DIVERSOS");
    EXPECT_EQ(form->text("Memo1"), "Texto do usuario");
    EXPECT_FALSE(form->value("Diversos").integer);
    EXPECT_FALSE(form->value("DiversosAvaliado").integer);

    form->setText("Memo1", "  Outro texto  ");
    form->prepare();
    form->RDprint2().beginJob();
    db.testing_dropTable("QUARN", "CONFIG_QUARN");  // the DIVERSOS decision reads the configuration
    PontosEntrada::Imprime(form.get(), ImprimeGuiaBelvanza, kHoje);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    EXPECT_EQ(form->text("Memo1"), "Outro texto");
}

}  // namespace
}  // namespace printing::testing
