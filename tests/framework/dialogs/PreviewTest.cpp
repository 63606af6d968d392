// The preview window as a report form uses it: the pages are generated as the window opens,
// once per showing; the user moves through them with the buttons, the page field and its keys,
// zooms, prints and closes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/dialogs/U_Preview.h"
#include "tests/support/ui/UiTest.h"

namespace {

using U_Preview::TF_Preview;
using ui::Key;
using ui::Shift;

// Numbered rows; `falha` makes the source fail as a broken dataset would.
class Linhas : public print::RowSource {
  public:
    explicit Linhas(int total) : total_(total) {}
    // Goes back to row 1 at each call, which lets the same source feed a second showing. The
    // failure is raised only here, so a change of the flag counts from the next generation on.
    // With a total of 0 it returns false and there is no row.
    bool first() override {
        if (falha) throw std::runtime_error("ORA-00942: table or view does not exist");
        atual_ = 1;
        return total_ > 0;
    }
    // Advances before comparing: with 70 rows the 69th call reaches row 70 and returns true, and
    // the next one makes it 71 and returns false.
    bool next() override { return ++atual_ <= total_; }
    // Ignores the field name, so whatever field the report asks for prints the number of the
    // current row.
    std::string text(std::string_view) const override { return "Linha " + std::to_string(atual_); }
    bool falha = false;

  private:
    int total_;
    int atual_ = 0;
};

// The report keeps a pointer to the row source, which is therefore declared before it: members are
// destroyed in reverse order, so the rows outlive the report that reads them.
class PreviewTest : public ui::testing::UiTest {
  protected:
    // The tests count on 70 rows filling exactly three pages. With equal pages that means 24 to 34
    // rows on each, as 35 would need only two, so changing this total or the detail height changes
    // the page numbers expected below.
    PreviewTest() : linhas(70) {
        relatorio.title = "Pedidos";
        relatorio.detail.height = 10;
        print::ReportItem campo;
        campo.kind = print::ItemKind::Field;
        campo.field = "NUMERO";
        campo.width = 60;
        relatorio.detail.add(campo);
        relatorio.setRows(&linhas);
        // A fixed time keeps the generated pages the same on each run.
        relatorio.clock = [] { return 45366.4375; };
        // Counts generations rather than showings, which is how the tests notice pages being built
        // twice or not at all.
        relatorio.beforePrint = [this](print::Report&) { ++geracoes; };
        preview = &ui::createForm<TF_Preview>(app, "F_Preview");
    }

    Linhas linhas;
    print::Report relatorio;
    int geracoes = 0;
    TF_Preview* preview = nullptr;
};

TEST_F(PreviewTest, PagesAreGeneratedOncePerShowing) {
    user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
        EXPECT_EQ(f.caption(), "Visualização");
        EXPECT_TRUE(f.Executed);
        EXPECT_TRUE(f.NumEdit1->isFocused());
        EXPECT_EQ(geracoes, 1);
        EXPECT_EQ(f.ppViewer1.pageCount(), 3);
        EXPECT_EQ(f.L_Status->caption(), "Página 1 de 3");
        EXPECT_EQ(f.NumEdit1->displayText(), "1");
        EXPECT_EQ(f.AdrockComboBox1->text(), "Largura da Página");
        // Entering the page field is what starts a generation, so leaving it and coming back would
        // build the pages again if Executed did not prevent it.
        user.focus(*f.AdrockComboBox1);
        user.focus(*f.NumEdit1);
        EXPECT_EQ(geracoes, 1);
        user.press(Key::Escape);
    });
    preview->Execute(relatorio);
    // Closing only hides the form. The same object is shown again below and has to generate
    // afresh, which takes the count to 2.
    EXPECT_EQ(preview->state(), ui::FormState::Hidden);

    user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
        EXPECT_EQ(geracoes, 2);
        user.click(*f.B_Sair);
    });
    preview->Execute(relatorio);
}

