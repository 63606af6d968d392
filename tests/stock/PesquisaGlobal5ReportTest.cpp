// The multi-select search dialog driven as a user: marks, the results of both modes, cancel,
// each operator, the active filter and a failing query.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stock/C_PesquisaGlobal5Report.h"
#include "tests/framework/dialogs/DialogTest.h"

namespace {

using C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report;
using Lista = std::optional<std::vector<std::string>>;
using ui::Key;

// Four warehouses, the third inactive; SEL first and the flag last, as the stock query asks.
const char* const kAlmoxarifados =
    "SELECT 0 SEL, CODIGO, NOME, ATIVO FROM ("
    " SELECT 10 CODIGO, 'CAMARA FRIA' NOME, 1 ATIVO FROM dual UNION ALL"
    " SELECT 20, 'EXPEDICAO', 1 FROM dual UNION ALL"
    " SELECT 30, 'Câmara antiga', 0 FROM dual UNION ALL"
    " SELECT 40, 'DEPOSITO', 1 FROM dual)";
// Has neither a SEL nor an ATIVO column. That suits single selection without the active filter,
// and it also provokes the error when it is used with multi-selection.
const char* const kSemAtivo =
    "SELECT CODIGO, NOME FROM (SELECT 1 CODIGO, 'UM' NOME FROM dual UNION ALL SELECT 2, 'DOIS' "
    "FROM dual)";

// Drives one dialog object through its whole life. A test fills parametrosPesquisa, registers with
// expectModal what the user will do, and then calls Open, which runs that script while the dialog
// is showing and returns the result. The script must be registered first, because Open does not
// return until the dialog has closed.
class PesquisaReportTest : public dialogs_test::DialogTest {
  protected:
    void SetUp() override {
        dlg = &ui::createForm<TF_PesquisaGlobal5Report>(app, "F_PesquisaGlobal5Report");
    }

    // Needed before each multi-selection call of Open, not once per test, because Open resets the
    // parameters when it ends.
    void multipla(const char* sql = kAlmoxarifados) {
        dlg->parametrosPesquisa.Sql = sql;
        dlg->parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    // Reads the codes from the grid rather than the dataset, so it returns what the user sees, in
    // the order shown. The SQL in use must have a CODIGO column, since the column found is used
    // without a check.
    std::vector<std::string> codigos(TF_PesquisaGlobal5Report& f) {
        std::vector<std::string> out;
        ui::GridTableView& v = *f.cxGrid1DBTableView1;
        ui::GridColumn* c = v.columnByFieldName("CODIGO");
        for (int i = 0; i < v.rowCount(); ++i) out.push_back(v.displayText(i, *c));
        return out;
    }
    // Returns the mark of each visible row as its displayed text, "1" for marked and "0" for
    // unmarked, in the same row order as codigos.
    std::vector<std::string> marcas(TF_PesquisaGlobal5Report& f) {
        std::vector<std::string> out;
        ui::GridTableView& v = *f.cxGrid1DBTableView1;
        for (int i = 0; i < v.rowCount(); ++i)
            out.push_back(v.displayText(i, *f.grdColunSelecionado));
        return out;
    }

    // The same form serves all calls of Open within a test, so what the user left in it, such as
    // the search word, is still there at the next call.
    TF_PesquisaGlobal5Report* dlg = nullptr;
};

// Follows the marks from the buttons and from direct edits through to the result of the OK button,
// and then checks what the dialog leaves behind once it has closed.
TEST_F(PesquisaReportTest, MarksAreCachedAndOkReturnsTheMarkedRows) {
    multipla();
    user.expectModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            EXPECT_EQ(f.caption(), "Pesquisa ");
            EXPECT_TRUE(f.pnlMultiplasSelecao->isVisible());
            EXPECT_TRUE(f.pnlAtivo->isVisible()) << "the SQL names ATIVO";
            EXPECT_EQ(f.ComboBox1->items(), (std::vector<std::string>{"CODIGO", "NOME"}));
            EXPECT_EQ(f.ComboBox1->text(), "NOME");
            EXPECT_EQ(f.ComboBox2->text(), "Contendo");
            EXPECT_TRUE(f.Word_Search->isFocused());
            EXPECT_EQ(codigos(f), (std::vector<std::string>{"10", "20", "40"}))
                << "only the active ones at first";
            EXPECT_EQ(f.grdColunSelecionado->fieldName(), "SEL");
            EXPECT_EQ(f.grdColunSelecionado->caption(), "");
            EXPECT_TRUE(f.cxGrid1DBTableView1->columnAutoWidth())
                << "SEL, CODIGO, NOME: three entries";
            user.click(*f.b_SelecionarTodos);
            EXPECT_EQ(marcas(f), (std::vector<std::string>{"1", "1", "1"}));
            // Moves to the second row, code 20, before the buttons are used. They have to change
            // every row, and the check further down shows that they return to this row; from the
            // first row a lost position could go unnoticed.
            f.Query().first();
            f.Query().next();
            user.click(*f.b_InverterSelecao);
            EXPECT_EQ(marcas(f), (std::vector<std::string>{"0", "0", "0"}));
            // The second inversion marks all rows again, so that the button for clearing the marks
            // has something to clear.
            user.click(*f.b_InverterSelecao);
            user.click(*f.b_DesmarcarTodos);
            EXPECT_EQ(f.Query().fieldByName("CODIGO").asString(), "20")
                << "the current row comes back";
            // Marks row 20 through the dataset, as ticking the cell would, and then the last row,
            // 40. Row 10 stays unmarked, so the result {20, 40} shows that marks are collected row
            // by row and not just taken from the current row.
            f.Query().edit();
            f.Query().fieldByName("SEL").setAsInteger(1);
            f.Query().post();
            f.Query().last();
            f.Query().edit();
            f.Query().fieldByName("SEL").setAsInteger(1);
            f.Query().post();
            user.click(*f.B_OK);
        });
    EXPECT_EQ(dlg->Open(), (Lista{{"20", "40"}}));
    EXPECT_FALSE(dlg->Query().isActive());
    EXPECT_FALSE(dlg->parametrosPesquisa.utilizaMultiplasSelecao) << "the parameters are reset";
    // The marks come back solely through the return value. The dialog writes nothing to the
    // IN-clause memo, so filling it is left to the caller.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN"), "0");
}

