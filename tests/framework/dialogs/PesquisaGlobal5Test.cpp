// The search dialog as the order screens use it, against the stand-in database: a caller's SQL,
// the word search with each operator and case option, the sort by a title click, and the value
// of the chosen row (or null).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/C_PesquisaGlobal2.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "framework/dialogs/C_PesquisaGlobalXE.h"
#include "framework/dialogs/MarcadoresSQL.h"
#include "tests/framework/dialogs/DialogTest.h"

namespace {

using C_PesquisaGlobal5::pgSingle;
using C_PesquisaGlobal5::pgWordSearch;
using C_PesquisaGlobal5::TF_PesquisaGlobal5;
using ui::Key;
using ui::ModalResult;

// The column order matters to the tests: the numbers passed to `Open` count CODIGO as 1, NOME as 2
// and USERNAME as 3. `codigos` relies on CODIGO being first.
const char* const kFuncionarios =
    "SELECT CODIGO_FUNCIONARIO AS CODIGO, NOME, USERNAME FROM QUARN_RH.FUNCIONARIO";

// Seeds six employees and creates one dialog. A test registers what the user does, then calls
// `Open`, which shows the dialog and returns the value of the chosen row, so checks on the screen
// go in the script and checks on the result come after it.
class PesquisaTest : public dialogs_test::DialogTest {
  protected:
    void SetUp() override {
        // The names differ in case, share the word SILVA, and include an apostrophe and a percent
        // sign, so that each operator and case option finds a different set.
        const char* rows[][2] = {{"1", "ANA SILVA"}, {"2", "MARIA SILVA"}, {"3", "O''NEIL"},
                                 {"4", "ana lima"},  {"5", "BRUNO"},       {"6", "50% OFF"}};
        for (auto& r : rows) {
            exec(std::string("INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, "
                             "NOME) VALUES (") +
                 r[0] + ", 'U" + r[0] + "', '" + r[1] + "')");
        }
        dlg = &ui::createForm<TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
    }

    // The CODIGO column of the rows the grid shows, in order.
    std::vector<std::string> codigos() {
        std::vector<std::string> out;
        // Takes the first cell of each row as the grid shows it, so it gives codes only for a
        // query whose first visible column is CODIGO.
        for (const auto& row : dlg->DBGrid1->rowTexts()) out.push_back(row.at(0));
        return out;
    }

    // Counts the lines that contain the text, not its occurrences, so a text found twice in one
    // line counts once.
    int linhasCom(std::string_view marcador) {
        const auto& l = dlg->Query().sql().lines();
        return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& s) {
            return s.find(marcador) != std::string::npos;
        }));
    }

    TF_PesquisaGlobal5* dlg = nullptr;
};

// Each row: the column and operator chosen, the case option, the word typed, and the codes
// found. One code closes the dialog with it; more stay in the grid.
struct Busca {
    const char* id;
    const char* coluna;
    const char* operador;
    const char* caixa;  // "RadioMaiuscula", "RadioMinuscula", "RadioIdentico"
    const char* palavra;
    std::vector<std::string> encontrados;
};