TEST_F(PreviewTest, ButtonsAndThePageFieldMoveThroughThePages) {
    user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
        // The line break is an Enter, which sends the viewer to the page typed.
        user.type(*f.NumEdit1, "3\n");
        EXPECT_EQ(f.ppViewer1.currentPage(), 3);
        EXPECT_EQ(f.L_Status->caption(), "Página 3 de 3");
        // Starting from page 3 tells the first-page button from a previous-page one, which would
        // stop at 2.
        user.click(*f.SpeedButton3);
        EXPECT_EQ(f.ppViewer1.currentPage(), 1);
        // The field follows the viewer also when a button made the move.
        EXPECT_EQ(f.NumEdit1->Value(), 1);
        user.click(*f.SpeedButton5);
        EXPECT_EQ(f.ppViewer1.currentPage(), 2);
        user.click(*f.SpeedButton4);
        EXPECT_EQ(f.ppViewer1.currentPage(), 1);
        // From page 1 straight to 3; a next-page button would stop at 2.
        user.click(*f.SpeedButton6);
        EXPECT_EQ(f.ppViewer1.currentPage(), 3);
        EXPECT_EQ(f.NumEdit1->Value(), 3);
        // A page beyond the last goes to the last; leaving the field goes to its page too.
        user.type(*f.NumEdit1, "2");
        // No Enter was typed, so it is the loss of focus that applies the 2.
        user.focus(*f.AdrockComboBox1);
        EXPECT_EQ(f.ppViewer1.currentPage(), 2);
        // The viewer is on page 2 at this point, so ending on 3 is a real move and not a number
        // that was ignored.
        user.type(*f.NumEdit1, "99\n");
        EXPECT_EQ(f.ppViewer1.currentPage(), 3);
        user.press(Key::Escape);
    });
    preview->Execute(relatorio);
}

TEST_F(PreviewTest, KeysOfThePageFieldScrollAndTurnPages) {
    user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
        print::PreviewModel& v = f.ppViewer1;
        const int passo = print::PreviewModel::kScrollStep;
        // Page Down moves ten steps. On a shorter range it would stop at the bottom, and the exact
        // position expected below would not hold.
        ASSERT_GT(v.verticalRange(), 10 * passo);

        user.press(Key::Down);
        EXPECT_EQ(v.verticalPosition(), passo);
        user.press(Key::Up);
        EXPECT_EQ(v.verticalPosition(), 0);
        user.press(Key::PageDown);
        EXPECT_EQ(v.verticalPosition(), 10 * passo);
        // Without Ctrl, End stays within the page: the bottom is reached and the page number does
        // not change.
        user.press(Key::End);
        EXPECT_TRUE(v.atBottom());
        EXPECT_EQ(v.currentPage(), 1);
        user.press(Key::PageDown);  // at the bottom: the next page, from its top
        EXPECT_EQ(v.currentPage(), 2);
        EXPECT_TRUE(v.atTop());
        user.press(Key::PageUp);  // at the top: the previous page, at its bottom
        EXPECT_EQ(v.currentPage(), 1);
        EXPECT_TRUE(v.atBottom());
        user.press(Key::Home);
        EXPECT_TRUE(v.atTop());

        user.press(Key::End, Shift::Ctrl);
        EXPECT_EQ(v.currentPage(), 3);
        // Page Down turns the page only from the bottom, so the view has to be taken there first;
        // otherwise the key would just scroll.
        user.press(Key::End);
        user.press(Key::PageDown);  // the bottom of the last page: same page, back at its top
        EXPECT_EQ(v.currentPage(), 3);
        EXPECT_TRUE(v.atTop());
        user.press(Key::Home, Shift::Ctrl);
        EXPECT_EQ(v.currentPage(), 1);

        // Choosing a zoom gives the focus back to the page field, which is why the arrow keys
        // below reach the viewer without another focus change.
        user.choose(*f.AdrockComboBox1, "150%");  // wider than the window: horizontal scrolling
        ASSERT_GT(v.horizontalRange(), 0);
        user.press(Key::Right);
        EXPECT_EQ(v.horizontalPosition(), passo);
        user.press(Key::Left);
        EXPECT_EQ(v.horizontalPosition(), 0);
        user.press(Key::Escape);
    });
    preview->Execute(relatorio);
}

