// The grid export as a user runs it: a grid over a query, the save dialog answered, the
// workbook read back from the file (sheet XML and shared strings, as a spreadsheet program
// reads them).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "framework/U_QUARN.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridView.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using framework::testing::FrameworkTest;

// Runs a shell command and returns its standard output. The exit status is not looked at: a
// command that cannot start, or that prints nothing, gives an empty string.
std::string saida(const std::string& comando) {
    std::string texto;
    FILE* pipe = ::popen(comando.c_str(), "r");
    if (pipe == nullptr) return texto;
    char bloco[4096];
    // Appends only the bytes actually read, so a short last block adds no leftovers: 5000 bytes
    // arrive as 4096 and then 904.
    for (std::size_t lidos; (lidos = std::fread(bloco, 1, sizeof bloco, pipe)) > 0;)
        texto.append(bloco, lidos);
    ::pclose(pipe);
    return texto;
}

// One cell of the sheet as written: its attributes (t="s" for a shared string, s="n" for a
// style such as a date format) and its value, with shared strings resolved.
struct Celula {
    // When true, the sheet held an index into the shared strings and valor holds the string found
    // there; otherwise valor is the raw number as written.
    bool texto = false;
    bool estilo = false;
    std::string valor;
};

// Reads the workbook in two passes: first the shared strings, in file order, then the cells that
// refer to them by position. The result is keyed by cell reference, such as "B3".
std::map<std::string, Celula> leCelulas(const std::filesystem::path& arquivo) {
    const std::string folha = saida("unzip -p '" + arquivo.string() + "' xl/worksheets/sheet1.xml");
    const std::string compartilhados =
        saida("unzip -p '" + arquivo.string() + "' xl/sharedStrings.xml");
    std::vector<std::string> textos;
    // Matches entries made of a single text element. Every entry has to match, because a string's
    // position in textos is the index the cells use.
    const std::regex si("<si><t[^>]*>([^<]*)</t></si>");
    for (std::sregex_iterator i(compartilhados.begin(), compartilhados.end(), si), fim; i != fim;
         ++i)
        textos.push_back((*i)[1]);
    std::map<std::string, Celula> celulas;
    // Only cells with a value match, so an empty cell is absent from the map; the tests rely on
    // this when they count a reference as 0.
    const std::regex c("<c r=\"([A-Z]+[0-9]+)\"([^>]*)><v>([^<]*)</v></c>");
    for (std::sregex_iterator i(folha.begin(), folha.end(), c), fim; i != fim; ++i) {
        Celula celula;
        const std::string atributos = (*i)[2];
        celula.texto = atributos.find("t=\"s\"") != std::string::npos;
        celula.estilo = atributos.find(" s=\"") != std::string::npos;
        // A shared cell whose value is 1 takes textos[1], the second string, and an index beyond
        // the list throws. XML entities are not decoded, so an ampersand reads as "&amp;".
        celula.valor = celula.texto ? textos.at(std::stoul((*i)[3])) : std::string((*i)[3]);
        celulas[(*i)[1]] = celula;
    }
    return celulas;
}

// Sets up a grid over two rows chosen for their edge cases: one with a date, and one with a null
// date and an ampersand in its description.
class GridExportTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn().execute(
            "INSERT INTO QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
            "ESPECIE, DOCUMENTO, "
            "DESCRICAO_ERRO) VALUES (1, TO_DATE('15/03/2024', 'DD/MM/YYYY'), 'NF-1', 'NFE', '123', "
            "'Conta ausente')");
        conn().execute(
            "INSERT INTO QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
            "ESPECIE, DOCUMENTO, "
            "DESCRICAO_ERRO) VALUES (12, NULL, 'NF-2', 'CTE', '9', 'Centro de custo & rateio')");
        consulta.setDatabaseName(U_QUARN::kDataBase);
        consulta.sql().setText(
            "SELECT CODIGO_EMPRESA, DATA, CHAVE, DOCUMENTO, DESCRICAO_ERRO FROM "
            "QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO");
        form = &ui::createForm<ui::Form>(app, "F_Teste");
        grade = ui::add<ui::Grid>(*form, "cxGrid1").parent(*form);
        view = ui::add<ui::GridTableView>(*form, "cxGrid1DBTableView1");
        // The view reaches the rows through fonte, which the member initialiser below has already
        // tied to consulta.
        view->setDataSource(&fonte);
        ui::GridLevel& nivel = ui::add<ui::GridLevel>(*form, "cxGrid1Level1");
        nivel.setGridView(view);
        grade->addLevel(nivel);
        view->createColumn("colEmpresa", "CODIGO_EMPRESA").setCaption("Empresa");
        view->createColumn("colData", "DATA").setCaption("Data");
        ui::GridColumn& chave = view->createColumn("colChave", "CHAVE");
        chave.setCaption("Chave");
        // Hidden but still bound, and placed between visible columns, so an export that skipped it
        // wrongly would shift the letters after it.
        chave.setVisible(false);
        view->createColumn("colDocumento", "DOCUMENTO").setCaption("Documento");
        view->createColumn("colDescricao", "DESCRICAO_ERRO").setCaption("Descrição");
        // Opened last, once the view and its columns are in place to show the rows.
        consulta.open();
    }
    // The user exports the grid and names `arquivo` in the save dialog.
    void exporta(const std::filesystem::path& arquivo) {
        // Both answers are queued before the call because the export asks for them while it runs.
        // Use this only where the export is expected to succeed.
        user.expectSave(arquivo.string())
            .expectMessage(ui::MessageKind::Information, "Exportação do grid concluída.");
        U_QUARN::ExportaGridExcel(*grade);
    }

    // Has to be declared before fonte, which takes its address; it is then also destroyed after
    // fonte.
    data::Query consulta;
    data::DataSource fonte{&consulta};
    ui::Form* form = nullptr;
    ui::Grid* grade = nullptr;
    ui::GridTableView* view = nullptr;
};