// Calls the same dialog several times in a row. The order matters, because the word typed in one
// call is still in the field in the next.
TEST_F(PesquisaReportTest, ResultsOfBothModes) {
    // Several rows, none marked: an empty list, not none.
    multipla();
    user.expectModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) { user.click(*f.B_OK); });
    // An optional that holds an empty list differs from nullopt: the user accepted without marking
    // a row, whereas nullopt is what a cancelled dialog returns.
    EXPECT_EQ(dlg->Open(), Lista{std::vector<std::string>{}});

    // Enter in the word field: two rows keep the focus there, none moves it to the grid; one row
    // left by a search the user starts closes the dialog with that row, unmarked.
    multipla();
    user.expectModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report",
                                               [&](TF_PesquisaGlobal5Report& f) {
                                                   // The line break at the end stands for Enter. "A" is
                                                   // contained in CAMARA FRIA and EXPEDICAO, hence two
                                                   // rows; "XYZ" finds none. "expedi" leaves EXPEDICAO
                                                   // alone, and the dialog closes without a click on
                                                   // OK, which is why the script ends there.
                                                   user.type(*f.Word_Search, "A\n");
                                                   EXPECT_TRUE(f.Word_Search->isFocused());
                                                   user.type(*f.Word_Search, "XYZ\n");
                                                   EXPECT_TRUE(f.cxGrid1->isFocused());
                                                   user.type(*f.Word_Search, "expedi\n");
                                               });
    EXPECT_EQ(dlg->Open(), (Lista{{"20"}}));

    // The word is kept from the last call, so the opening search shows the one row and stays open;
    // a double click marks the current row and accepts with every marked row.
    multipla();
    user.expectModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            EXPECT_EQ(codigos(f), (std::vector<std::string>{"20"}));
            // Clears the word kept from the previous call and searches again with F3. The three
            // active rows are needed so that one can be marked by hand and another accepted by
            // double click.
            f.Word_Search->setText("");
            user.press(Key::F3);
            f.Query().first();
            f.Query().edit();
            f.Query().fieldByName("SEL").setAsInteger(1);
            f.Query().post();
            user.act(f.cxGrid1, [&] {
                // Row 2 counts from zero and is code 40. Code 10 was marked through the dataset
                // before, so the result holds both.
                f.cxGrid1DBTableView1->cellDblClick(2, f.cxGrid1DBTableView1->column(2));
            });
        });
    EXPECT_EQ(dlg->Open(), (Lista{{"10", "40"}}));

    // Single mode: the current row's value of ResultField; a double click accepts it.
    dlg->parametrosPesquisa.Sql = kSemAtivo;
    // Counts the columns of the SQL from 1, so 2 is NOME and the result is "DOIS" instead of the
    // code 2.
    dlg->parametrosPesquisa.ResultField = 2;
    user.expectModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            EXPECT_FALSE(f.pnlMultiplasSelecao->isVisible());
            EXPECT_FALSE(f.grdColunSelecionado->isVisible());
            EXPECT_FALSE(f.pnlAtivo->isVisible());
            // The grid still holds the mark column in single mode, merely hidden. The first field
            // of the SQL therefore sits at index 1 and not at 0.
            EXPECT_EQ(f.cxGrid1DBTableView1->column(1).fieldName(), "CODIGO");
            EXPECT_FALSE(f.cxGrid1DBTableView1->column(3).isVisible());
            user.act(f.cxGrid1, [&] {
                f.cxGrid1DBTableView1->cellDblClick(1, f.cxGrid1DBTableView1->column(1));
            });
        });
    EXPECT_EQ(dlg->Open(), (Lista{{"DOIS"}}));
}