TEST_F(PreviewTest, ZoomEntries) {
    struct Zoom {
        const char* entrada;
        print::ZoomMode modo;
        double percentual;  // 0: computed from the window
    };
    // "Tamanho Normal" and "100%" are two entries for the same zoom. The page width comes last
    // because the window already opens with it: after 150% its choice is a visible change.
    const std::vector<Zoom> casos = {
        // clang-format off
      {"Página Inteira", print::ZoomMode::WholePage, 0},  {"Tamanho Normal", print::ZoomMode::Percent, 100},
      {"10%", print::ZoomMode::Percent, 10},              {"25%", print::ZoomMode::Percent, 25},
      {"50%", print::ZoomMode::Percent, 50},              {"75%", print::ZoomMode::Percent, 75},
      {"100%", print::ZoomMode::Percent, 100},            {"150%", print::ZoomMode::Percent, 150},
      {"Largura da Página", print::ZoomMode::PageWidth, 0},
        // clang-format on
    };
    user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
        for (const Zoom& z : casos) {
            SCOPED_TRACE(z.entrada);
            // Each round starts in the page field, where the previous choice left the focus, so
            // the shortcut has to move it every time.
            user.press(ui::keyOfChar(U'Z'),
                       Shift::Ctrl);  // "Zoom" of the menu: the focus goes to the list
            EXPECT_TRUE(f.AdrockComboBox1->isFocused());
            user.choose(*f.AdrockComboBox1, z.entrada);
            EXPECT_EQ(f.ppViewer1.zoomMode(), z.modo);
            // The two modes fitted to the window have no fixed percentage to compare, so only
            // their mode is checked.
            if (z.percentual > 0) {
                EXPECT_DOUBLE_EQ(f.ppViewer1.zoomPercent(), z.percentual);
            }
            EXPECT_TRUE(f.NumEdit1->isFocused());  // back to the page field
        }
        user.press(Key::Escape);
    });
    preview->Execute(relatorio);
}

TEST_F(PreviewTest, PrintSendsTheGeneratedPagesToTheChosenPrinter) {
    std::vector<int> impressos;
    // Replaces the default printer, so no lp is run; one page count is stored for each document
    // received.
    preview->Impressora = [&](const print::Document& d, const std::string&) {
        impressos.push_back(static_cast<int>(d.pages.size()));
    };
    user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
        // The print dialog is refused the first time and accepted the second, so the button and
        // the shortcut are both used but only one document may arrive.
        user.expectPrint(false);
        user.click(*f.B_Imprime);
        user.expectPrint(true);
        user.press(ui::keyOfChar(U'P'), Shift::Ctrl);
        user.press(Key::Escape);
    });
    preview->Execute(relatorio);
    EXPECT_EQ(impressos, (std::vector<int>{3}));
    // Printing reuses the pages on display; generating them again would make this 2.
    EXPECT_EQ(geracoes, 1);
}

