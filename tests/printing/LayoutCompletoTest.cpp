// The full-page certificates and guides: the ten members against their golden pages, the
// reference member's paging, the observation texts that must end, the stamping, the print
// without products and the data-block items.

#include <algorithm>
#include <functional>
#include <sstream>
#include <utility>

#include "ImpressaoFixture.h"
#include "printing/PassosImpressao.h"
#include "printing/U_ImpressaoCompletaCoriban.h"
#include "printing/U_ImpressaoCompletaOstrel.h"
#include "printing/U_ImpressaoCompletaSelvino.h"
#include "printing/U_ImpressaoCompletaZandoro.h"
#include "printing/U_ImpressaoCompletaZandoroBrisca.h"
#include "printing/U_ImpressaoCompletaZandoroGantelo.h"
#include "printing/U_ImpressaoCompletaZandoroTolmira.h"

namespace printing::testing {
namespace {

using namespace U_Impressao_Certificado_Sanitario_Zandoro;
using namespace U_ImpressaoCertificadoSanitarioZandoroGantelo;
using namespace U_Impressao_Guia_Transito_Zandoro;
using namespace U_ImpressaoGuiaTransitoZandoroGantelo;
using namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca;
using namespace U_Impressao_Guia_Transito_Zandoro_Brisca;
using namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira;
using namespace U_Impressao_Certificado_Sanitario_Selvino;
using namespace U_Impressao_Certificado_Sanitario_Coriban;
using namespace U_Impressao_Guia_Transito_Ostrel;
using LayoutCompleto::Ramo;
using LayoutCompleto::TPerfilImpressaoCompleta;

// A text of exactly `n` characters that ends in a letter.
std::string texto(int n) {
    // One repetition more than n / 10 is built and then cut, so a length that is no multiple of
    // ten is still exact: 121 builds 130 characters and keeps 121, ending in "a". The period of
    // ten also lets a test tell slices apart: a slice that starts at a multiple of ten begins with
    // "a".
    return repete("abcdefghij", n / 10 + 1).substr(0, static_cast<std::size_t>(n));
}

// Fixture for the full-page layouts. Its setters change the database or the form before a print;
// em, linhas and faixa then read the recorded calls of RDprint1 back by page, row and column.
// Changes made by the setters stay in force for later prints of the same test unless the test
// rolls back or replaces the form.
class LayoutCompletoTest : public ImpressaoTest {
  protected:
    // Invoice 11, the one order 5 prints from, gets a fixed issue date. The expected "05",
    // "Fevereiro" and "2024" of the date lines come from here whenever a member falls back to the
    // invoice date, so another date would break those tests as well as the golden pages.
    void SetUp() override {
        ImpressaoTest::SetUp();
        conn().execute(
            "UPDATE QUARN_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('05/02/2024', 'DD/MM/YYYY') "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        seleciona({5});
    }

    // Within this class the version without arguments hides any camposComuns that takes a form.
    // The seal time 14:05:30 has a non-zero time part on purpose: midnight prints differently, as
    // the seal time test shows.
    void camposComuns() {
        form->setText("edSerie", "1");
        form->setText("edGrau1", "-18");
        form->setText("edGrau2", "°C");
        form->setText("edVias", "2");
        form->setDateTime("AdrockDateTimeEdit3", erpdb::testing::days(2024, 3, 12, 14, 5, 30));
    }
    // Without a WHERE clause this turns the whole product table inedible, so a print with mixed
    // products takes the inedible branch too. Nothing here switches it back; a test that needs
    // both branches prints the edible one first or rolls back.
    void naoComestivel() { conn().execute("UPDATE QUARN_VEN.PRODUTO SET COMESTIVEL = 0"); }
    // Sets the flag for all companies at once, so a test need not know which company the selected
    // order belongs to. Selvino's date line depends on it.
    void imprimeDados(int valor) {
        conn().execute("UPDATE QUARN_FIS.EMPRESA SET IMPRIME_DADOS_CERTIFICADO = :v",
                       {{"v", erpdb::Value(valor)}});
    }
    // Replaces the order's own observation, which the layouts join after the text of Memo1. Tests
    // that measure line lengths must count this text and the joining blank too.
    void observacaoDoPedido(int pedido, const std::string& obs) {
        conn().execute(
            "UPDATE QUARN_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = :o WHERE SEQUENCIAL_PEDIDO = :p",
            {{"o", erpdb::Value(obs)}, {"p", erpdb::Value(pedido)}});
    }

    // The text of the last print at the position of a page; "(nada)" when nothing was printed
    // there.
    std::string em(int pagina, int linha, int coluna) const {
        // The scan does not stop at the first match, so when a position is printed twice the later
        // text wins. An empty text that was really printed comes back as "", which keeps it
        // distinct from "(nada)".
        std::string achado = "(nada)";
        for (const auto& c : form->RDprint1().calls()) {
            if (c.page == pagina && c.row == linha && c.column == coluna) achado = c.text;
        }
        return achado;
    }
    // The rows of a page holding a text that begins with `inicio` at the column.
    std::vector<int> linhas(int pagina, int coluna, const std::string& inicio) const {
        // Rows are kept in the order of the calls, with repeats. Comparing the result with faixa
        // therefore also checks that the lines were printed downwards, without gaps and once each.
        std::vector<int> out;
        for (const auto& c : form->RDprint1().calls()) {
            // rfind with position 0 can match at the start alone, which makes it a prefix test,
            // and it is case-sensitive: "a" finds observation text but not "Alcatra". The check
            // for empty text matters when the prefix itself is empty, since that would match
            // everything.
            if (c.page == pagina && c.column == coluna && c.text.rfind(inicio, 0) == 0 &&
                !c.text.empty()) {
                out.push_back(c.row);
            }
        }
        return out;
    }
    // Both ends are included: faixa(17, 33) gives 17 rows. When de is greater than ate the result
    // is empty.
    static std::vector<int> faixa(int de, int ate) {
        std::vector<int> out;
        for (int i = de; i <= ate; ++i) out.push_back(i);
        return out;
    }

    // Type and number of the lot's stamp in one string, such as "C71". The NVL calls turn missing
    // values into dashes, so a lot without a stamp reads "--" and a half-written one would show up
    // as well.
    std::string lote(int id) {
        return valor(
            "SELECT NVL(TIPO_DOCUMENTO, '-') || NVL(TO_CHAR(NUMERO_DOCUMENTO), '-') FROM "
            "QUARN_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " +
            std::to_string(id));
    }
    // Order 5 with a second product (Linguiça, product 3) on its invoice, with a lot of the
    // company's plant (entry lot 900); the invoice's first line is product 2 (entry lot 1).
    void doisProdutosComLotes() {
        // The rows are inserted from the order down to the lot because each names the key of the
        // one before: order item 900, its lot row 900, then entry lot 900. The stamping reaches
        // the entry lot through this chain, so a changed key has to change in the next row too.
        itensDaNota(1, 2);
        conn().execute(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_ORIGINAL, "
            "QUANTIDADE_CORTE, "
            "QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, PESO_MEDIO_ESTOQUE, "
            "PESO_MINIMO_EXPEDICAO, "
            "CODIGO_MATERIAL, MODO_EMBARQUE) VALUES (900, 5, 3, 'U', 0, 87.50, 6, 6, 0, 0, 0, 0, "
            "NULL, 0, '2001', 'N')");
        conn().execute(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "DATA_PRODUCAO, "
            "DATA_VALIDADE) VALUES (900, 900, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 40)");
        conn().execute(
            "INSERT INTO QUARN_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) "
            "VALUES (900, 900, '1234')");
        // This line puts product 3 on invoice 11 and so gives the print its second record. The
        // tests on stamping need two records with different lots to see whether a layout stamps
        // beyond the first.
        conn().execute(
            "INSERT INTO QUARN_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, "
            "SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (500, 11, 3, 6, 30)");
    }
};

// --- The ten members against their golden pages ---------------------------------------------

struct Membro {
    // The name is part of the golden page's name, so renaming a member here means renaming its
    // pages.
    const char* nome;
    PontosEntrada::Layout layout;
    // A pointer to the function, not the profile itself: the table can then be built at start-up
    // without reading objects of other translation units, whose order of construction is not
    // fixed. The profile is fetched when a test runs.
    const TPerfilImpressaoCompleta& (*perfil)();
};

// The layout and the profile of a row must belong to the same member. The test takes the page
// capacity from the profile and prints with the layout, so a mismatched pair would put the wrong
// number of records on the page.
const Membro kMembros[] = {
    {"certificado_zandoro",
     U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro,
     PerfilCertificadoZandoro},
    {"certificado_zandoro_gantelo",
     U_ImpressaoCertificadoSanitarioZandoroGantelo::ImprimeCertificadoCompletoZandoroGantelo,
     PerfilCertificadoZandoroGantelo},
    {"guia_zandoro", U_Impressao_Guia_Transito_Zandoro::ImprimeGuiaCompletaZandoro,
     PerfilGuiaZandoro},
    {"guia_zandoro_gantelo",
     U_ImpressaoGuiaTransitoZandoroGantelo::ImprimeGuiaCompletaZandoroGantelo,
     PerfilGuiaZandoroGantelo},
    {"certificado_zandoro_brisca",
     U_Impressao_Certificado_Sanitario_Zandoro_Brisca::ImprimeCertificadoCompletoZandoroBrisca,
     PerfilCertificadoZandoroBrisca},
    {"guia_zandoro_brisca",
     U_Impressao_Guia_Transito_Zandoro_Brisca::ImprimeGuiaCompletaZandoroBrisca,
     PerfilGuiaZandoroBrisca},
    {"certificado_zandoro_tolmira",
     U_Impressao_Certificado_Sanitario_Zandoro_Tolmira::ImprimeCertificadoCompletoZandoroTolmira,
     PerfilCertificadoZandoroTolmira},
    {"certificado_selvino",
     U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino,
     PerfilCertificadoSelvino},
    {"certificado_coriban",
     U_Impressao_Certificado_Sanitario_Coriban::ImprimeCertificadoCompletoCoriban,
     PerfilCertificadoCoriban},
    {"guia_ostrel", U_Impressao_Guia_Transito_Ostrel::ImprimeGuiaCompletaOstrel, PerfilGuiaOstrel},
};

// One print of every member; records counted from the branch's L and the observation's b.
struct Caso {
    const char* nome;
    bool comestivel;
    // A function rather than a number, because the page capacity differs by member and branch. For
    // the edible Zandoro certificate L is 18, so l + 1 gives 19 records and, with b = 2, l - b
    // gives 16.
    std::function<int(int l, int b)> registros;
    bool observacao;  // a two-line observation (b = 2)
    bool dataDigitada;
    // Written to the company's flag before the print. The cases use both values, since a member
    // may choose its date by this flag.
    int imprimeDados;
    bool checkBox2;
    int paginas;
};

// The cases sit on either side of a page break. With L = 18, 18 records fill one page and 19 open
// a second; with a two-line observation 16 still fit and 17 do not. The closing case gives 16 + 17
// = 33 records: two pages of products and a third for the text left over.
const Caso kCasos[] = {
    // clang-format off
    {"l_comestivel", true, [](int l, int) { return l; }, false, false, 1, false, 1},
    {"l1_comestivel", true, [](int l, int) { return l + 1; }, false, true, 0, false, 2},
    {"l1_nao_comestivel", false, [](int l, int) { return l + 1; }, false, true, 0, true, 2},
    {"lb_observacao_comestivel", true, [](int l, int b) { return l - b; }, true, true, 0, false, 1},
    // clang-format on
    {"lb1_observacao_nao_comestivel", false, [](int l, int b) { return l - b + 1; }, true, false, 1,
     true, 2},
    // The last page holds L - 1 lines, more than L - b: the observation goes on on a third page.
    {"fechamento_comestivel", true, [](int l, int b) { return (l - b) + (l - 1); }, true, false, 1,
     false, 3},
};

// Ten members by six cases give sixty golden pages, each named from member and case. The
// expectations on outcome and page count do not stop the loop, so one run reports the other
// combinations too.
TEST_F(LayoutCompletoTest, EachMemberPrintsItsGoldenPages) {
    for (const Membro& membro : kMembros) {
        for (const Caso& caso : kCasos) {
            const std::string nome = std::string(membro.nome) + "_" + caso.nome;
            SCOPED_TRACE(nome);
            // The transaction is opened before the data of the case is written and rolled back at
            // the end. Without it the inedible flag, the company flag and the invoice lines of one
            // combination would reach the next.
            conn().begin();
            // The rollback covers the database alone. A new form is needed as well, or the ticked
            // CheckBox2, the typed texts and the issue date would carry over to the next case.
            form = std::make_unique<host::CertificateForm>(conn());
            camposComuns();
            // The capacity must come from the same branch that the products will select in the
            // print; naoComestivel below makes the database agree with this choice.
            const Ramo& ramo =
                caso.comestivel ? membro.perfil().comestivel : membro.perfil().naoComestivel;
            if (!caso.comestivel) naoComestivel();
            itensDaNota(caso.registros(ramo.linhasPorPagina, caso.observacao ? 2 : 0));
            // The text is 17 + 180 = 197 characters long. It takes two lines at a width of 120
            // (120 + 77) and also at Ostrel's 131 (131 + 66), which is why one text can stand for
            // b = 2 across the members.
            if (caso.observacao) form->setText("Memo1", "Carga conferida. " + texto(180));
            if (caso.dataDigitada)
                form->setDateTime("edit_data_emissao", erpdb::testing::days(2024, 3, 1));
            imprimeDados(caso.imprimeDados);
            // Each typed text names its own field, so a golden page shows which field reached
            // which position. Unticked cases leave these edits untouched and print the values of
            // the records.
            if (caso.checkBox2) {
                form->setChecked("CheckBox2", true);
                form->setText("edtPontoEmbarque", "PONTO DIGITADO");
                form->setText("edtMarca", "MARCA DIGITADA");
                form->setText("edtEstabelecimentoOrigem", "ORIGEM DIGITADA");
                form->setText("edtRemetente", "REMETENTE DIGITADO");
                form->setText("edtEmbarcador", "EMBARCADOR DIGITADO");
            }
            imprime(membro.layout);
            EXPECT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
            EXPECT_EQ(form->RDprint1().pageCount(), caso.paginas);
            confereGolden("completo_" + nome);
            conn().rollback();
        }
    }
}

// --- The reference member's paging ----------------------------------------------------------

TEST_F(LayoutCompletoTest, ReferencePagingByObservationLength) {
    // One row of the paging table. The expected rows describe the last page, which is page 1 when
    // everything fits.
    struct Linha {
        int registros;
        std::string memo;
        int paginas;
        std::vector<int> riscos;      // rows of strike lines on the last page
        std::vector<int> observacao;  // rows of observation lines on the last page
    };
    // The product area is rows 16 to 33, 18 lines of 120 characters. One record takes row 16, so
    // 121 characters need two rows, 32 and 33, and strike lines fill 17 to 31; 960 characters take
    // eight rows, 26 to 33. Sixteen records with two text rows fill the area exactly, while
    // seventeen would need 19 rows, so the last record moves to page 2.
    const Linha tabela[] = {
        // clang-format off
        {1, "", 1, faixa(17, 33), {}},
        {1, "a", 1, faixa(17, 32), {33}},
        {1, texto(120), 1, faixa(17, 32), {33}},
        {1, texto(121), 1, faixa(17, 31), {32, 33}},
        {1, texto(960), 1, faixa(17, 25), faixa(26, 33)},
        {18, "", 1, {}, {}},
        {19, "", 2, faixa(17, 33), {}},
        {16, texto(200), 1, {}, {32, 33}},
        {17, texto(200), 2, faixa(17, 31), {32, 33}},
        // clang-format on
    };
    for (const Linha& l : tabela) {
        SCOPED_TRACE(std::to_string(l.registros) + " records, observation of " +
                     std::to_string(l.memo.size()));
        conn().begin();
        form = std::make_unique<host::CertificateForm>(conn());
        itensDaNota(l.registros);
        form->setText("Memo1", l.memo);
        imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
        EXPECT_EQ(form->RDprint1().pageCount(), l.paginas);
        EXPECT_EQ(linhas(l.paginas, 8, "xxx"), l.riscos);
        // Searching for "a" finds each observation line, because the text repeats every ten
        // characters and is cut every 120: each slice starts at the beginning of a repetition.
        EXPECT_EQ(linhas(l.paginas, 8, "a"), l.observacao);
        conn().rollback();
    }
}

// Each member's paging as its plant's form gives it: the last page's product, strike and
// observation rows.
TEST_F(LayoutCompletoTest, EachMemberPagesOnItsOwnForm) {
    using namespace U_Impressao_Certificado_Sanitario_Zandoro;
    using namespace U_Impressao_Guia_Transito_Zandoro;
    using namespace U_ImpressaoGuiaTransitoZandoroGantelo;
    using namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca;
    using namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira;
    using namespace U_Impressao_Certificado_Sanitario_Selvino;
    using namespace U_Impressao_Certificado_Sanitario_Coriban;
    using namespace U_Impressao_Guia_Transito_Ostrel;
    // One print per row. The column belongs to the row because the members start their lines at
    // different places: 8 for most of the table, 12 for Selvino and 1 for Ostrel.
    struct Linha {
        const char* caso;
        PontosEntrada::Layout layout;
        bool comestivel;
        int registros;
        int observacao;  // characters
        int coluna;      // of the description, strike and observation lines
        int paginas;
        std::vector<int> produtos, riscos, observacoes;  // on the last page
    };
    // Each row follows from the member's product area. Ostrel has rows 17 to 30, 14 lines of 131
    // characters: 131 characters take row 30 alone, 132 take rows 29 and 30, and 1048 take the
    // eight rows 23 to 30. With 20 records and a one-line text, page 1 carries 13 records and page
    // 2 the other 7, in rows 17 to 23. Brisca has 12 lines, so 4 records and eight text rows leave
    // no strike line.
    const Linha tabela[] = {
        {"Zandoro, inedible, 14",
         ImprimeCertificadoCompletoZandoro,
         false,
         14,
         0,
         8,
         1,
         faixa(19, 32),
         {},
         {}},
        {"Zandoro guide, inedible, 18",
         ImprimeGuiaCompletaZandoro,
         false,
         18,
         0,
         8,
         2,
         {17},
         faixa(18, 33),
         {}},
        {"Zandoro guide, edible, 5 + 200",
         ImprimeGuiaCompletaZandoro,
         true,
         5,
         200,
         8,
         1,
         faixa(17, 21),
         faixa(22, 32),
         {33, 34}},
        {"Zandoro guide, inedible, 5 + 200",
         ImprimeGuiaCompletaZandoro,
         false,
         5,
         200,
         8,
         1,
         faixa(17, 21),
         faixa(22, 31),
         {32, 33}},
        {"Zandoro guide, edible, 16 + 200",
         ImprimeGuiaCompletaZandoro,
         true,
         16,
         200,
         8,
         1,
         faixa(17, 32),
         {},
         {33, 34}},
        {"ZandoroGantelo guide, 5 + 200",
         ImprimeGuiaCompletaZandoroGantelo,
         false,
         5,
         200,
         8,
         1,
         faixa(16, 20),
         faixa(21, 31),
         {32, 33}},
        {"Brisca, 13",
         ImprimeCertificadoCompletoZandoroBrisca,
         true,
         13,
         0,
         8,
         2,
         {17},
         faixa(18, 28),
         {}},
        {"Brisca, 5 + 200",
         ImprimeCertificadoCompletoZandoroBrisca,
         true,
         5,
         200,
         8,
         1,
         faixa(17, 21),
         faixa(22, 26),
         {27, 28}},
        {"Brisca, 4 + 960",
         ImprimeCertificadoCompletoZandoroBrisca,
         true,
         4,
         960,
         8,
         1,
         faixa(17, 20),
         {},
         faixa(21, 28)},
        {"Tolmira, 5 + 200",
         ImprimeCertificadoCompletoZandoroTolmira,
         false,
         5,
         200,
         8,
         1,
         faixa(20, 24),
         faixa(25, 33),
         {34, 35}},
        {"Tolmira, 17",
         ImprimeCertificadoCompletoZandoroTolmira,
         true,
         17,
         0,
         8,
         2,
         {20},
         faixa(21, 35),
         {}},
        {"Selvino, edible, 14 + 200",
         ImprimeCertificadoCompletoSelvino,
         true,
         14,
         200,
         12,
         1,
         faixa(18, 31),
         {},
         {32, 33}},
        {"Selvino, inedible, 15",
         ImprimeCertificadoCompletoSelvino,
         false,
         15,
         0,
         12,
         2,
         {18},
         faixa(19, 31),
         {}},
        {"Coriban, inedible, 12",
         ImprimeCertificadoCompletoCoriban,
         false,
         12,
         0,
         8,
         2,
         {24},
         faixa(25, 34),
         {}},
        {"Coriban, inedible, 4 + 200",
         ImprimeCertificadoCompletoCoriban,
         false,
         4,
         200,
         8,
         1,
         faixa(24, 27),
         faixa(28, 32),
         {33, 34}},
        {"Coriban, edible, 5 + 200",
         ImprimeCertificadoCompletoCoriban,
         true,
         5,
         200,
         8,
         1,
         faixa(20, 24),
         faixa(25, 33),
         {34, 35}},
        {"Ostrel, 15", ImprimeGuiaCompletaOstrel, true, 15, 0, 1, 2, {17}, faixa(18, 30), {}},
        {"Ostrel, 1 + 131",
         ImprimeGuiaCompletaOstrel,
         true,
         1,
         131,
         1,
         1,
         {17},
         faixa(18, 29),
         {30}},
        {"Ostrel, 1 + 132",
         ImprimeGuiaCompletaOstrel,
         false,
         1,
         132,
         1,
         1,
         {17},
         faixa(18, 28),
         {29, 30}},
        {"Ostrel, 1 + 1048",
         ImprimeGuiaCompletaOstrel,
         true,
         1,
         1048,
         1,
         1,
         {17},
         faixa(18, 22),
         faixa(23, 30)},
        {"Ostrel, 13 + 1", ImprimeGuiaCompletaOstrel, true, 13, 1, 1, 1, faixa(17, 29), {}, {30}},
        {"Ostrel, 20 + 1",
         ImprimeGuiaCompletaOstrel,
         true,
         20,
         1,
         1,
         2,
         faixa(17, 23),
         faixa(24, 29),
         {30}},
    };
    for (const Linha& l : tabela) {
        SCOPED_TRACE(l.caso);
        conn().begin();
        form = std::make_unique<host::CertificateForm>(conn());
        if (!l.comestivel) naoComestivel();
        itensDaNota(l.registros);
        // A single repeated letter is used instead of texto because the members cut at different
        // widths. At 131 characters the second slice of texto would begin with "b" and a search by
        // prefix would miss it; here each slice begins with "o". A length of 0 leaves the memo
        // empty.
        form->setText("Memo1", std::string(static_cast<std::size_t>(l.observacao), 'o'));
        imprime(l.layout);
        EXPECT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
        EXPECT_EQ(form->RDprint1().pageCount(), l.paginas);
        // The three searches share one column and differ by prefix, so together they account for
        // the product area: products first, then strike lines, then the observation at the bottom.
        EXPECT_EQ(linhas(l.paginas, l.coluna, "Alcatra"), l.produtos);
        EXPECT_EQ(linhas(l.paginas, l.coluna, "xxx"), l.riscos);
        EXPECT_EQ(linhas(l.paginas, l.coluna, "o"), l.observacoes);
        conn().rollback();
    }
}

// Selvino prints four columns right of its offsets; Ostrel seven left, from column 1.
TEST_F(LayoutCompletoTest, ColumnBases) {
    // The first Selvino print is edible; after naoComestivel the same items move, the city from
    // column 57 to 66 and the year from 146 to 154. The change stays for the Ostrel print too.
    itensDaNota(1);
    camposComuns();
    imprime(U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
    EXPECT_EQ(em(1, 35, 34), "18452");
    EXPECT_EQ(em(1, 49, 57), "                         Lages");
    EXPECT_EQ(em(1, 49, 96), "05");
    EXPECT_EQ(em(1, 49, 112), "Fevereiro");
    EXPECT_EQ(em(1, 49, 146), "2024");
    naoComestivel();
    imprime(U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
    EXPECT_EQ(em(1, 49, 66), "                         Lages");
    EXPECT_EQ(em(1, 49, 154), "2024");
    imprime(U_Impressao_Guia_Transito_Ostrel::ImprimeGuiaCompletaOstrel);
    EXPECT_EQ(em(1, 17, 1), "Alcatra Bovina Resfriada");
    // The strike line is as wide as Ostrel's observation line, 131 characters, and not the 120 of
    // the Zandoro certificate.
    EXPECT_EQ(em(1, 18, 1), std::string(131, 'x'));
    EXPECT_EQ(em(1, 49, 123), "2024");
    EXPECT_EQ(em(1, 46, 81), "02");
}

// Page 1 carries 16 lines and the observation; page 2 the 17th line, strike lines and the
// observation again; its data block totals the 17th line alone.
TEST_F(LayoutCompletoTest, PageTotalsAndTheObservationAgainOnTheLastPage) {
    // Seventeen lines would fit the 18 rows by themselves. The two text rows make it 19, so page 1
    // stops after 16 records, in rows 16 to 31, and keeps 32 and 33 for the text.
    itensDaNota(17);
    form->setText("Memo1", texto(200));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    ASSERT_EQ(form->RDprint1().pageCount(), 2);
    EXPECT_EQ(linhas(1, 8, "abc"), (std::vector<int>{32, 33}));
    EXPECT_EQ(linhas(1, 8, "Alcatra"), faixa(16, 31));
    double peso = 0;
    // The weights of the invoice lines start at 100.5 and grow by 1. The first sixteen add up to
    // 1608 + 120 = 1728, and the seventeenth weighs 116.5, the total expected on page 2. A running
    // total carried across pages would show 1844.5 there instead.
    for (int i = 0; i < 16; ++i) peso += 100.5 + i;
    EXPECT_EQ(em(1, 35, 80), PassosImpressao::NumeroAlinhado(peso, ",0.000", 15));
    EXPECT_EQ(em(2, 35, 80), "        116,500");
    EXPECT_EQ(em(2, 35, 103), "     18,00");
    EXPECT_EQ(em(1, 33, 8), texto(200).substr(120));
}

// A last page with more than L - b lines and text left: the part that fits, a data block with
// that page's totals, a new page with strike lines to e, the rest and zero totals.
TEST_F(LayoutCompletoTest, ObservationLeftAtTheEndOfTheLastPageGoesOnANewPage) {
    // Sixteen records go on page 1 with the text. The other 17 leave a single free row on page 2,
    // row 33, which takes the first 120 of the 200 characters; the remaining 80 need page 3.
    itensDaNota(16 + 17);
    form->setText("Memo1", texto(200));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    ASSERT_EQ(form->RDprint1().pageCount(), 3);
    EXPECT_EQ(linhas(2, 8, "Alcatra"), faixa(16, 32));
    EXPECT_EQ(em(2, 33, 8), texto(120));
    EXPECT_EQ(linhas(3, 8, "xxx"), faixa(16, 31));
    // The rest stands in row 32, the first of the two rows kept for the text, and the strike lines
    // end just above it. No product is on this page, so both totals are zero.
    EXPECT_EQ(em(3, 32, 8), texto(200).substr(120));
    EXPECT_EQ(em(3, 35, 80), "          0,000");
    EXPECT_EQ(em(3, 35, 103), "      0,00");
}

// Carriage returns and line feeds count when the text is cut and print as blanks; the joining
// blank stands between the memo and the order's observation.
TEST_F(LayoutCompletoTest, LineBreaksCountAndPrintAsBlanks) {
    // The memo is 59 + 2 + 60 = 121 characters. The first 120 hold the "a" part, two blanks for
    // the line break and 59 of the "b" part; one "b" is left for the next row, followed by the
    // joining blank and the order's text. If the break were dropped or counted as one character,
    // the last "b" would stay in row 32.
    itensDaNota(1);
    observacaoDoPedido(5, "PEDIDO");
    form->setText("Memo1", std::string(59, 'a') + "\r\n" + std::string(60, 'b'));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 32, 8), std::string(59, 'a') + "  " + std::string(59, 'b'));
    EXPECT_EQ(em(1, 33, 8), "b PEDIDO");

    // Selvino and Coriban join the memo as typed: its line break stays before the order's text.
    form->setText("Memo1", "MEMO\r\n");
    // Here three blanks stand between the words: two for the line break at the end of the memo and
    // one that joins. The Zandoro certificate below removes the break first and keeps the joining
    // blank alone.
    imprime(U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
    EXPECT_EQ(em(1, 33, 12), "MEMO   PEDIDO");
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 33, 8), "MEMO PEDIDO");
}

// --- Observation texts that must end --------------------------------------------------------

// Only the last record brings an observation (Memo1 and the first record's are empty): it takes
// the last rows of the last product area, below strike lines.
TEST_F(LayoutCompletoTest, AnObservationOnlyTheLastRecordBringsEndsBelowStrikeLines) {
    // The date of invoice 12 is fixed as well, since SetUp covers invoice 11 alone and this print
    // draws on both orders. Order 1 is selected first, so the text arrives with the later record,
    // when the layout has already started on the products.
    itensDaNota(2);
    notaDoPedido1();
    conn().execute(
        "UPDATE QUARN_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('05/02/2024', 'DD/MM/YYYY') WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 12");
    seleciona({1, 5});
    observacaoDoPedido(1, "");
    observacaoDoPedido(5, texto(130));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    ASSERT_EQ(form->RDprint1().pageCount(), 1);
    // The 130 characters need two rows, 120 + 10. Strike lines from row 19 show that the space
    // above was filled before the text was placed at the bottom, and not directly below the
    // products.
    EXPECT_EQ(linhas(1, 8, "xxx"), faixa(19, 31));
    EXPECT_EQ(linhas(1, 8, "abc"), (std::vector<int>{32, 33}));
    confereGolden("completo_observacao_do_ultimo_registro");
}

// A text longer than 8 x W reserves eight rows; what the block cannot hold goes on in the
// closing fill, page after page, below strike lines. Nothing is lost.
TEST_F(LayoutCompletoTest, AnObservationLongerThanEightLinesGoesOnToFurtherPages) {
    // The text is 8 x 120 + 40 characters. Eight of the 18 rows are kept for it, so a page takes
    // ten records: ten give page 1 and a page for the last 40 characters, while twelve need a
    // second page for two records and a third for the rest.
    const std::string mil = texto(1000);
    struct Linha {
        int registros;
        int paginas;
    };
    for (const Linha l : {Linha{10, 2}, Linha{12, 3}}) {
        SCOPED_TRACE(l.registros);
        conn().begin();
        form = std::make_unique<host::CertificateForm>(conn());
        itensDaNota(l.registros);
        form->setText("Memo1", mil);
        imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
        ASSERT_EQ(form->RDprint1().pageCount(), l.paginas);
        EXPECT_EQ(linhas(1, 8, "abc"), faixa(26, 33));
        // The eight slices of the page before the last are joined and compared with the first 960
        // characters, so a slice that is lost, repeated or out of order is noticed. With 12
        // records that page is page 2, which prints the text again from its beginning.
        std::string impresso;
        for (int linha = 26; linha <= 33; ++linha) impresso += em(l.paginas - 1, linha, 8);
        EXPECT_EQ(impresso, mil.substr(0, 960));
        EXPECT_EQ(linhas(l.paginas, 8, "xxx"), faixa(16, 25));
        EXPECT_EQ(em(l.paginas, 26, 8), mil.substr(960));
        confereGolden("completo_observacao_1000_" + std::to_string(l.registros) + "_registros");
        conn().rollback();
    }
}

// --- Stamping ---------------------------------------------------------------------------------

TEST_F(LayoutCompletoTest, CertificatesStampEveryRecordGuidesTheFirstOnly) {
    // Entry lot 1 belongs to the first record and lot 900 to the second. The certificate must
    // reach both, and lot 2 shows that the statement keeps to the lots of the company's plant.
    doisProdutosComLotes();
    form->setItemIndex("AdrockRadioGroup1", 1);
    form->setValue("NumeroDocumento", print::FormValue::ofInteger(71));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Printed) << form->outcomeText();
    EXPECT_EQ(lote(1), "C71");
    EXPECT_EQ(lote(900), "C71");
    EXPECT_EQ(lote(2), "--");  // another plant's lot

