// The oldest search dialog against the stand-in database: the caller prepares the query with
// its WordSearch parameter, the user searches by a word in one of three modes, sorts by a title
// click, and the dialog returns one column of the chosen row and keeps the others.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/C_PesquisaGlobal.h"
#include "tests/framework/dialogs/DialogTest.h"

namespace {

using C_PesquisaGlobal::TF_PesquisaGlobal;
using ui::Key;

// The title sort rewrites this text, so its parts matter: the WHERE is kept and the closing ORDER
// BY is replaced. UPPER(NOME) is compared with a word the dialog binds in upper case, which is how
// "ana" also finds "ana lima".
const char* const kFuncionarios =
    "SELECT CODIGO_FUNCIONARIO AS CODIGO, NOME, USERNAME FROM QUARN_RH.FUNCIONARIO\n"
    "WHERE UPPER(NOME) LIKE :WordSearch\n"
    "ORDER BY CODIGO";

class PesquisaGlobalTest : public dialogs_test::DialogTest {
  protected:
    void SetUp() override {
        // The doubled apostrophe is SQL quoting, because the names are pasted into the INSERT
        // below; the stored name is O'NEIL. The one lower-case name tells case-blind searching
        // from case-sensitive sorting.
        const char* rows[][2] = {{"1", "ANA SILVA"}, {"2", "MARIA SILVA"}, {"3", "O''NEIL"},
                                 {"4", "ana lima"},  {"5", "BRUNO"},       {"6", "50% OFF"}};
        for (auto& r : rows) {
            // USERNAME is built from the code (U1 to U6), so a value such as U2 identifies its row
            // by itself.
            exec(std::string("INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, "
                             "NOME) VALUES (") +
                 r[0] + ", 'U" + r[0] + "', '" + r[1] + "')");
        }
        dlg = &ui::createForm<TF_PesquisaGlobal>(app, "F_PesquisaGlobal");
        dlg->Query().sql().setText(kFuncionarios);
        // Result columns count from 1, so 2 returns NOME.
        dlg->ResultField = 2;
        dlg->WordSearch = true;
    }

    // The CODIGO column of the rows the grid shows, in order.
    std::vector<std::string> codigos() {
        std::vector<std::string> out;
        // Takes what the grid displays, not the dataset, and relies on CODIGO being the first
        // column of each query used here.
        for (const auto& row : dlg->DBGrid1->rowTexts()) out.push_back(row.at(0));
        return out;
    }

    void ordenaPor(TF_PesquisaGlobal& f, const char* campo) {
        // The grid wants a column index, so the name is looked up at each click. The name must
        // belong to a column of the grid, since the result of the lookup is used directly.
        user.act(f.DBGrid1, [&] { f.DBGrid1->titleClick(f.DBGrid1->findColumn(campo)->index()); });
    }

    TF_PesquisaGlobal* dlg = nullptr;
};

using Codigos = std::vector<std::string>;

// Each row: the mode chosen, the word typed, the value bound and the codes found.
struct Busca {
    const char* id;
    const char* modo;  // "RadioConteudo", "RadioIniciado", "RadioFinalizado"
    const char* palavra;
    // The exact parameter text, with the wildcards the mode adds: both sides for RadioConteudo,
    // after the word for RadioIniciado, before it for RadioFinalizado.
    const char* valor;
    Codigos encontrados;
};

TEST_F(PesquisaGlobalTest, EachModeBindsTheTrimmedUpperCaseWord) {
    // For example, "  silva " in RadioFinalizado loses its blanks, turns into SILVA and is bound
    // as %SILVA, which finds codes 1 and 2. A percent sign typed by the user stays a wildcard:
    // "%lima" in RadioIniciado becomes %LIMA% and finds code 4, though no name starts with that
    // text.
    const std::vector<Busca> casos = {
        // clang-format off
      {"conteudo", "RadioConteudo", "silva", "%SILVA%", {"1", "2"}},
      {"iniciado", "RadioIniciado", "ana", "ANA%", {"1", "4"}},
      {"finalizado-aparado", "RadioFinalizado", "  silva ", "%SILVA", {"1", "2"}},
      {"apostrofo", "RadioConteudo", "o'neil", "%O'NEIL%", {"3"}},
      {"percentual-mantem-like", "RadioIniciado", "%lima", "%LIMA%", {"4"}},
      {"so-a-z-mudam", "RadioConteudo", "ação", "%AçãO%", {}},
      {"injecao-nao-encontra", "RadioConteudo", "x' OR '1'='1", "%X' OR '1'='1%", {}},
        // clang-format on
    };
    for (const Busca& c : casos) {
        SCOPED_TRACE(c.id);
        // The block is registered first because Open does not return until the window closes; it
        // runs while the dialog is showing.
        user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
            user.click(f.get<ui::RadioButton>(c.modo));
            user.type(*f.Word_Search, c.palavra);
            user.click(*f.B_Pesquisa);
            EXPECT_EQ(f.Query().paramByName("WordSearch").asString(), c.valor);
            EXPECT_EQ(codigos(), c.encontrados);
            user.press(Key::Escape);
        });
        data::Variant r;
        dlg->Open(r);
        // Escape leaves without choosing, so the result is null even in the cases whose grid had
        // rows.
        EXPECT_TRUE(r.isNull());
    }
    // The quotes typed in the last case were only compared as text, and all six rows are still
    // there.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN_RH.FUNCIONARIO"), "6");
}