// Goes through both ways of leaving without accepting. All rows are marked first, so the result
// would not be empty by chance if the dialog took the marks along.
TEST_F(PesquisaReportTest, CancelAndEscReturnNoneAndResetTheParameters) {
    for (bool esc : {false, true}) {
        multipla();
        // Set to something other than its default of 1, since otherwise the check after Open could
        // not tell a reset from a value that was never touched.
        dlg->parametrosPesquisa.ResultField = 2;
        user.expectModal<TF_PesquisaGlobal5Report>("F_PesquisaGlobal5Report",
                                                   [&](TF_PesquisaGlobal5Report& f) {
                                                       user.click(*f.b_SelecionarTodos);
                                                       if (esc)
                                                           user.press(Key::Escape);
                                                       else
                                                           user.click(*f.B_Cancela);
                                                   });
        EXPECT_EQ(dlg->Open(), std::nullopt);
        EXPECT_EQ(dlg->parametrosPesquisa.ResultField, 1);
        EXPECT_TRUE(dlg->parametrosPesquisa.Sql.empty());
    }
}

// Tests the search condition in two steps: first the text and the bound value that Predicado
// builds, then the rows found through the dialog.
TEST_F(PesquisaReportTest, EachOperatorBindsTheTrimmedWord) {
    struct Caso {
        const char* operador;
        const char* texto;
        const char* valor;
    } casos[] = {
        // clang-format off
      {"Contendo", "LIKE :VALOR_PESQUISA", "%ab%"}, {"Iniciado", "LIKE :VALOR_PESQUISA", "ab%"},
      {"Finalizado", "LIKE :VALOR_PESQUISA", "%ab"}, {"=", "= :VALOR_PESQUISA", "ab"},
      {"<", "< :VALOR_PESQUISA", "ab"},              {"<=", "<= :VALOR_PESQUISA", "ab"},
      {">", "> :VALOR_PESQUISA", "ab"},              {">=", ">= :VALOR_PESQUISA", "ab"},
      {"<>", "<> :VALOR_PESQUISA", "ab"},
        // clang-format on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operador);
        // The spaces around the word are dropped before the wildcards are added, so "Contendo"
        // binds "%ab%" and not "%  ab %". The comparison operators bind the bare word.
        const auto p = TF_PesquisaGlobal5Report::Predicado(c.operador, "  ab ");
        EXPECT_EQ(p.texto, c.texto);
        EXPECT_EQ(p.valor, c.valor);
    }

    // Through the dialog: the operator narrows the rows; an empty word with "=" keeps none, with
    // "Contendo" every row; every letter changes case, accented ones included; a hostile word is
    // only a value.
    struct Busca {
        const char* operador;
        // The name of the radio button, by which the script looks it up in the form. It decides
        // whether the word is compared as typed, in upper case or in lower case.
        const char* radio;
        const char* palavra;
        std::vector<std::string> encontrados;
    } buscas[] = {
        // clang-format off
      {"=", "RadioIdentico", "", {}},
      {"Contendo", "RadioIdentico", "", {"10", "20", "40"}},
      {"Iniciado", "RadioMaiuscula", "camara", {"10"}},
      {"Iniciado", "RadioMaiuscula", "câmara", {}},
      {"Finalizado", "RadioMinuscula", "O", {"20", "40"}},
      {"<>", "RadioIdentico", "DEPOSITO", {"10", "20"}},
      {"Contendo", "RadioIdentico", "x' OR '1'='1", {}},
        // clang-format on
    };
    // Changing case leaves accents alone: "camara" in upper case finds CAMARA FRIA, while "câmara"
    // does not. The warehouse whose name does have the accent is inactive and so filtered out. In
    // lower case, "O" finds the names ending in a capital O.
    for (const Busca& b : buscas) {
        SCOPED_TRACE(std::string(b.operador) + " " + b.palavra);
        multipla();
        // Filled inside the script, because the rows have to be read while the dialog is open;
        // Open closes the query before it returns.
        std::vector<std::string> vistos;
        user.expectModal<TF_PesquisaGlobal5Report>(
            "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
                user.choose(*f.ComboBox2, b.operador);
                user.click(f.get<ui::RadioButton>(b.radio));
                f.Word_Search->setText(b.palavra);
                user.press(Key::F3);
                vistos = codigos(f);
                // An empty result alone would not prove much, as a word left in lower case would
                // find nothing either. The bound value shows that the accented letter was turned
                // into a capital as well.
                if (std::string(b.palavra) == "câmara") {
                    EXPECT_EQ(f.Query().paramByName("VALOR_PESQUISA").asString(), "CÂMARA%");
                }
                user.press(Key::Escape);
            });
        dlg->Open();
        EXPECT_EQ(vistos, b.encontrados);
    }
}