TEST_F(PesquisaTest, EachOperatorAndCaseOptionNarrowsTheRows) {
    // "ana" with the upper-case option finds ANA SILVA and ana lima, because both the column and
    // the word are converted. A percent sign typed by the user stays a wildcard, so Iniciado with
    // "%SILVA" also finds names that merely contain it. Blanks around the word are dropped. The
    // word is bound as a value, so quotes in it are only text to look for.
    const std::vector<Busca> casos = {
        // clang-format off
      {"iniciado-maiusculas", "NOME", "Iniciado", "RadioMaiuscula", "ana", {"1", "4"}},
      {"finalizado-identico", "NOME", "Finalizado", "RadioIdentico", "SILVA", {"1", "2"}},
      {"contendo-minusculas", "NOME", "Contendo", "RadioMinuscula", "SIL", {"1", "2"}},
      {"contendo-apostrofo", "NOME", "Contendo", "RadioIdentico", "O'NEIL", {"3"}},
      {"contendo-percent-keeps-like", "NOME", "Iniciado", "RadioIdentico", "%SILVA", {"1", "2"}},
      {"contendo-trimmed", "NOME", "Contendo", "RadioIdentico", "  BRUNO  ", {"5"}},
      {"igual", "CODIGO", "=", "RadioIdentico", "5", {"5"}},
      {"menor", "CODIGO", "<", "RadioIdentico", "3", {"1", "2"}},
      {"menor-igual", "CODIGO", "<=", "RadioIdentico", "3", {"1", "2", "3"}},
      {"maior", "CODIGO", ">", "RadioIdentico", "4", {"5", "6"}},
      {"maior-igual", "CODIGO", ">=", "RadioIdentico", "4", {"4", "5", "6"}},
      {"diferente", "CODIGO", "<>", "RadioIdentico", "1", {"2", "3", "4", "5", "6"}},
      {"nada", "NOME", "=", "RadioIdentico", "NINGUEM", {}},
      {"injecao-nao-encontra", "NOME", "Contendo", "RadioIdentico", "x' OR '1'='1", {}},
        // clang-format on
    };
    for (const Busca& c : casos) {
        SCOPED_TRACE(c.id);
        std::vector<std::string> vistos;
        user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
            user.choose(*f.ComboBox1, c.coluna);
            user.choose(*f.ComboBox2, c.operador);
            user.click(f.get<ui::RadioButton>(c.caixa));
            user.type(*f.Word_Search, std::string(c.palavra) + "\n");
            // The search has already closed the dialog with its single row, so the script must not
            // press Escape or read the grid.
            if (c.encontrados.size() == 1) return;  // chosen and closed by the search itself
            vistos = codigos();
            if (c.encontrados.empty()) {
                // With nothing found the focus goes to the grid; with several rows it stays in the
                // word, ready for another search.
                EXPECT_TRUE(f.DBGrid1->isFocused());
            } else {
                EXPECT_TRUE(f.Word_Search->isFocused());
                EXPECT_EQ(f.Query().recNo(), 1);
            }
            user.press(Key::Escape);
        });
        // The last argument sorts the rows by CODIGO, which is why the expected codes are in
        // ascending order.
        data::Variant r = dlg->Open(kFuncionarios, 1, 2, 3, pgWordSearch, "CODIGO");
        if (c.encontrados.size() == 1) {
            EXPECT_EQ(r.toText(), c.encontrados[0]);
        } else {
            EXPECT_TRUE(r.isNull());
            EXPECT_EQ(vistos, c.encontrados);
        }
        // The query is closed after a choice as well as after a cancel.
        EXPECT_FALSE(dlg->Query().isActive());
    }
    // The hostile word changed nothing either.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN_RH.FUNCIONARIO"), "6");
}

TEST_F(PesquisaTest, UpperCaseOptionConvertsOnlyPlainLetters) {
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        // No case option is clicked, so this also shows that the upper-case one is the starting
        // choice.
        user.type(*f.Word_Search, "ação\n");
        // Only a to z are raised: "ação" becomes "AçãO", with ç and ã as typed. The percent signs
        // come from the Contendo operator.
        EXPECT_EQ(f.Query().paramByName("PESQUISA_PALAVRA").asString(), "%AçãO%");
        EXPECT_NE(f.Query().sql().text().find("WHERE Upper(\"NOME\") LIKE :PESQUISA_PALAVRA"),
                  std::string::npos);
        user.press(Key::Escape);
    });
    dlg->Open(kFuncionarios, 1, 2, 3, pgWordSearch);
}