TEST_F(PesquisaGlobalTest, EnterSearchesThenEnterInTheGridChoosesAndKeepsTheWholeRow) {
    user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        EXPECT_EQ(f.caption(), "Pesquisa ");
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_TRUE(f.Word_Search->isFocused());
        EXPECT_TRUE(f.RadioConteudo->isChecked());
        EXPECT_EQ(codigos(), (Codigos{"1", "2", "3", "4", "5", "6"}));  // the empty word lists all
        // The line break types Enter in the word field. It searches and moves the focus to the
        // grid, so the Enter pressed later chooses a row instead of searching again.
        user.type(*f.Word_Search, "silva\n");
        EXPECT_EQ(codigos(), (Codigos{"1", "2"}));
        EXPECT_TRUE(f.DBGrid1->isFocused());
        // Moves from code 1 to code 2, so the result shows that the current row is returned and
        // not simply the first.
        f.Query().next();
        user.press(Key::Enter);
    });
    data::Variant r;
    dlg->Open(r);
    EXPECT_EQ(r.toText(), "MARIA SILVA");
    EXPECT_EQ(dlg->GetResults(1).toText(), "2");
    EXPECT_EQ(dlg->GetResults(3).toText(), "U2");
    // The query has three columns, numbered 1 to 3; positions 0 and 4 lie just outside and give
    // null instead of failing.
    EXPECT_TRUE(dlg->GetResults(0).isNull());
    EXPECT_TRUE(dlg->GetResults(4).isNull());

    // The next call starts with an empty word again; a cancel returns null and forgets the row.
    user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        EXPECT_EQ(f.Word_Search->text(), "");
        EXPECT_EQ(codigos().size(), 6u);
        user.type(*f.Word_Search, "bruno");
        user.press(Key::F3);
        EXPECT_EQ(codigos(), (Codigos{"5"}));  // found, but the user still chooses
        user.click(*f.B_Cancela);
    });
    dlg->Open(r);
    // The variable still held MARIA SILVA from the first call, so null here means that Open
    // overwrote it.
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(dlg->GetResults(1).isNull());
}

TEST_F(PesquisaGlobalTest, WithoutWordSearchOnlyTheGridIsOffered) {
    dlg->WordSearch = false;
    dlg->ResultField = 1;
    user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_TRUE(f.DBGrid1->isFocused());
        // The query still contains :WordSearch, so a value has to be bound even with the panel
        // hidden. Two wildcards match each of the six names, which leaves the whole list in the
        // grid.
        EXPECT_EQ(f.Query().paramByName("WordSearch").asString(), "%%");
        const std::string sql = f.Query().sql().text();
        user.press(Key::F3);  // does nothing
        EXPECT_EQ(f.Query().sql().text(), sql);
        // Places the cursor on BRUNO; the double click then chooses that row.
        f.Query().locate("CODIGO", data::Variant(5));
        user.dblClick(*f.DBGrid1);
    });
    data::Variant r;
    dlg->Open(r);
    EXPECT_EQ(r.toText(), "5");
    EXPECT_EQ(dlg->GetResults(2).toText(), "BRUNO");
}

TEST_F(PesquisaGlobalTest, OkOnAnEmptyGridReturnsNull) {
    user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        user.type(*f.Word_Search, "NINGUEM");
        user.click(*f.B_Pesquisa);
        user.click(*f.B_OK);
    });
    // Starts with a value, so that the null expected below cannot be just the initial state.
    data::Variant r{data::Variant(1)};
    dlg->Open(r);
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(dlg->GetResults(1).isNull());
}