// Clicks the two check boxes through their combinations. A click searches at once, so the scripts
// read the rows straight after it without pressing F3.
TEST_F(PesquisaReportTest, ActiveFilterFollowsTheCheckBoxes) {
    // Both ticked: every row, the inactive one in red; only "Inativos": the one row, which the
    // user's search accepts at once.
    multipla();
    user.expectModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            // The flag column is hidden but still tied to its field, and the rows take their
            // colour from the flag: row 2, code 30, is inactive and red, and row 3 is active and
            // black.
            EXPECT_FALSE(f.grdAtivo->isVisible());
            EXPECT_EQ(f.grdAtivo->fieldName(), "ATIVO");
            user.click(*f.chkInativos);
            EXPECT_EQ(codigos(f), (std::vector<std::string>{"10", "20", "30", "40"}));
            EXPECT_EQ(
                f.cxGrid1DBTableView1->contentStyle(2, f.cxGrid1DBTableView1->column(1)).fontColor,
                ui::colors::Red);
            EXPECT_EQ(
                f.cxGrid1DBTableView1->contentStyle(3, f.cxGrid1DBTableView1->column(1)).fontColor,
                ui::colors::Black);
            // Unticks "Ativos" and leaves just "Inativos". One row remains, so the dialog closes
            // by itself with code 30 and the script needs no click on OK.
            user.click(*f.chkAtivos);
        });
    EXPECT_EQ(dlg->Open(), (Lista{{"30"}}));

    // Neither: the message and no search. Every showing ticks "Ativos" again.
    multipla();
    user.expectModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            // The previous call ended with the boxes the other way round, so these checks show
            // that the ticks are set anew at each showing, unlike the search word, which is kept.
            EXPECT_TRUE(f.chkAtivos->isChecked());
            EXPECT_FALSE(f.chkInativos->isChecked());
            // The message has to be announced before the click that brings it up. The rows checked
            // afterwards are those of the last search, since the refused click does not empty the
            // grid.
            user.expectMessage(ui::MessageKind::Information,
                               "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
            user.click(*f.chkAtivos);
            EXPECT_EQ(codigos(f), (std::vector<std::string>{"10", "20", "40"}));
            user.press(Key::Escape);
        });
    EXPECT_EQ(dlg->Open(), std::nullopt);

    // Without a flag column every unselected row is black.
    dlg->parametrosPesquisa.Sql = kSemAtivo;
    user.expectModal<TF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            // Makes row 0 the current one, so that row 1 is certain to be unselected when its font
            // colour is checked. For the selected row the background colour is checked instead.
            f.Query().first();
            EXPECT_EQ(
                f.cxGrid1DBTableView1->contentStyle(1, f.cxGrid1DBTableView1->column(1)).fontColor,
                ui::colors::Black);
            EXPECT_EQ(
                f.cxGrid1DBTableView1->contentStyle(0, f.cxGrid1DBTableView1->column(1)).color,
                0x6A240Au);
            user.press(Key::Escape);
        });
    dlg->Open();
}

// Covers errors that arise while the dialog is opening. No script is registered for the form, just
// the error message, and Open must return nullopt instead of letting an exception out.
TEST_F(PesquisaReportTest, AFailureReturnsNoneThroughTheErrorHandler) {
    multipla("SELECT 0 SEL, CODIGO FROM TABELA_QUE_NAO_EXISTE");
    user.expectMessage(ui::MessageKind::Error, "TABELA_QUE_NAO_EXISTE", ui::ModalResult::OK,
                       ui::testing::Match::Contains);
    EXPECT_EQ(dlg->Open(), std::nullopt);
    // The parameters are reset after a failure too, so a broken SQL text does not carry over into
    // the next call. For the same reason multipla is called again below.
    EXPECT_TRUE(dlg->parametrosPesquisa.Sql.empty());

    // Multi-selection without a SEL column fails the same way.
    multipla(kSemAtivo);
    user.expectMessage(ui::MessageKind::Error, "SEL", ui::ModalResult::OK,
                       ui::testing::Match::Contains);
    EXPECT_EQ(dlg->Open(), std::nullopt);
}

}  // namespace
