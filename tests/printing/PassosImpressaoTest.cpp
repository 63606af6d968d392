// The shared print steps and the entry points' contract: the DIVERSOS decision, the edit rule,
// number texts, the edible check's abort, the stamping of entry lots and how a print ends.

#include "ImpressaoFixture.h"
#include "printing/PassosImpressao.h"
#include "printing/U_ImpressaoPelquin.h"
#include "printing/U_ImpressaoPordaxAlimentos.h"

namespace printing::testing {
namespace {

using FormularioCertificado::TF_CertificadoInspecao;
using namespace PassosImpressao;

class PassosImpressaoTest : public ImpressaoTest {
  protected:
    // Q_Relatorio replaced by rows of (consignee, destination).
    void relatorio(const std::string& linhas) {
        auto& q = form->dataset("Q_Relatorio");
        q.setSql("SELECT * FROM (" + linhas + ")");
        q.open();
    }
    void valor(const char* nome, const std::string& texto) {
        form->setValue(nome, print::FormValue::ofText(texto));
    }
    void pedidos(int n) { form->setValue("QuantidadePedidos", print::FormValue::ofInteger(n)); }
    std::string lote(int id) {
        const auto r = conn().execute(
            "SELECT NVL(TIPO_DOCUMENTO, '-') || NVL(TO_CHAR(NUMERO_DOCUMENTO), '-') "
            "FROM QUARN_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :i",
            {{"i", erpdb::Value(id)}});
        return r.rows.at(0).at(0).asText();
    }
};

// Rows of (consignee, destination) as a select: "AX,AY" gives A/X and A/Y.
std::string pares(const std::string& lista) {
    std::string sql;
    for (std::size_t i = 0; i < lista.size(); i += 3) {
        sql += std::string(sql.empty() ? "SELECT " : " UNION ALL SELECT ") + "'" + lista[i] +
               "' AS CONSIGNATARIO, '" + lista[i + 1] + "' AS DESTINO, " + std::to_string(i) +
               " AS ORDEM FROM DUAL";
    }
    return sql + " ORDER BY ORDEM";
}

// The decision is one for the whole print, over all its rows: a row past the second one that
// differs in both members still gives DIVERSOS.
TEST_F(PassosImpressaoTest, AvaliaDiversosDecidesOncePerPrintOverEveryRow) {
    struct Caso {
        const char* nome;
        const char* linhas;
        int pedidos;
        const char* referencia[2];
        bool metodoC;
        bool esperado;
    };
    const Caso casos[] = {
        // clang-format off
        {"one order never gives DIVERSOS", "AX,BY", 1, {"A", "X"}, false, false},
        {"every row shares a member with the reference", "AX,AY,BX", 3, {"A", "X"}, false, false},
        {"a row after the second differs in both", "AX,AY,BY", 2, {"A", "X"}, false, true},
        {"METODO_C compares with the first pair", "AX,AY", 2, {"Z", "W"}, true, false},
        // clang-format on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conn().execute("DELETE FROM QUARN.CONFIG_QUARN");
        if (c.metodoC)
            conn().execute(
                "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO) VALUES ('METODO_C')");
        relatorio(pares(c.linhas));
        pedidos(c.pedidos);
        valor("ConsignatarioReferencia", c.referencia[0]);
        valor("DestinoReferencia", c.referencia[1]);
        valor("PrimeiroConsignatario", "A");
        valor("PrimeiroDestino", "X");
        form->setValue("DiversosAvaliado", print::FormValue::ofBoolean(false));
        TF_CertificadoInspecao f(*form, kHoje);
        f.Q_Relatorio.Next();  // the second row, as the short layouts first call it
        f.AvaliaDiversos();
        EXPECT_EQ(f.Diversos(), c.esperado);
        EXPECT_TRUE(f.DiversosAvaliado());
        EXPECT_EQ(f.Q_Relatorio.RecNo(), 1);  // the walk leaves the report where the layout had it
        EXPECT_EQ(f.Texto("DestinoAtual"), std::string(1, c.linhas[4]));
        // Decided once: a later row changes the current pair, not the decision.
        f.Q_Relatorio.First();
        f.AvaliaDiversos();
        EXPECT_EQ(f.Diversos(), c.esperado);
        EXPECT_EQ(f.Texto("ConsignatarioAtual"), "A");
    }
}

TEST_F(PassosImpressaoTest, TextsNumbersAndDates) {
    relatorio("SELECT 'do relatório' AS NOTAS FROM DUAL");
    TF_CertificadoInspecao f(*form, kHoje);
    form->setText("edit_notas", "   ");
    EXPECT_EQ(TextoOuCampo(f, f.edit_notas, "NOTAS", Variante::Simples), "   ");
    EXPECT_EQ(TextoOuCampo(f, f.edit_notas, "NOTAS", Variante::Aparado), "do relatório");
    form->setText("edit_notas", "");
    form->setChecked("CheckBox2", true);
    EXPECT_EQ(TextoOuCampo(f, f.edit_notas, "NOTAS", Variante::Desdobramento), "");
    form->setChecked("CheckBox2", false);
    EXPECT_EQ(TextoOuCampo(f, f.edit_notas, "NOTAS", Variante::Desdobramento), "do relatório");

    EXPECT_EQ(NumeroAlinhado(1234.5, ",0.000", 15), "      1.234,500");
    EXPECT_EQ(NumeroAlinhado(1234567.891, ",0.000", 5), "1.234.567,891");
    EXPECT_EQ(NumeroAlinhado(3, "00", 2), "03");

    const DataExtenso data = DataPorExtenso(erpdb::testing::days(2024, 3, 5), false);
    EXPECT_EQ(data.dia, "05");
    EXPECT_EQ(data.mes, "Março");
    EXPECT_EQ(data.ano, "24");
    EXPECT_EQ(DataPorExtenso(erpdb::testing::days(2024, 3, 5), true).ano, "2024");
    EXPECT_EQ(HoraTexto(erpdb::testing::days(2024, 3, 5, 7, 8, 9)), "07:08:09");

    EXPECT_EQ(TF_CertificadoInspecao::RemoveQuebraLinha("  a\r\nb\n"), "  a  b ");
    EXPECT_EQ(ObservacaoDuasLinhas("   "), std::vector<std::string>{});
    const auto linhas = ObservacaoDuasLinhas(std::string(82, 'a') + "  " + std::string(100, 'b'));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1], std::string(80, 'b'));
}

