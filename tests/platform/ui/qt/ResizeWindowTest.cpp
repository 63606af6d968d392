// The user resizes a form's window: the form hears of it (its onCanResize may change or refuse
// the size, the window then takes the form's), its aligned and anchored controls follow in the
// model and on screen, and maximising or restoring the window reaches the form as well.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Menu.h"
#include "tests/platform/ui/qt/QtTest.h"
#include "tests/support/qt/GeometryCheck.h"
#include "tests/support/qt/WindowUser.h"

namespace {

using ui::qt::testing::FormWindowTest;
using ui::qt::testing::WindowUser;

// A search bar on top with an edit that stretches, the grid in the room between, and a footer
// whose button keeps to the right.
class ResizeWindowTest : public FormWindowTest {
  protected:
    ResizeWindowTest() {
        form = &ui::createForm<ui::Form>(app, "F_Redimensiona");
        form->setBounds(0, 0, 600, 400);
        barra = &add<ui::Panel>("Barra", *form, ui::Align::Top, 0, 0, 600, 40);
        busca = &add<ui::Edit>("Busca", *barra, ui::Align::None, 10, 10, 580, 21);
        busca->setAnchors({.left = true, .top = true, .right = true, .bottom = false});
        rodape = &add<ui::Panel>("Rodape", *form, ui::Align::Bottom, 0, 360, 600, 40);
        fecha = &add<ui::Button>("Fecha", *rodape, ui::Align::None, 500, 8, 90, 25);
        fecha->setCaption("Fecha");
        fecha->setAnchors({.left = false, .top = true, .right = true, .bottom = false});
        grade = &add<ui::DBGrid>("Grade", *form, ui::Align::Client, 0, 40, 600, 320);
        form->onResize.set(
            [this](ui::Component*) { tamanhos.push_back(QSize(form->width(), form->height())); });
    }
    template <class T>
    T& add(const std::string& name, ui::Control& parent, ui::Align align, int left, int top,
           int width, int height) {
        auto& c = form->create<T>(name);
        c.setParent(&parent);
        c.ui::Control::setBounds(left, top, width, height);
        c.setAlign(align);
        return c;
    }
    static QRect bounds(const ui::Control& c) {
        return QRect(c.left(), c.top(), c.width(), c.height());
    }
    // The room to the right and below the control's widget inside its parent's widget.
    QSize distances(const ui::Control& c) {
        const QSize parent = view->widgetOf(*c.parent())->size();
        const QRect r = at(c);
        return {parent.width() - r.right() - 1, parent.height() - r.bottom() - 1};
    }

    ui::Panel* barra = nullptr;
    ui::Edit* busca = nullptr;
    ui::Panel* rodape = nullptr;
    ui::Button* fecha = nullptr;
    ui::DBGrid* grade = nullptr;
    std::vector<QSize> tamanhos;  // the form's size at each of its onResize
};

TEST_F(ResizeWindowTest, TheFormAndItsControlsFollowTheUsersResize) {
    show();
    WindowUser user(desktop);
    const QSize gradeDistante = distances(*grade);
    const QSize fechaDistante = distances(*fecha);
    const QSize buscaDistante = distances(*busca);
    EXPECT_TRUE(tamanhos.empty()) << "the window opened at the form's size";

    user.resize(*form, {900, 600});
    ASSERT_EQ(tamanhos, std::vector<QSize>({{900, 600}})) << "told once";
    EXPECT_EQ(bounds(*barra), QRect(0, 0, 900, 40));
    EXPECT_EQ(bounds(*rodape), QRect(0, 560, 900, 40));
    EXPECT_EQ(bounds(*grade), QRect(0, 40, 900, 520));
    EXPECT_EQ(bounds(*fecha), QRect(800, 8, 90, 25)) << "kept to the right";
    EXPECT_EQ(bounds(*busca), QRect(10, 10, 880, 21)) << "stretched";
    EXPECT_EQ(distances(*grade), gradeDistante);
    EXPECT_EQ(distances(*fecha), fechaDistante);
    EXPECT_EQ(distances(*busca), buscaDistante);
    EXPECT_EQ(at(*grade).width(), client().width());
    EXPECT_TRUE(ui::qt::testing::geometryFaults(*view).empty());

    user.maximize(*form);
    EXPECT_EQ(form->windowState(), ui::WindowState::Maximized);
    EXPECT_TRUE(view->window()->windowState() & Qt::WindowMaximized) << "and stays so";
    EXPECT_EQ(form->width(), view->window()->width());
    EXPECT_EQ(form->height(), view->window()->height());
    EXPECT_GT(form->width(), 900);
    EXPECT_EQ(fecha->left() + fecha->width(), form->width() - 10);
    EXPECT_EQ(distances(*fecha), fechaDistante);
    EXPECT_EQ(distances(*grade), gradeDistante);

    user.restore(*form);
    EXPECT_EQ(form->windowState(), ui::WindowState::Normal);
    EXPECT_EQ(form->width(), view->window()->width());
    EXPECT_EQ(fecha->left() + fecha->width(), form->width() - 10);
    EXPECT_EQ(distances(*fecha), fechaDistante);
}

TEST_F(ResizeWindowTest, TheWindowTakesTheSizeTheFormAllows) {
    bool recusa = false;
    form->onCanResize.set([&recusa](ui::Component*, int&, int& altura, bool& aceita) {
        altura = std::min(altura, 450);
        aceita = !recusa;
    });
    show();
    WindowUser user(desktop);
    const QRect fechaAntes = at(*fecha);

    recusa = true;
    user.resize(*form, {900, 600});
    EXPECT_EQ(view->window()->size(), QSize(600, 400)) << "refused: the window goes back";
    EXPECT_EQ(bounds(*form).size(), QSize(600, 400));
    EXPECT_EQ(at(*fecha), fechaAntes);
    EXPECT_TRUE(tamanhos.empty());

    recusa = false;
    user.resize(*form, {700, 600});
    EXPECT_EQ(view->window()->size(), QSize(700, 450)) << "no taller than the form allows";
    EXPECT_EQ(bounds(*form).size(), QSize(700, 450));
    EXPECT_EQ(bounds(*rodape), QRect(0, 410, 700, 40));
    EXPECT_EQ(distances(*grade).height(), 40);
    EXPECT_EQ(tamanhos, std::vector<QSize>({{700, 450}}));
}

// Under a menu bar the model's aligned controls stand where the window draws them: the form's
// client area is the window's room under the bar, before and after the user resizes it.
TEST_F(ResizeWindowTest, UnderAMenuBarTheModelsControlsStandWhereTheWindowDrawsThem) {
    auto& menu = form->create<ui::MainMenu>("Menu");
    auto& arquivo = form->create<ui::MenuItem>("Arquivo1");
    arquivo.setCaption("&Arquivo");
    menu.add(arquivo);
    form->setMenu(&menu);
    show();
    const auto* bar = view->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->height(), 0);
    auto inStep = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(form->height() - form->clientHeight(), bar->height());
        EXPECT_EQ(QSize(form->clientWidth(), form->clientHeight()), client());
        const ui::Control* aligned[] = {barra, rodape, grade};
        for (const ui::Control* c : aligned) EXPECT_EQ(bounds(*c), at(*c)) << c->name();
        EXPECT_EQ(rodape->top() + rodape->height(), form->clientHeight());
    };
    inStep("as it opens");

    WindowUser user(desktop);
    user.resize(*form, {900, 600});
    ASSERT_EQ(bounds(*form).size(), QSize(900, 600));
    inStep("after a resize");
}

}  // namespace