TEST_F(PesquisaTest, OpenPreparesTheSearchAndTheDialogKeepsTheWordBetweenCalls) {
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.caption(), "Pesquisa ");
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_TRUE(f.Word_Search->isFocused());
        EXPECT_FALSE(f.B_Pesquisa->isEnabled());  // nothing typed yet
        EXPECT_EQ(f.B_Pesquisa->name(), "B_Localiza");
        EXPECT_EQ(f.ComboBox1->items(), (std::vector<std::string>{"CODIGO", "NOME", "USERNAME"}));
        EXPECT_EQ(f.ComboBox1->text(), "NOME");
        EXPECT_EQ(f.ComboBox2->text(), "Contendo");
        // Sorted by NOME, with digits before capitals and capitals before small letters: "50% OFF"
        // comes first and "ana lima" last.
        EXPECT_EQ(codigos(), (std::vector<std::string>{"6", "1", "5", "2", "3", "4"}));
        user.type(*f.Word_Search, "SILVA");
        EXPECT_TRUE(f.B_Pesquisa->isEnabled());
        user.click(*f.RadioIdentico);
        // F3 runs the search as Enter does in the word field.
        user.press(Key::F3);
        EXPECT_EQ(codigos(), (std::vector<std::string>{"1", "2"}));
        user.press(Key::Escape);
    });
    // The first 2 asks for the value of NOME, the second selects NOME in the column list, and 3
    // selects Contendo. The blanks around the sort field are ignored.
    EXPECT_TRUE(dlg->Open(kFuncionarios, 2, 2, 3, pgWordSearch, " NOME ").isNull());

    // Second call: the word and the case option are kept and selected; the operator is the
    // caller's again.
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.Word_Search->text(), "SILVA");
        // All five letters are selected, so typing replaces the old word.
        EXPECT_EQ(f.Word_Search->selLength(), 5);
        EXPECT_TRUE(f.RadioIdentico->isChecked());
        // The operator number is 1 in this call, where the 3 of the first call gave Contendo.
        EXPECT_EQ(f.ComboBox2->text(), "Iniciado");
        EXPECT_EQ(f.ComboBox1->text(), "CODIGO");
        user.press(Key::Escape);
    });
    dlg->Open(kFuncionarios, 1, 1, 1, pgWordSearch);
}

TEST_F(PesquisaTest, TwoSearchesLeaveOneMarkerAndOneConditionAndKeepTheSort) {
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        user.click(*f.RadioMaiuscula);
        // "A" matches three names, so the dialog stays open for the title click.
        user.type(*f.Word_Search, "A\n");
        user.act(f.DBGrid1, [&] { f.DBGrid1->titleClick(f.DBGrid1->findColumn("NOME")->index()); });
        EXPECT_EQ(codigos(),
                  (std::vector<std::string>{"1", "2", "4"}));  // ANA SILVA, MARIA SILVA, ana lima
        // Leaving the word field first matters, because its text is selected on the way back;
        // otherwise SILVA could be added to the "A" already there.
        user.focus(*f.DBGrid1);
        user.type(*f.Word_Search, "SILVA\n");  // focusing the field selects the previous word
        EXPECT_EQ(codigos(), (std::vector<std::string>{"1", "2"}));
        // Checked after two searches and a sort: each of them must replace its own part instead of
        // adding another.
        EXPECT_EQ(linhasCom(MarcadoresSQL::ClausulaWhere), 1);
        EXPECT_EQ(linhasCom("WHERE Upper"), 1);
        EXPECT_EQ(linhasCom(MarcadoresSQL::ClausulaOrderBy), 1);
        // Lines before the marker are the caller's query, untouched.
        EXPECT_EQ(f.Query().sql().line(0), "SELECT * FROM (");
        EXPECT_EQ(f.Query().sql().line(1), kFuncionarios);
        EXPECT_EQ(f.Query().sql().lines().back(), "ORDER BY \"NOME\"");
        // Enter in the grid chooses the current row.
        f.Query().last();
        user.focus(*f.DBGrid1);
        user.press(Key::Enter);
    });
    // In NOME order the last of the two rows is MARIA SILVA, and the 2 after the SQL returns that
    // column instead of the code.
    EXPECT_EQ(dlg->Open(kFuncionarios, 2, 2, 3, pgWordSearch).toText(), "MARIA SILVA");
}

TEST_F(PesquisaTest, CancelReturnsNullEvenWithARowSelected) {
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        // Moves to a real row first, so the null result comes from the cancel and not from a
        // missing row.
        f.Query().locate("CODIGO", data::Variant(3));
        user.press(Key::Escape);
    });
    EXPECT_TRUE(dlg->Open(kFuncionarios, 1, 2, 3, pgWordSearch).isNull());

    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        f.Query().locate("CODIGO", data::Variant(3));
        user.click(*f.B_Cancela);
    });
    EXPECT_TRUE(dlg->Open(kFuncionarios, 1, 2, 3, pgWordSearch).isNull());
}

TEST_F(PesquisaTest, SinglePickStyleHasNoSearchAndChoosesByGrid) {
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_FALSE(f.B_Pesquisa->isVisible());
        EXPECT_TRUE(f.DBGrid1->isFocused());
        const std::string sql = f.Query().sql().text();
        user.press(Key::F3);  // does nothing
        EXPECT_EQ(f.Query().sql().text(), sql);
        // Chooses a row other than the first, so the result shows that the double click takes the
        // current one.
        f.Query().locate("CODIGO", data::Variant(5));
        user.dblClick(*f.DBGrid1);
    });
    EXPECT_EQ(dlg->Open(kFuncionarios, 2, 1, 1, pgSingle).toText(), "BRUNO");
}