TEST_F(GridExportTest, WritesCaptionsAndTypedCellsInDisplayOrder) {
    // Sorted by company, descending: the sheet follows what the grid shows, not the query.
    view->column(0).setSortOrder(ui::SortOrder::Descending);
    const auto arquivo = db.folder() / "grade.xlsx";
    exporta(arquivo);

    const auto celulas = leCelulas(arquivo);
    // Row 1 holds the captions. Descending order puts company 12 in row 2 and company 1 in row 3,
    // the reverse of their insertion. With CHAVE hidden, Documento moves up to column C. B3 is
    // 15/03/2024 as a spreadsheet day number: 45292 for 1 January 2024 plus 74 days gives 45366.
    struct Caso {
        const char* celula;
        bool texto;
        std::string valor;
    } casos[] = {
        // clang-format off
        {"A1", true, "Empresa"},   {"B1", true, "Data"},       {"C1", true, "Documento"},
        {"D1", true, "Descrição"}, {"A2", false, "12"},        {"C2", true, "9"},
        {"D2", true, "Centro de custo &amp; rateio"},          {"A3", false, "1"},
        {"B3", false, "45366"},    {"C3", true, "123"},        {"D3", true, "Conta ausente"},
        // clang-format on
    };
    for (const Caso& c : casos) {
        // Checked first because at() below would throw for a missing cell instead of naming it.
        ASSERT_EQ(celulas.count(c.celula), 1u) << c.celula;
        EXPECT_EQ(celulas.at(c.celula).texto, c.texto) << c.celula;
        EXPECT_EQ(celulas.at(c.celula).valor, c.valor) << c.celula;
    }
    EXPECT_TRUE(celulas.at("B3").estilo) << "a date carries a date format";
    EXPECT_EQ(celulas.count("B2"), 0u) << "a null date leaves its cell empty";
    EXPECT_EQ(celulas.count("E1"), 0u) << "the hidden column is not exported";
    // Four captions, three cells for company 12, whose date is null, and four for company 1 make
    // 11; any stray cell breaks the sum.
    EXPECT_EQ(celulas.size(), 11u);
}

TEST_F(GridExportTest, BothSpreadsheetExtensionsWriteAWorkbookAnyOtherIsRefused) {
    // The extension is matched without regard to case, and the .xls names also produce a zipped
    // XML workbook, since leCelulas() reads them all the same way.
    for (const char* nome : {"a.xlsx", "b.XLS", "c.Xlsx", "d.xls"}) {
        const auto arquivo = db.folder() / nome;
        exporta(arquivo);
        EXPECT_EQ(leCelulas(arquivo).at("A1").valor, "Empresa") << nome;
    }
    for (const char* nome : {"e.Null", "f.csv", "semextensao"}) {
        const auto arquivo = db.folder() / nome;
        // Only the save dialog is answered: the refusal comes as an exception, with no completion
        // message.
        user.expectSave(arquivo.string());
        try {
            U_QUARN::ExportaGridExcel(*grade);
            ADD_FAILURE() << nome << " was accepted";
        } catch (const U_QUARN::Erro& e) {
            EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!") << nome;
        }
        // The name is refused before anything is written, so no empty or partial file remains.
        EXPECT_FALSE(std::filesystem::exists(arquivo)) << nome;
    }
}

TEST_F(GridExportTest, CancelledOrRefusedNameExportsNothing) {
    // No file name stands for a cancelled dialog; the export then returns quietly, without a
    // message or an exception.
    user.expectSave(std::nullopt);
    U_QUARN::ExportaGridExcel(*grade);
    const auto existente = db.folder() / "existente.xlsx";
    // The temporary stream closes at the end of this statement, so the six bytes of "antigo" are
    // on disk before the export looks for the file.
    std::ofstream(existente) << "antigo";
    user.expectSave(existente.string())
        .expectMessage(ui::MessageKind::Confirmation, "Arquivo já existe. Deseja substituí-lo?",
                       ui::ModalResult::No);
    U_QUARN::ExportaGridExcel(*grade);
    EXPECT_EQ(std::filesystem::file_size(existente), 6u) << "the old file stays as it was";
}

}  // namespace