TEST_F(PesquisaGlobalTest, TitleClickSortsAscendingThenDescendingAndKeepsTheSearch) {
    user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        user.type(*f.Word_Search, "a");
        user.click(*f.B_Pesquisa);
        // The word is bound as %A%. BRUNO, O'NEIL and 50% OFF have no A, which leaves codes 1, 2
        // and 4.
        EXPECT_EQ(codigos(), (Codigos{"1", "2", "4"}));

        ordenaPor(f, "NOME");
        // The original ORDER BY CODIGO is gone, the where is written again in lower case after a
        // space, and a trailing comment repeats the direction.
        EXPECT_EQ(f.Query().sql().text(),
                  "SELECT CODIGO_FUNCIONARIO AS CODIGO, NOME, USERNAME FROM QUARN_RH.FUNCIONARIO\n"
                  " where UPPER(NOME) LIKE :WordSearch order by \"NOME\" ASC /* ORDER ASC */");
        // Changing the text must not lose the bound word, or the sort would undo the search.
        EXPECT_EQ(f.Query().paramByName("WordSearch").asString(), "%A%");
        EXPECT_EQ(codigos(), (Codigos{"1", "2", "4"}));  // ANA SILVA, MARIA SILVA, ana lima

        ordenaPor(f, "NOME");
        // Exact reverse of the ascending order: capitals sort before small letters, so ana lima
        // comes last going up and first going down.
        EXPECT_EQ(codigos(), (Codigos{"4", "2", "1"}));
        EXPECT_NE(f.Query().sql().text().find("order by \"NOME\" DESC /* ORDER DESC */"),
                  std::string::npos);

        ordenaPor(f, "NOME");  // a descending sort turns ascending again
        EXPECT_EQ(codigos(), (Codigos{"1", "2", "4"}));

        ordenaPor(f, "USERNAME");  // another column starts ascending
        // U1, U2 and U4 give the same order as the names did, so only the SQL text proves that the
        // column changed.
        EXPECT_NE(f.Query().sql().text().find("order by \"USERNAME\" ASC"), std::string::npos);
        EXPECT_EQ(codigos(), (Codigos{"1", "2", "4"}));
        user.press(Key::Escape);
    });
    data::Variant r;
    dlg->Open(r);
}

TEST_F(PesquisaGlobalTest, SortWithoutWhereKeepsTheWholeQueryAsItsHead) {
    dlg->WordSearch = false;
    // The parameter sits in the select list here, so it exists although the query has no WHERE.
    dlg->Query().sql().setText(
        "SELECT CODIGO_FUNCIONARIO AS CODIGO, NOME, :WordSearch AS FILTRO FROM "
        "QUARN_RH.FUNCIONARIO ORDER BY CODIGO");
    user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        ordenaPor(f, "NOME");
        // Two blanks precede the order by: one was already in the query and the other comes with
        // the new clause.
        EXPECT_EQ(f.Query().sql().text(),
                  "SELECT CODIGO_FUNCIONARIO AS CODIGO, NOME, :WordSearch AS FILTRO FROM "
                  "QUARN_RH.FUNCIONARIO "
                  " order by \"NOME\" ASC /* ORDER ASC */");
        // The digit of 50% OFF sorts before the letters, and the small letters of ana lima after
        // the capitals.
        EXPECT_EQ(codigos(), (Codigos{"6", "1", "5", "2", "3", "4"}));
        user.press(Key::Escape);
    });
    data::Variant r;
    dlg->Open(r);
}

TEST_F(PesquisaGlobalTest, ASortThatDoesNotOpenShowsTheErrorAndPutsThePreviousQueryBack) {
    // The first "order by" is inside the inline view, so cutting there leaves a broken query.
    const std::string sql =
        "SELECT * FROM (SELECT CODIGO_FUNCIONARIO AS CODIGO, NOME FROM QUARN_RH.FUNCIONARIO\n"
        "WHERE CODIGO_FUNCIONARIO > 1 ORDER BY NOME)\n"
        "WHERE UPPER(NOME) LIKE :WordSearch";
    dlg->Query().sql().setText(sql);
    user.expectModal<TF_PesquisaGlobal>("F_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        user.type(*f.Word_Search, "silva");
        user.click(*f.B_Pesquisa);
        // Has to be registered before the title click, because the message appears while that
        // click is being handled.
        user.expectMessage(ui::MessageKind::Error, "Erro no filtro!");
        ordenaPor(f, "CODIGO");
        EXPECT_EQ(f.Query().sql().text(), sql);
        EXPECT_TRUE(f.Query().isActive());
        // The inner view drops code 1, so of the two SILVA rows only code 2 remains. Seeing it
        // again means that the word was put back together with the text.
        EXPECT_EQ(codigos(), (Codigos{"2"}));
        EXPECT_TRUE(f.isModal());
        user.press(Key::Escape);
    });
    data::Variant r;
    dlg->Open(r);
}

}  // namespace