    // The stamps of the certificate are cleared before the guide prints. Otherwise lot 900 would
    // still read "C71" and could not show whether the guide had left it alone.
    conn().execute(
        "UPDATE QUARN_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    form->setItemIndex("AdrockRadioGroup1", 0);
    form->setValue("NumeroDocumento", print::FormValue::ofInteger(72));
    imprime(U_Impressao_Guia_Transito_Ostrel::ImprimeGuiaCompletaOstrel);
    EXPECT_EQ(lote(1), "G72");
    EXPECT_EQ(lote(900), "--");
}

// A printer of the host's form that runs an action once, at the first text printed.
class ImpressoraComAcao : public print::FormPrinter {
  public:
    // The printer is kept by reference and not owned, so it must outlive this wrapper. The action
    // is taken over and may be empty, in which case the wrapper does nothing but pass calls on.
    ImpressoraComAcao(print::FormPrinter& alvo, std::function<void()> acao)
        : alvo_(alvo), acao_(std::move(acao)) {}
    print::TextPrinterSettings settings() const override { return alvo_.settings(); }
    void setSettings(const print::TextPrinterSettings& s) override { alvo_.setSettings(s); }
    // Text sent through Imp passes on without starting the action; ImpF alone starts it.
    void Imp(int row, int column, std::string_view text) override { alvo_.Imp(row, column, text); }
    void ImpF(int row, int column, std::string_view text, print::FontSet fonts,
              int colour) override {
        alvo_.ImpF(row, column, text, fonts, colour);
        // The text is passed on first, so it is recorded before the action runs. The exchange
        // empties acao_ before the call, which keeps the action from running a second time even if
        // it throws or prints through this wrapper again.
        if (acao_) std::exchange(acao_, nullptr)();
    }
    void Novapagina() override { alvo_.Novapagina(); }

