// The error window in a desktop window (offscreen): a failing user action brings it up modally
// with the database's wording, a compact white notice whose long texts wrap inside the memo, and
// the user closes it from the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "framework/U_Erro.h"
#include "platform/erpdb/Error.h"
#include "platform/erpdb/packages/PKG_ERRO.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/platform/ui/qt/QtTest.h"
#include "tests/support/qt/GeometryCheck.h"
#include "tests/support/qt/Screenshot.h"

namespace {

using framework::testing::FrameworkTest;
using U_Erro::TF_Erro;

// Puts a real Qt interaction in place of the fixture's own and routes the application's exceptions
// to the error window, so a throwing action takes the same path as in use.
class ErrorWindowDesktop : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app.setInteraction(&desktop);
        janela = &ui::createForm<TF_Erro>(app, "F_Erro");
        // From here on, an exception caught by app.dispatch() ends in Translate() on this window.
        app.onException.bind(janela, &TF_Erro::Translate);
    }
    void TearDown() override {
        // The forms go first, while the desktop interaction that shows them is still alive; Qt's
        // pending events are then handled before the base fixture tears down.
        app.destroyComponents();
        QApplication::processEvents();
        FrameworkTest::TearDown();
    }

    // Declared before desktop because members are initialised in order of declaration, and Qt
    // needs its application object before any widget is made.
    QApplication& qt = ui::qt::testing::qtApplication();
    ui::qt::QtInteraction desktop;
    TF_Erro* janela = nullptr;
};

TEST_F(ErrorWindowDesktop, AFailingActionShowsTheWindowAndTheUserClosesIt) {
    const erpdb::Error bruto(erpdb::code::kUniqueViolated,
                             "unique constraint (QUARN_VEN.PK_PEDIDO) violated");
    // The expected text comes from the same package function that words database errors, so the
    // test follows its wording instead of repeating it.
    const std::string esperado = erpdb::packages::mensagemErro(bruto.what());
    QString titulo;
    QString mostrado;
    // Arranged before the dispatch, since the modal window blocks it. The callback copies the
    // texts out because they are compared only after the window has closed.
    ui::qt::testing::whenModal([&](QWidget& window) {
        titulo = window.windowTitle();
        auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
        ASSERT_NE(memo, nullptr);
        mostrado = memo->toPlainText();
        window.close();  // the window's close box: the model closes the modal form
    });
    // dispatch() catches the exception and hands it to onException, so the throw does not reach
    // the test.
    app.dispatch(nullptr, [&] { throw bruto; });
    EXPECT_EQ(mostrado.toStdString(), esperado);
    EXPECT_EQ(titulo.toStdString(), janela->caption());
    // Closing from the window hides the form without destroying it; janela stays valid for the
    // next error.
    EXPECT_EQ(janela->state(), ui::FormState::Hidden);
}

TEST_F(ErrorWindowDesktop, ALongDatabaseErrorStaysInsideTheCompactWhiteWindow) {
    std::string longo = "o limite de crédito do cliente foi excedido";
    // Six repeats build one long line without breaks, so only wrapping can keep it within the
    // memo's width.
    for (int i = 0; i < 6; ++i) longo += " e o pedido não pode ser liberado sem a aprovação";
    const erpdb::Error bruto(-20001, longo);
    QSize tamanho;
    QColor fundo;
    QRect memo;
    // Starts as false, so the later check fails if the callback never measured the memo.
    bool semRolagemLateral = false;
    std::vector<std::string> defeitos;
    ui::qt::testing::whenModal([&](QWidget& window) {
        tamanho = window.size();
        fundo = window.palette().color(QPalette::Window);
        auto* texto = window.findChild<QPlainTextEdit*>("Memo1");
        ASSERT_NE(texto, nullptr);
        memo = texto->geometry();
        // A scroll bar whose maximum is 0 has nowhere to go: no line is wider than the memo.
        semRolagemLateral = texto->horizontalScrollBar()->maximum() == 0;
        // Measured while the window is still shown, before close() below.
        defeitos = ui::qt::testing::geometryFaults(*desktop.viewOf(*janela));
        ui::qt::testing::writeScreenshot(window, "error-window");
        window.close();
    });
    app.dispatch(nullptr, [&] { throw bruto; });
    EXPECT_EQ(tamanho, QSize(440, 180)) << "a notice, not a full-size form";
    EXPECT_EQ(fundo, QColor(Qt::white));
    // The memo's rectangle must lie wholly within a window-sized rectangle at the origin, so text
    // too long for it cannot push the memo over the edge.
    EXPECT_TRUE(QRect(QPoint(0, 0), tamanho).contains(memo));
    EXPECT_TRUE(semRolagemLateral) << "the text wraps at the memo's width";
    EXPECT_TRUE(defeitos.empty()) << ::testing::PrintToString(defeitos);
}

}  // namespace