TEST_F(PassosImpressaoTest, NoProductAbortsAfterTheMessageWithNothingPrintedOrStamped) {
    seleciona({2});  // an order without invoice
    user.expectMessage(ui::MessageKind::Error, kSemProdutos, ui::ModalResult::OK);
    imprime(U_ImpressaoPelquin::ImprimeGuiaResumidaPelquin);
    user.verifyDone();
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Aborted);
    EXPECT_TRUE(form->RDprint1().calls().empty());
    EXPECT_EQ(
        contagem("SELECT COUNT(*) FROM QUARN_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"),
        0);
}

TEST_F(PassosImpressaoTest, TheEdibleCheckPutsEdibleFirst) {
    itensDaNota(1, 1);
    conn().execute(
        "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO) VALUES (500, 11, 3, 1, 1)");
    seleciona({5});
    TF_CertificadoInspecao f(*form, kHoje);
    conn().execute(
        "UPDATE QUARN_VEN.PRODUTO SET COMESTIVEL = CASE WHEN SEQUENCIAL_PRODUTO = 3 THEN 1 ELSE 0 "
        "END");
    EXPECT_EQ(VerificaComestivel(f, Abrangencia::PorSelecao, "/*PRG#8641*/"), 1);
    conn().execute("UPDATE QUARN_VEN.PRODUTO SET COMESTIVEL = NULL");
    EXPECT_EQ(VerificaComestivel(f, Abrangencia::PorSelecao, ""), 0);
}

TEST_F(PassosImpressaoTest, StampingMarksOnlyTheCompanysPlantLots) {
    seleciona({5});
    form->setValue("NumeroDocumento", print::FormValue::ofInteger(4711));
    imprime(U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos);
    EXPECT_EQ(lote(1), "G4711");
    EXPECT_EQ(lote(2), "--");  // another plant's lot

    form->setItemIndex("AdrockRadioGroup1", 2);  // "Certificado Adicional"
    form->setValue("NumeroDocumento", print::FormValue::ofInteger(12));
    imprime(U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos);
    EXPECT_EQ(lote(1), "C12");

    conn().execute(
        "UPDATE QUARN_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    seleciona({2});  // an empty report stamps nothing
    imprime(U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Printed);
    EXPECT_EQ(lote(1), "--");
}

// A statement failing after the stamping ends the print with its own text; the stamps stay.
TEST_F(PassosImpressaoTest, AFailureAfterTheStampingKeepsTheStamps) {
    seleciona({5});
    form->setValue("NumeroDocumento", print::FormValue::ofInteger(99));
    form->prepare();
    // The report loses a column the product line reads after the stamping.
    auto& q = form->dataset("Q_Relatorio");
    q.setSql(R"(SELECT 'C' AS CONSIGNATARIO, 'D' AS DESTINO, 'R' AS REMETENTE, 'E' AS EMBARCADOR,
                       'Produto' AS DESCRICAO, 'CX' AS NATUREZA_VOLUME, 1 AS QUANTIDADE FROM DUAL)");
    q.open();
    form->RDprint1().beginJob();
    PontosEntrada::Imprime(form.get(),
                           U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos, kHoje);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    EXPECT_NE(form->outcomeText().find("PESO"), std::string::npos) << form->outcomeText();
    EXPECT_EQ(lote(1), "G99");

    // A database statement failing after the stamping: the configuration the DIVERSOS
    // evaluation reads is gone.
    conn().execute(
        "UPDATE QUARN_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    db.testing_dropTable("QUARN", "CONFIG_QUARN");
    form = std::make_unique<host::CertificateForm>(conn());  // the host's own report query again
    form->setValue("NumeroDocumento", print::FormValue::ofInteger(98));
    imprime(U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    EXPECT_NE(form->outcomeText().find("CONFIG_QUARN"), std::string::npos) << form->outcomeText();
    EXPECT_EQ(lote(1), "G98");
    EXPECT_EQ(form->RDprint1().calls().size(), 4u);  // the first product line stays printed
}

// A form that lacks a component ends the print with an error naming it; a null form prints
// nothing.
TEST_F(PassosImpressaoTest, AMissingComponentEndsThePrintNamingIt) {
    class SemSerie : public host::CertificateForm {
      public:
        using host::CertificateForm::CertificateForm;
        std::string text(std::string_view control) const override {
            return host::CertificateForm::text(control == "edSerie" ? "edSerieAusente" : control);
        }
    };
    seleciona({5});
    SemSerie semSerie(conn());
    semSerie.prepare();
    semSerie.RDprint1().beginJob();
    PontosEntrada::Imprime(&semSerie,
                           U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos, kHoje);
    EXPECT_EQ(semSerie.outcome(), print::PrintOutcome::Failed);
    EXPECT_NE(semSerie.outcomeText().find("edSerieAusente"), std::string::npos)
        << semSerie.outcomeText();

    PontosEntrada::Imprime(nullptr, U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos,
                           kHoje);
}

}  // namespace
}  // namespace printing::testing