  private:
    print::FormPrinter& alvo_;
    std::function<void()> acao_;
};

// A host form whose RDprint1 is wrapped. Layouts that ask the form for the printer get the
// wrapper, while the calls end up on the host's own printer, where the tests read them.
class FormularioComAcao : public host::CertificateForm {
  public:
    // The base is built first, so its printer exists when the wrapper takes a reference to it. The
    // call is qualified because the override would return impressora_ itself, which is not yet
    // constructed at this point.
    FormularioComAcao(erpdb::Connection& c, std::function<void()> acao)
        : host::CertificateForm(c),
          impressora_(host::CertificateForm::printer("RDprint1"), std::move(acao)) {}
    print::FormPrinter& printer(std::string_view name) override {
        if (name == "RDprint1") return impressora_;
        return host::CertificateForm::printer(name);
    }

  private:
    // As a member of the derived class it is destroyed before the base, so its reference to the
    // base's printer stays valid throughout its life.
    ImpressoraComAcao impressora_;
};

// A stamp failing after the first product line ends the certificate with its own text; the
// first record's stamp stays. A guide stamps before its product loop: it prints nothing.
TEST_F(LayoutCompletoTest, AFailingStampKeepsEarlierStampsAndAGuidePrintsNothing) {
    // The table is dropped at the first text of the first product line. Lot 1 is already stamped
    // by then, which shows that a record's stamp comes before its line; the stamp of the second
    // record then finds no table.
    doisProdutosComLotes();
    form = std::make_unique<FormularioComAcao>(
        conn(), [this] { db.testing_dropTable("QUARN_VEN", "ITEM_PEDIDO_LOTE"); });
    // The fields are set after the form is replaced, as values given to the earlier form would be
    // lost with it.
    form->setItemIndex("AdrockRadioGroup1", 1);
    form->setValue("NumeroDocumento", print::FormValue::ofInteger(5));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    // The outcome must carry the database's own message, recognised by the name of the dropped
    // table, and not a general text.
    EXPECT_NE(form->outcomeText().find("ITEM_PEDIDO_LOTE"), std::string::npos)
        << form->outcomeText();
    EXPECT_EQ(lote(1), "C5");
    EXPECT_EQ(lote(900), "--");
    EXPECT_EQ(form->RDprint1().calls().size(), 4u);  // the first product line
}

// The steps are written out here so that the table is dropped after prepare() and before the
// print. The failure then falls in the layout and not in the preparation of the form.
TEST_F(LayoutCompletoTest, AGuideWhoseStampFailsPrintsNothing) {
    doisProdutosComLotes();
    form->prepare();
    db.testing_dropTable("QUARN_VEN", "ITEM_PEDIDO_LOTE");
    form->RDprint1().beginJob();
    PontosEntrada::Imprime(form.get(),
                           U_Impressao_Guia_Transito_Zandoro::ImprimeGuiaCompletaZandoro, kHoje);
    EXPECT_EQ(form->outcome(), print::PrintOutcome::Failed);
    EXPECT_NE(form->outcomeText().find("ITEM_PEDIDO_LOTE"), std::string::npos)
        << form->outcomeText();
    EXPECT_TRUE(form->RDprint1().calls().empty());
}

// The statement lines that carry a member's markers read as the plant's programs wrote them.
TEST_F(LayoutCompletoTest, MarkedStatementLines) {
    using namespace PassosImpressao;
    // Splits a statement at its line feeds and keeps blanks at both ends of a line, which the
    // comparisons rely on: the expected first line of the check ends in a blank and the update
    // line starts with three.
    const auto linhasDe = [](const std::string& sql) {
        std::vector<std::string> out;
        std::string linha;
        std::istringstream in(sql);
        while (std::getline(in, linha)) out.push_back(linha);
        return out;
    };
    const auto& g = PerfilGuiaZandoroGantelo().marcadores;
    // The line is taken with at(), so a statement with fewer lines ends the test with an exception
    // instead of reading past the vector.
    EXPECT_EQ(linhasDe(SqlVerificaComestivel(Abrangencia::PorPedido, g.verificacao)).at(0),
              "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
    const auto carimbo = linhasDe(SqlCarimbaLotes(Carimbo::PorLinha, g.cursor, g.atualizacao));
    EXPECT_EQ(carimbo.at(1), "FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA");
    EXPECT_NE(
        std::find(carimbo.begin(), carimbo.end(), "   UPDATE /*PRG# 8273*/ QUARN_PCP.LOTE_ENTRADA"),
        carimbo.end());

    // The profile is held by reference and the markers are compared as text with EXPECT_STREQ,
    // since comparing the pointers would say nothing about their content.
    struct Marca {
        const TPerfilImpressaoCompleta& perfil;
        const char* cursor;
        const char* atualizacao;
    };
    for (const Marca& m :
         {Marca{PerfilCertificadoZandoro(), "/*PRG# 6111*/", ""},
          Marca{PerfilCertificadoZandoroGantelo(), "/*PRG# 8274*/", "/*PRG# 8274*/"},
          Marca{PerfilCertificadoSelvino(), "/*PRG# 8159*/", ""},
          Marca{PerfilCertificadoCoriban(), "/*PRG# 8165*/", ""},
          Marca{PerfilGuiaOstrel(), "", ""}}) {
        EXPECT_STREQ(m.perfil.marcadores.cursor, m.cursor);
        EXPECT_STREQ(m.perfil.marcadores.atualizacao, m.atualizacao);
        EXPECT_STREQ(m.perfil.marcadores.verificacao, "");
    }
    // Empty markers must leave the line as if they had never been there: a single blank between
    // SELECT and the column, with no second one where the marker would stand.
    EXPECT_EQ(linhasDe(SqlCarimbaLotes(Carimbo::PorLinha, "", "")).at(1),
              "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA");
}

// --- No product -------------------------------------------------------------------------------

TEST_F(LayoutCompletoTest, NoProductAbortsAndOnlyOstrelWritesItsGeometry) {
    seleciona({2});  // an order without invoice
    // Read before the loop as the starting value. Each row prints on a new form, so the comparison
    // shows what that one layout wrote and not what the row before it left.
    const print::TextPrinterSettings doHost = form->RDprint1().settings();
    struct Linha {
        PontosEntrada::Layout layout;
        print::TextPrinterSettings depois;
    };
    const Linha tabela[] = {
        {U_Impressao_Certificado_Sanitario_Coriban::ImprimeCertificadoCompletoCoriban, doHost},
        {U_Impressao_Guia_Transito_Ostrel::ImprimeGuiaCompletaOstrel,
         {48, 136, print::LinesPerInch::Oito, print::Pitch::S17cpp, false}},
    };
    for (const Linha& l : tabela) {
        form = std::make_unique<host::CertificateForm>(conn());
        // The expected message is registered before the print, because the layout raises it while
        // running and needs the answer; verifyDone then checks that it really appeared.
        user.expectMessage(ui::MessageKind::Error, PassosImpressao::kSemProdutos,
                           ui::ModalResult::OK);
        imprime(l.layout);
        user.verifyDone();
        EXPECT_EQ(form->outcome(), print::PrintOutcome::Aborted);
        EXPECT_TRUE(form->RDprint1().calls().empty());
        EXPECT_EQ(form->RDprint1().settings(), l.depois);
    }
    // Counted once after both prints: neither layout may stamp a lot when it aborts for want of
    // products.
    EXPECT_EQ(
        contagem("SELECT COUNT(*) FROM QUARN_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"),
        0);

    // A print that finds products leaves Coriban's geometry on the printer.
    seleciona({5});
    // The form is still the one on which Ostrel wrote its 48 by 136 page, so the settings found
    // afterwards can only have come from this print.
    imprime(U_Impressao_Certificado_Sanitario_Coriban::ImprimeCertificadoCompletoCoriban);
    EXPECT_EQ(form->RDprint1().settings(),
              (print::TextPrinterSettings{57, 155, print::LinesPerInch::Oito, print::Pitch::S20cpp,
                                          false}));
}

// --- Data-block items -------------------------------------------------------------------------

TEST_F(LayoutCompletoTest, TemperatureCopiesAndSealTime) {
    itensDaNota(1);
    camposComuns();
    struct Linha {
        const char* grau;
        const char* vias;
        std::string temperatura;
        std::string copias;
    };
    // The temperature is left out for exactly "0". The texts " 0" and "00" have the same numeric
    // value and still print, so the rule compares the text as typed. The copies print with two
    // digits, "3" as "03", and "0" prints nothing.
    for (const Linha& l : {Linha{"0", "3", "(nada)", "03"}, Linha{" 0", "0", " 0 °C", "(nada)"},
                           Linha{"00", "12", "00 °C", "12"}}) {
        form->setText("edGrau1", l.grau);
        form->setText("edVias", l.vias);
        imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
        EXPECT_EQ(em(1, 35, 122), l.temperatura) << l.grau;
        EXPECT_EQ(em(1, 47, 99), l.copias) << l.vias;
    }
    EXPECT_EQ(em(1, 45, 49), "14:05:30");
    // Midnight counts as no seal time. The Zandoro certificate then leaves the position empty,
    // while Tolmira prints a row of X in its own row 48.
    form->setDateTime("AdrockDateTimeEdit3", erpdb::testing::days(2024, 3, 12, 0, 0, 0));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 45, 49), "(nada)");
    imprime(U_Impressao_Certificado_Sanitario_Zandoro_Tolmira::
                ImprimeCertificadoCompletoZandoroTolmira);
    EXPECT_EQ(em(1, 48, 49), "XXXXXX");
}

// Override edits of blanks print their blanks; for the consignee start value and the shipper a
// blank edit counts as empty.
TEST_F(LayoutCompletoTest, BlankOverridesPrintTheirBlanks) {
    // The blanks differ in length from field to field, so a value printed in the wrong place would
    // not match by chance. The shipper is the exception among the four: its blanks give way to the
    // company's name.
    itensDaNota(1);
    form->setText("edit_notas", "   ");
    form->setText("edit_consignatario", "  ");
    form->setText("edit_destino", "    ");
    form->setText("edit_embarcador", "  ");
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 35, 30), "   ");
    EXPECT_EQ(em(1, 39, 106), "  ");
    EXPECT_EQ(em(1, 43, 106), "    ");
    EXPECT_EQ(em(1, 41, 106),
              valor("SELECT RAZAO_SOCIAL FROM QUARN_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"));
}