TEST_F(PesquisaTest, EmptyResultGivesNullOnOk) {
    // The user confirms with OK here, so the null is due to the empty result and not to a cancel.
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5",
                                         [&](TF_PesquisaGlobal5& f) { user.click(*f.B_OK); });
    EXPECT_TRUE(dlg->Open(std::string(kFuncionarios) + " WHERE 1 = 0", 1, 1, 1, pgSingle).isNull());
}

TEST_F(PesquisaTest, RowIdIsNeitherShownNorOfferedAndDoesNotShiftThePreselection) {
    user.expectModal<TF_PesquisaGlobal5>("F_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.ComboBox1->items(), (std::vector<std::string>{"NOME", "CODIGO"}));
        // The call asks for column 2. ROWID is left out of the count, so that is CODIGO; counting
        // it would have selected NOME.
        EXPECT_EQ(f.ComboBox1->text(), "CODIGO");
        const ui::DBGridColumn* rowid = f.DBGrid1->findColumn("ROWID");
        // Both ways of keeping the column out of sight are accepted: no grid column at all, or a
        // hidden one.
        EXPECT_TRUE(rowid == nullptr || !rowid->isVisible());
        EXPECT_EQ(f.DBGrid1->rowTexts().at(0).size(), 2u);
        user.press(Key::Escape);
    });
    dlg->Open(
        "SELECT USERNAME AS \"ROWID\", NOME, CODIGO_FUNCIONARIO AS CODIGO FROM "
        "QUARN_RH.FUNCIONARIO",
        1, 2, 4, pgWordSearch);
}

TEST_F(PesquisaTest, InvalidCallerSqlFailsBeforeTheDialogShows) {
    // No dialog is scripted because the error has to leave `Open` before anything is shown. The
    // query is left closed and the form hidden, so the failure leaves nothing half open.
    EXPECT_ANY_THROW(
        dlg->Open("SELECT NADA FROM QUARN_RH.TABELA_QUE_NAO_EXISTE", 1, 1, 1, pgWordSearch));
    EXPECT_FALSE(dlg->Query().isActive());
    EXPECT_EQ(dlg->state(), ui::FormState::Hidden);
}

}  // namespace

namespace {

using C_PesquisaGlobal2::TF_PesquisaGlobal2;
using C_PesquisaGlobalXE::TF_PesquisaGlobalXE;

TEST_F(PesquisaTest, OlderDialogStartsWithContendoAndNeverChoosesByItself) {
    auto& velho = ui::createForm<TF_PesquisaGlobal2>(app, "F_PesquisaGlobal2");
    // The operator number in the call below is 1, which selects Iniciado in the newer dialog. This
    // one starts with Contendo all the same.
    user.expectModal<TF_PesquisaGlobal2>("F_PesquisaGlobal2", [&](TF_PesquisaGlobal2& f) {
        EXPECT_EQ(f.ComboBox2->text(), "Contendo");
        EXPECT_EQ(f.B_Pesquisa->name(), "B_Pesquisa");
        user.click(*f.RadioIdentico);
        user.type(*f.Word_Search, "BRUNO\n");
        EXPECT_TRUE(f.isModal());  // one row found, but the user still chooses
        // Enter in the grid makes the choice, since the search left it to the user.
        user.focus(*f.DBGrid1);
        user.press(ui::Key::Enter);
    });
    EXPECT_EQ(velho.Open(kFuncionarios, 2, 2, 1, C_PesquisaGlobal2::pgWordSearch).toText(),
              "BRUNO");
}

TEST_F(PesquisaTest, FireDacDialogHasNoConnection) {
    auto& xe = ui::createForm<TF_PesquisaGlobalXE>(app, "F_PesquisaGlobalXE");
    // The SQL is the same one the other dialogs open without error, so the failure comes from the
    // dialog's connection and not from the statement.
    EXPECT_ANY_THROW(xe.Open(kFuncionarios, 1, 1, 1, C_PesquisaGlobalXE::pgWordSearch));
    EXPECT_EQ(xe.state(), ui::FormState::Hidden);
}

}  // namespace
