// The report queries of the composed certificates on a small fixture, the rebuild of key 0 from
// the grid's selection and the Yorvane sender rule.

#include "ImpressaoFixture.h"
#include "printing/ConsultasCertificado.h"

namespace printing::testing {
namespace {

using namespace ConsultasCertificado;

// Adds a second invoice to the base fixture and short readers for the report's current row. The
// readers build a new wrapper for each call, so they depend on the cursor of Q_Relatorio being
// shared through the form: when a test moves its own f, campo and numero read the new row.
class ConsultasCertificadoTest : public ImpressaoTest {
  protected:
    // Invoice 12 of order 1 (customer 101, Florianópolis) on load list 2, with product 1 and,
    // when asked, product 2 as well.
    void segundaNota(bool comProduto2) {
        // Has to run first: the statements below update rows by key, and an UPDATE that matches no
        // row raises no error.
        notaDoPedido1();
        conn().execute(
            "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 2 WHERE SEQUENCIAL_PEDIDO = 1");
        conn().execute(
            "UPDATE QUARN_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 101, SEQUENCIAL_ROMANEIO = 2, "
            "SITUACAO = 'G' "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 12");
        // Without this item the invoice keeps product 1 only. Product 2 is also the one that order
        // 5 carries, so both orders then share a product.
        if (comProduto2) {
            conn().execute(
                "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, "
                "SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (901, 12, 2, 5, 10)");
        }
    }
    TF_CertificadoInspecao formulario() { return TF_CertificadoInspecao(*form, kHoje); }
    std::string campo(const char* nome) {
        return formulario().Q_Relatorio.FieldByName(nome).AsString();
    }
    double numero(const char* nome) { return formulario().Q_Relatorio.FieldByName(nome).AsFloat(); }
};

TEST_F(ConsultasCertificadoTest, CompositionQueryOfOneInvoice) {
    // The selection has to be in place before prepare, and the wrapper is taken from the prepared
    // form.
    seleciona({5});
    form->prepare();
    auto f = formulario();
    // Leaves the query open on its first row, so the fields can be read without a call to First.
    SubstituiSQLRelatorio(f);
    ASSERT_EQ(f.Q_Relatorio.RecordCount(), 1);
    EXPECT_EQ(campo("NOTAS"), "18452");
    EXPECT_EQ(campo("DESCRICAO"), "CARNE BOVINA RESFRIADA - ALCATRA");
    EXPECT_EQ(campo("NATUREZA_VOLUME"), "CAIXAS");
    EXPECT_EQ(campo("CONSIGNATARIO"), "Açougue São João Eireli");
    EXPECT_EQ(campo("DESTINO"), "Lages - SC");
    EXPECT_EQ(campo("ENDERECO_DESTINO"), "Avenida Brasil 45");
    EXPECT_EQ(campo("PONTO_EMBARQUE"), "Lages - SC");
    EXPECT_EQ(campo("MEIO_TRANSPORTE"), "CAMINHAO BAU FRIGORIFICO PLACA: MKZ-4821");
    EXPECT_EQ(campo("HORA_LACRE"), "18:00");
    EXPECT_EQ(campo("MARCA"), "SERRA AZUL");
    EXPECT_EQ(campo("SIF"), "1234");
    EXPECT_DOUBLE_EQ(numero("QUANTIDADE"), 30);
    EXPECT_DOUBLE_EQ(numero("PESO"), 1234.5);
    EXPECT_DOUBLE_EQ(numero("PESO_TOTAL"), 1234.5);
    // This total is 1 although the row's QUANTIDADE is 30, so it is not the sum of that column;
    // PESO_TOTAL, in contrast, does add up the weights.
    EXPECT_DOUBLE_EQ(numero("QUANTIDADE_TOTAL"), 1);
    // The host's query keeps the layout's SQL.
    EXPECT_NE(f.Q_Relatorio.SQL().find("COMPOSICAO_CERTIFICADO"), std::string::npos);
}

// Invoices of two orders: NOTAS "N a M" on every row, a row per product and order; a product
// one order sent to two customers shows DIVERSOS.
TEST_F(ConsultasCertificadoTest, CompositionQueryOverSeveralInvoices) {
    segundaNota(true);
    // Gives order 5 a second invoice, to customer 101, for the product it already sent to another
    // customer. That is the case which must show DIVERSOS.
    conn().execute(
        "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
        "CODIGO_EMPRESA, "
        "NOTA_SAIDA, SERIE, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO, DATA_EMISSAO) "
        "SELECT 13, 5, 2, 18460, '1', 101, 2, 'G', DATA_EMISSAO FROM QUARN_MAT.NOTA_SAIDA "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 11");
    conn().execute(
        "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (902, 13, 2, 1, 20)");
    seleciona({5, 1});
    form->prepare();
    auto f = formulario();
    SubstituiSQLRelatorio(f);
    // Products 1 and 2 of order 1 make two rows. Product 2 of order 5 makes the third, with its
    // two invoices merged; product 2 is not merged across the orders.
    ASSERT_EQ(f.Q_Relatorio.RecordCount(), 3);
    int diversos = 0;
    for (f.Q_Relatorio.First(); !f.Q_Relatorio.Eof(); f.Q_Relatorio.Next()) {
        // The lowest and highest numbers of the whole selection, compared as numbers: as text,
        // "18452" would come first and "777" last.
        EXPECT_EQ(campo("NOTAS"), "777 a 18460");
        if (campo("CONSIGNATARIO") != "DIVERSOS") continue;
        ++diversos;
        EXPECT_EQ(campo("DESTINO"), "DIVERSOS");
        // Sums of the two merged invoices: 30 + 1 = 31 in quantity and 1234.5 + 20 = 1254.5 in
        // weight.
        EXPECT_DOUBLE_EQ(numero("QUANTIDADE"), 31);
        EXPECT_DOUBLE_EQ(numero("PESO"), 1254.5);
    }
    // The checks inside the loop run only for a DIVERSOS row, so the count proves that they ran,
    // and ran once.
    EXPECT_EQ(diversos, 1);
    // Weights of the three rows: product 1 and product 2 of order 1, then the merged row. The
    // field is read after the loop reached Eof, so the dataset must still rest on a row there.
    EXPECT_DOUBLE_EQ(numero("PESO_TOTAL"), 48.25 + 10 + 1254.5);
}

// A composition multiplies the quantity and takes its percentage of the weight.
TEST_F(ConsultasCertificadoTest, CompositionQuantityAndPercentage) {
    conn().execute(
        "INSERT INTO QUARN_VEN.COMPOSICAO_CERTIFICADO (ID_COMPOSICAO_CERTIFICADO, "
        "SEQUENCIAL_PRODUTO, "
        "DESCRICAO, QUANTIDADE, PERCENTUAL) VALUES (1, 2, 'ALCATRA EM PECAS', 2, 40)");
    // Quantity 0 and a NULL percentage stand for no scaling: this row is expected to keep the
    // product's full 30 and 1234.5 instead of dropping to zero.
    conn().execute(
        "INSERT INTO QUARN_VEN.COMPOSICAO_CERTIFICADO (ID_COMPOSICAO_CERTIFICADO, "
        "SEQUENCIAL_PRODUTO, "
        "DESCRICAO, QUANTIDADE, PERCENTUAL) VALUES (2, 2, 'ALCATRA RETALHO', 0, NULL)");
    seleciona({5});
    form->prepare();
    auto f = formulario();
    SubstituiSQLRelatorio(f);
    ASSERT_EQ(f.Q_Relatorio.RecordCount(), 2);
    // The order of the two rows is not assumed; the test looks for the one it wants.
    if (campo("DESCRICAO") != "ALCATRA EM PECAS") f.Q_Relatorio.Next();
    EXPECT_EQ(campo("DESCRICAO"), "ALCATRA EM PECAS");
    // 30 boxes times the composition's quantity 2 give 60; 40 percent of 1234.5 is 493.8.
    EXPECT_DOUBLE_EQ(numero("QUANTIDADE"), 60);
    EXPECT_DOUBLE_EQ(numero("PESO"), 1234.5 * 40 / 100);
    // Rows count from 0, so 1 - RecNo goes to the other of the two: from 0 to 1, or from 1 to 0.
    f.Q_Relatorio.MoveTo(1 - f.Q_Relatorio.RecNo());
    EXPECT_EQ(campo("DESCRICAO"), "ALCATRA RETALHO");
    EXPECT_DOUBLE_EQ(numero("QUANTIDADE"), 30);
    EXPECT_DOUBLE_EQ(numero("PESO"), 1234.5);
}

// TrisdelNorte: one row per invoice and product, by invoice; Kolvane adds the invoice's rows.
TEST_F(ConsultasCertificadoTest, TrisdelNorteAndKolvaneQueriesGoByInvoice) {
    segundaNota(true);
    conn().execute(
        "UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'obs 1' WHERE SEQUENCIAL_PEDIDO = 1");
    seleciona({5, 1});
    form->prepare();
    auto f = formulario();
    AbreConsultaTrisdelNorte(f);
    // Invoice 777 has two products and 18452 has one. The rows come in numeric order of invoice,
    // so 777 leads.
    ASSERT_EQ(f.Q_Relatorio.RecordCount(), 3);
    EXPECT_EQ(campo("NOTAS"), "777");
    f.Q_Relatorio.Next();
    EXPECT_EQ(campo("NOTAS"), "777");
    EXPECT_EQ(campo("CONSIGNATARIO"), "Supermercado Bom Preço Ltda");
    f.Q_Relatorio.Next();
    EXPECT_EQ(campo("NOTAS"), "18452");
    EXPECT_DOUBLE_EQ(numero("PESO"), 1234.5);

    // Reuses the same wrapper: the call replaces the previous result and starts again on the first
    // row.
    AbreConsultaKolvane(f);
    ASSERT_EQ(f.Q_Relatorio.RecordCount(), 3);
    // Counts the rows of the invoice, not of the report: 2 for invoice 777 and, on the last row, 1
    // for 18452.
    EXPECT_EQ(campo("QTDE_ITEM_NOTA"), "2");
    EXPECT_EQ(campo("OBSERVACAO_CERTIFICADO"), "obs 1");
    f.Q_Relatorio.MoveTo(2);
    EXPECT_EQ(campo("QTDE_ITEM_NOTA"), "1");
}

// Key 0 becomes the selected rows' orders; Q_Pedidos stays on its row.
TEST_F(ConsultasCertificadoTest, KeyZeroRebuiltFromTheSelectedRows) {
    seleciona({1, 2, 3, 4, 5});
    // Grid rows count from 0, so rows 0, 2 and 4 hold orders 1, 3 and 5.
    form->selectRows("DBGrid2", {0, 2, 4});
    form->prepare();
    auto f = formulario();
    // Row 1 is not among the selected ones, so a rebuild that walks the dataset without returning
    // to its place would be noticed.
    f.Q_Pedidos.MoveTo(1);
    RecriaSelecao(f);
    EXPECT_EQ(f.Q_Pedidos.RecNo(), 1);
    const auto r =
        conn().execute("SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO");
    // Exactly three: orders 2 and 4, which seleciona had put in, must be gone, so the key is
    // replaced and not added to.
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][0].asInteger(), 1);
    EXPECT_EQ(r.rows[1][0].asInteger(), 3);
    EXPECT_EQ(r.rows[2][0].asInteger(), 5);
}

TEST_F(ConsultasCertificadoTest, YorvaneOnlyOnTheExactText) {
    seleciona({5});
    form->setText("edit_remetente", "REMETENTE DIGITADO");
    // remetente becomes the name of company 2, and empresa3 says whether company 3 exists. On the
    // exact text the sender is company 3's name, or empty without that company, and the shipper is
    // a fixed name. Otherwise the typed sender and company 2's own name are used; a change of case
    // or one trailing space is enough for that.
    struct Caso {
        const char* remetente;
        bool empresa3;
        const char* esperado;
        const char* embarcador;
    };
    const Caso casos[] = {
        // clang-format off
        {"YORVANE", true, "Empresa Tres Ltda", "FRIGORIFICO TRISDEL LTDA"},
        {"YORVANE", false, "", "FRIGORIFICO TRISDEL LTDA"},
        {"Yorvane", true, "REMETENTE DIGITADO", "Yorvane"},
        {"YORVANE ", true, "REMETENTE DIGITADO", "YORVANE "},
        // clang-format on
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.remetente) + (caso.empresa3 ? " com 3" : " sem 3"));
        // Each case is rolled back at the end of the loop body. Company 3 from the first case
        // would otherwise still exist in the second, which needs it absent.
        conn().begin();
        conn().execute("UPDATE QUARN_FIS.EMPRESA SET RAZAO_SOCIAL = :r WHERE CODIGO_EMPRESA = 2",
                       {{"r", erpdb::Value(std::string(caso.remetente))}});
        if (caso.empresa3) {
            conn().execute(
                "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Empresa "
                "Tres Ltda')");
        }
        // Comes after the changes to the companies, so that the form is prepared with the case's
        // data.
        form->prepare();
        auto f = formulario();
        f.Q_Relatorio.First();
        const Remetentes r = RegraYorvane(f, true);
        EXPECT_EQ(r.remetente, caso.esperado);
        EXPECT_EQ(r.embarcador, caso.embarcador);
        conn().rollback();
    }
}

}  // namespace
}  // namespace printing::testing