// The origin: the record's, else the typed S.I.F. number as typed, else the record's S.I.F.;
// Coriban never reads the typed number.
TEST_F(LayoutCompletoTest, OriginChain) {
    itensDaNota(1);
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 41, 49), "Frigorífico Serra Azul - Lages");
    // With the record's origin gone the chain moves to the typed number. Its leading blank is
    // kept, hence the two blanks in "SIF -  77", but a number made of blanks alone counts as
    // missing and the record's 1234 is used.
    conn().execute("UPDATE QUARN_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL");
    form->setText("EdtSIF", " 77");
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 41, 49), "SIF -  77");
    imprime(U_Impressao_Certificado_Sanitario_Coriban::ImprimeCertificadoCompletoCoriban);
    EXPECT_EQ(em(1, 43, 49), "SIF - 1234");
    form->setText("EdtSIF", "   ");
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 41, 49), "SIF - 1234");
}

// Under the billing method "METODO_C" the DIVERSOS decision compares with the pair the host set
// for this print, the first report row's: a pair an earlier print left does not count.
TEST_F(LayoutCompletoTest, DiversosUnderMetodoCComparesWithTheHostSetPair) {
    // The two selected orders start with different customers, so both the consignee and the
    // destination become DIVERSOS. After the update they share one customer and the names must
    // print in full.
    itensDaNota(1);
    notaDoPedido1();
    conn().execute("UPDATE QUARN.CONFIG_QUARN SET CALCULO_FATURAMENTO = 'METODO_C'");
    seleciona({1, 5});
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 39, 106), "DIVERSOS");
    EXPECT_EQ(em(1, 43, 106), "DIVERSOS");

    // Both orders for the same customer: no DIVERSOS, whatever pair an earlier print left.
    conn().execute(
        "UPDATE QUARN_VEN.PEDIDO SET CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM QUARN_VEN.PEDIDO "
        "WHERE "
        "SEQUENCIAL_PEDIDO = 5) WHERE SEQUENCIAL_PEDIDO = 1");
    // These values imitate what an earlier print may have left on the form. If the decision
    // compared with them, neither would match the records and DIVERSOS would appear again.
    form->setValue("PrimeiroConsignatario", print::FormValue::ofText("OUTRO"));
    form->setValue("PrimeiroDestino", print::FormValue::ofText("OUTRA/UF"));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 39, 106), "Açougue São João Eireli");
    EXPECT_EQ(em(1, 43, 106), "Lages/SC");
}