// The default printer: the pages go as a PDF of the user's private folder to the system's `lp`
// (a fake first in PATH keeps what it was given), under a name nobody can guess, and the file is
// removed afterwards, also when the printer refuses it. Nothing lands in the system's temporary
// folder.
TEST_F(PreviewTest, PrintingLeavesNoFileAndWritesOnlyInThePrivateFolder) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the six X, so it needs a buffer it can change and not a
    // literal.
    std::string modelo = (fs::temp_directory_path() / "preview-print-XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    const fs::path raiz = modelo;
    const fs::path cache = raiz / "cache", temporaria = raiz / "tmp", programas = raiz / "bin";
    for (const fs::path& p : {cache, temporaria, programas}) fs::create_directories(p);
    // Puts the environment back when the test ends, also when an assertion returns early. The old
    // values are read as the object is created, which must therefore come before the setenv calls
    // below.
    struct Ambiente {
        std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        fs::path raiz;
        ~Ambiente() {
            ::setenv("PATH", path.c_str(), 1);
            // An empty value stands for a variable that was not set, so it is removed rather than
            // left defined as empty.
            if (tmpdir.empty())
                ::unsetenv("TMPDIR");
            else
                ::setenv("TMPDIR", tmpdir.c_str(), 1);
            ::unsetenv("XDG_CACHE_HOME");
            // With an error code remove_all reports a failure instead of throwing, and an
            // exception leaving a destructor would end the program.
            std::error_code ignorado;
            fs::remove_all(raiz, ignorado);
        }
    } ambiente{.raiz = raiz};
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    ::setenv("TMPDIR", temporaria.c_str(), 1);
    ::setenv("PATH", (programas.string() + ":" + ambiente.path).c_str(), 1);

    for (int status : {0, 1}) {
        SCOPED_TRACE("lp exits " + std::to_string(status));
        const fs::path lp = programas / "lp";
        // The loop leaves the last argument in f, which is the file to print. The script notes its
        // path, keeps a copy, as the original is gone afterwards, and exits with the status of
        // this round.
        std::ofstream(lp) << "#!/bin/sh\nfor a in \"$@\"; do f=\"$a\"; done\n"
                          << "printf '%s' \"$f\" > '" << (raiz / "lp.arquivo").string() << "'\n"
                          << "cp \"$f\" '" << (raiz / "impresso.pdf").string() << "'\nexit "
                          << status << "\n";
        fs::permissions(lp, fs::perms::owner_all);
        // Drops the copy of the previous round, so the PDF check below cannot pass on an old file.
        fs::remove(raiz / "impresso.pdf");
        user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
            user.expectPrint(true);
            if (status != 0)
                user.expectMessage(ui::MessageKind::Error, "lp", ui::ModalResult::OK,
                                   ui::testing::Match::Contains);
            user.click(*f.B_Imprime);
            user.press(Key::Escape);
        });
        preview->Execute(relatorio);

        std::ifstream in(raiz / "lp.arquivo");
        // The script writes the path without a line end, so the whole content is the path.
        const fs::path enviado{std::string(std::istreambuf_iterator<char>(in), {})};
        EXPECT_EQ(enviado.parent_path(), cache / "quarn");
        const std::string nome = enviado.filename().string();
        // Seven letters of "preview", six characters that vary and four of ".pdf" make 17.
        EXPECT_EQ(nome.size(), std::string("preview").size() + 6 + 4) << nome;
        EXPECT_EQ(nome.rfind("preview", 0), 0u) << nome;
        EXPECT_EQ(enviado.extension(), ".pdf");
        std::ifstream impresso(raiz / "impresso.pdf");
        std::string cabecalho(4, '\0');
        impresso.read(cabecalho.data(), 4);
        EXPECT_EQ(cabecalho, "%PDF");  // the printer had the pages
        EXPECT_FALSE(fs::exists(enviado));
        EXPECT_TRUE(fs::is_empty(cache / "quarn"));
        EXPECT_TRUE(fs::is_empty(temporaria));
    }
}

TEST_F(PreviewTest, AFailingReportIsReportedAndTheWindowStaysOpen) {
    linhas.falha = true;
    // Shown as the window opens, before the user works in it.
    user.expectMessage(ui::MessageKind::Error, "ORA-00942", ui::ModalResult::OK,
                       ui::testing::Match::Contains);
    user.expectModal<TF_Preview>("F_Preview", [&](TF_Preview& f) {
        // A failed generation leaves this false, and that is what allows the next entry into the
        // page field to try again.
        EXPECT_FALSE(f.Executed);
        EXPECT_EQ(f.ppViewer1.pageCount(), 0);
        linhas.falha = false;
        // The page field already has the focus, so it has to be left before it can be entered
        // again.
        user.focus(*f.AdrockComboBox1);
        user.focus(*f.NumEdit1);  // entering again tries again
        EXPECT_TRUE(f.Executed);
        EXPECT_EQ(f.ppViewer1.pageCount(), 3);
        user.press(Key::Escape);
    });
    preview->Execute(relatorio);
}

}  // namespace
