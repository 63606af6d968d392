// A control takes the widget of the nearest kind in its chain that the desktop knows, so kinds
// that system code declares under a platform kind show, and take input, as that kind does;
// kinds the desktop has no widget for show as a frame (windowed) or their caption.

#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Progress.h"
#include "tests/platform/ui/qt/QtTest.h"

namespace {

using ui::qt::testing::QtTest;

// Builds a form whose controls pair a C++ class with a separately declared kind, shows it, and
// checks which Qt widget each control received. The fixture's constructor makes the form, place()
// adds controls to it, and show() fetches the view through which widget() finds the Qt side.
// Controls are therefore placed first, and widgets are asked for only after show(). The second
// test runs the other way, sending input to the widgets and reading the result from the controls.
constexpr ui::ClassInfo kValorEdit{"TValorEdit", &ui::kinds::TCustomEdit};
constexpr ui::ClassInfo kCaixa{"TCaixa", &ui::kinds::TCustomControl};
constexpr ui::ClassInfo kSelo{"TSelo", &ui::kinds::TGraphicControl};

class KindsWindowTest : public QtTest {
  protected:
    KindsWindowTest() {
        form = &ui::createForm<ui::Form>(app, "F_Tipos");
        form->setBounds(0, 0, 500, 300);
    }

    template <class T>
    T& place(const std::string& name, int top) {
        auto& control = form->create<T>(name);
        control.setParent(form);
        // The qualified call runs Control's own setBounds even if T hides or overrides that name.
        // With a height of 21, a control at top 8 ends at 29, clear of the next at 34.
        control.ui::Control::setBounds(8, top, 120, 21);
        return control;
    }
    void show() {
        form->show();
        view = desktop.viewOf(*form);
    }
    template <class W>
    W* widget(const ui::Control& c) {
        // Gives null when the widget is of another Qt class, so the cast doubles as the check of
        // kind. The view must already be set by show().
        return qobject_cast<W*>(view->widgetOf(c));
    }

    ui::Form* form = nullptr;
    ui::qt::FormView* view = nullptr;
};

TEST_F(KindsWindowTest, DeclaredKindsShowAsTheNearestKindTheDesktopKnows) {
    auto& valor = place<ui::Kind<ui::Edit, kValorEdit>>("Valor", 8);
    valor.setText("12,50");
    auto& ferramenta = place<ui::Kind<ui::SpeedButton, ui::kinds::TToolButton>>("Ferramenta", 34);
    ferramenta.setCaption("Outro");
    auto& painel = place<ui::Panel>("Painel", 60);
    // Same C++ class as the panel above, so a different frame can only come from the declared
    // kind.
    auto& caixa = place<ui::Kind<ui::Panel, kCaixa>>("Caixa", 90);
    auto& selo = place<ui::Kind<ui::Bevel, kSelo>>("Selo", 120);
    selo.setCaption("Conferido");
    auto& texto = place<ui::CxDBTextEdit>("Texto", 150);
    auto& volumes = place<ui::SpinEdit>("Volumes", 180);
    show();

    ASSERT_NE(widget<QLineEdit>(valor), nullptr) << "an edit of the system's own kind";
    EXPECT_EQ(widget<QLineEdit>(valor)->text(), "12,50");
    ASSERT_NE(widget<QToolButton>(ferramenta), nullptr) << "a speed button declared a tool button";
    EXPECT_EQ(widget<QToolButton>(ferramenta)->text(), "Outro");
    EXPECT_EQ(widget<QFrame>(painel)->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(widget<QFrame>(caixa)->frameShape(), QFrame::NoFrame)
        << "its kind is no panel, whatever its class";
    ASSERT_NE(widget<QLabel>(selo), nullptr) << "a kind without a window shows its caption";
    EXPECT_EQ(widget<QLabel>(selo)->text(), "Conferido");
    // Both controls are line edits, so the cast cannot tell them apart; the child action named
    // "up" does.
    EXPECT_EQ(widget<QLineEdit>(texto)->findChild<QAction*>("up"), nullptr)
        << "only the spin edit has arrows";
    EXPECT_NE(widget<QLineEdit>(volumes)->findChild<QAction*>("up"), nullptr);
}

TEST_F(KindsWindowTest, InputOnADeclaredKindGoesThroughTheModel) {
    auto& valor = place<ui::Kind<ui::Edit, kValorEdit>>("Valor", 8);
    valor.setTabStop(true);
    auto& ferramenta = place<ui::Kind<ui::SpeedButton, ui::kinds::TToolButton>>("Ferramenta", 34);
    int cliques = 0;
    ferramenta.onClick.set([&](ui::Component*) { ++cliques; });
    show();

    widget<QToolButton>(ferramenta)->click();
    EXPECT_EQ(cliques, 1);
    form->setActiveControl(&valor);
    // The edit starts empty, and sendEvent delivers the key before returning, so both texts can be
    // compared at once.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QApplication::sendEvent(widget<QLineEdit>(valor), &key);
    EXPECT_EQ(valor.text(), "7");
    EXPECT_EQ(widget<QLineEdit>(valor)->text(), "7");
}

}  // namespace