// Tolmira cuts the consignee to 36 characters ("DIVERSOS" whole) and moves some items of its
// final block by their source; Selvino's inedible certificate names a fixed shipper for
// company 2 unless CheckBox2 is ticked; Coriban's sender is its own name.
TEST_F(LayoutCompletoTest, MemberItemVariants) {
    itensDaNota(1);
    // The text is 4 x 14 = 56 characters long. The cut at 36 keeps two whole repetitions and the
    // first eight letters of the third, so it falls within a word.
    form->setText("edit_consignatario", repete("Consignatario ", 4));
    imprime(U_Impressao_Certificado_Sanitario_Zandoro_Tolmira::
                ImprimeCertificadoCompletoZandoroTolmira);
    EXPECT_EQ(em(1, 42, 112), repete("Consignatario ", 4).substr(0, 36));
    EXPECT_EQ(em(1, 46, 115), "Lages/SC");  // the record's destination in the edible final block
    EXPECT_EQ(em(1, 48, 115), "0045871");
    form->setText("edit_destino", "DESTINO DIGITADO");
    imprime(U_Impressao_Certificado_Sanitario_Zandoro_Tolmira::
                ImprimeCertificadoCompletoZandoroTolmira);
    EXPECT_EQ(em(1, 46, 112), "DESTINO DIGITADO");
    // The typed destination goes to column 112 and the record's to 115. Checking that 115 is empty
    // makes sure that one replaces the other and the two are not printed side by side.
    EXPECT_EQ(em(1, 46, 115), "(nada)");

    naoComestivel();
    // Two different edits are involved: edit_embarcador, which the fixed name overrides here, and
    // edtEmbarcador, which is used once CheckBox2 is ticked.
    form->setText("edit_embarcador", "EMBARCADOR DIGITADO");
    imprime(U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
    EXPECT_EQ(em(1, 40, 110), "FRIGORIFICO ZANDORO S/A");
    form->setChecked("CheckBox2", true);
    form->setText("edtEmbarcador", "DESDOBRADO");
    imprime(U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
    EXPECT_EQ(em(1, 40, 110), "DESDOBRADO");
    // The tick is removed so that the Coriban print below takes its usual values and not the typed
    // ones.
    form->setChecked("CheckBox2", false);

    imprime(U_Impressao_Certificado_Sanitario_Coriban::ImprimeCertificadoCompletoCoriban);
    EXPECT_EQ(em(1, 39, 106), "FRIGORIFICO CORIBAN LTDA");
    EXPECT_EQ(em(1, 45, 36), "ROD: MKZ-4821");
}

// Dates: an empty date edit takes the member's fallback; Selvino prints today unless the
// company's IMPRIME_DADOS_CERTIFICADO is 1; Tolmira prints a two-digit year.
TEST_F(LayoutCompletoTest, DateLineRules) {
    // The issue date edit is still empty, so the three prints show the fallbacks. Zandoro takes
    // the date of the invoice, 5 February, and ZandoroGantelo takes today's, 15 March 2024.
    itensDaNota(1);
    imprime(U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
    EXPECT_EQ(em(1, 50, 101), "05");
    EXPECT_EQ(em(1, 50, 115), "Fevereiro");
    imprime(
        U_ImpressaoCertificadoSanitarioZandoroGantelo::ImprimeCertificadoCompletoZandoroGantelo);
    EXPECT_EQ(em(1, 50, 101), "15");
    EXPECT_EQ(em(1, 50, 115), "Março");
    imprime(U_Impressao_Certificado_Sanitario_Zandoro_Tolmira::
                ImprimeCertificadoCompletoZandoroTolmira);
    EXPECT_EQ(em(1, 53, 150), "24");

    // The typed date differs from today in day, month and year, so no part can match by accident.
    // With the flag at 0 Selvino ignores it and prints the 15th; with 1 it prints 9 July 2023.
    form->setDateTime("edit_data_emissao", erpdb::testing::days(2023, 7, 9));
    imprimeDados(0);
    imprime(U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
    EXPECT_EQ(em(1, 49, 96), "15");
    EXPECT_EQ(em(1, 49, 146), "2024");
    imprimeDados(1);
    imprime(U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
    EXPECT_EQ(em(1, 49, 96), "09");
    EXPECT_EQ(em(1, 49, 112), "Julho");
    EXPECT_EQ(em(1, 49, 146), "2023");
}

}  // namespace
}  // namespace printing::testing
