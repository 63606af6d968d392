// Where the window puts controls: aligned children stack on their parent's edges as the
// platform stacks them (top, bottom, left, right by position, client last), placed controls keep
// their designed bounds and follow their anchors when the window is resized, a form opens at its
// designed size or maximised, labels grow to their caption, radio items spread over their group,
// controls with no place flow in rows that their parent measures as it lays them out, and a place
// given by code (0,0 included) is kept.

#include <gtest/gtest.h>

#include <QRadioButton>

#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "tests/platform/ui/qt/QtTest.h"
#include "tests/support/qt/GeometryCheck.h"

namespace {

using ui::qt::testing::FormWindowTest;

class LayoutWindowTest : public FormWindowTest {
  protected:
    LayoutWindowTest() {
        form = &ui::createForm<ui::Form>(app, "F_Layout");
        form->setBounds(0, 0, 600, 400);
    }
    // A control at `left`, `top`; given 0,0 it takes only its size, and flows unless aligned.
    template <class T>
    T& add(const std::string& name, ui::Control& parent, ui::Align align, int left = 0, int top = 0,
           int width = 0, int height = 0) {
        auto& c = form->create<T>(name);
        c.setParent(&parent);
        if (left != 0 || top != 0)
            c.ui::Control::setBounds(left, top, width, height);
        else
            c.setWidth(width), c.setHeight(height);
        c.setAlign(align);
        return c;
    }
};

TEST_F(LayoutWindowTest, AlignedChildrenStackByTheirSideAndPositionWithTheClientLast) {
    // Created in an order that differs from the stacking one.
    auto& grade = add<ui::Panel>("Grade", *form, ui::Align::Client);
    auto& rodape = add<ui::Panel>("Rodape", *form, ui::Align::Bottom, 0, 350, 0, 30);
    auto& filtro = add<ui::Panel>("Filtro", *form, ui::Align::Top, 0, 40, 0, 60);
    auto& barra = add<ui::Panel>("Barra", *form, ui::Align::Top, 0, 0, 0, 40);
    auto& lado = add<ui::Panel>("Lado", *form, ui::Align::Left, 0, 0, 120, 0);
    auto& status = add<ui::Panel>("Status", *form, ui::Align::Bottom, 0, 380, 0, 20);
    show();
    const QSize room = client();
    EXPECT_EQ(at(barra), QRect(0, 0, room.width(), 40)) << "the top one nearest the edge first";
    EXPECT_EQ(at(filtro), QRect(0, 40, room.width(), 60));
    EXPECT_EQ(at(status), QRect(0, room.height() - 20, room.width(), 20));
    EXPECT_EQ(at(rodape), QRect(0, room.height() - 50, room.width(), 30));
    EXPECT_EQ(at(lado), QRect(0, 100, 120, room.height() - 150)) << "between the tops and bottoms";
    EXPECT_EQ(at(grade), QRect(120, 100, room.width() - 120, room.height() - 150));
    EXPECT_TRUE(ui::qt::testing::geometryFaults(*view).empty());
}

TEST_F(LayoutWindowTest, PlacedControlsFollowTheirAnchorsWhenTheWindowIsResized) {
    auto& fixo = add<ui::Edit>("Fixo", *form, ui::Align::None, 10, 10, 100, 21);
    auto& largo = add<ui::Edit>("Largo", *form, ui::Align::None, 10, 40, 580, 21);
    largo.setAnchors({.left = true, .top = true, .right = true, .bottom = false});
    auto& fecha = add<ui::Button>("Fecha", *form, ui::Align::None, 500, 360, 90, 25);
    fecha.setAnchors({.left = false, .top = false, .right = true, .bottom = true});
    auto& memo = add<ui::Memo>("Memo", *form, ui::Align::None, 10, 70, 580, 280);
    memo.setAnchors({.left = true, .top = true, .right = true, .bottom = true});
    show();
    const QSize designed = client();
    EXPECT_EQ(at(fixo), QRect(10, 10, 100, 21)) << "the designed bounds at the opening size";
    EXPECT_EQ(at(fecha), QRect(500, 360, 90, 25));

    view->window()->resize(view->window()->width() + 200, view->window()->height() + 100);
    ui::qt::testing::settle();
    ASSERT_EQ(client(), designed + QSize(200, 100));
    EXPECT_EQ(at(fixo), QRect(10, 10, 100, 21));
    EXPECT_EQ(at(largo), QRect(10, 40, 780, 21));
    EXPECT_EQ(at(fecha), QRect(700, 460, 90, 25));
    EXPECT_EQ(at(memo), QRect(10, 70, 780, 380));

    fixo.setLeft(30);  // code moves a control on the resized window: it goes where code says
    EXPECT_EQ(at(fixo), QRect(30, 10, 100, 21));
}

TEST_F(LayoutWindowTest, AFormOpensAtItsDesignedSizeOrMaximised) {
    show();
    EXPECT_EQ(view->window()->size(), QSize(600, 400));
    form->close();

    auto& grande = ui::createForm<ui::Form>(app, "F_Grande");
    grande.setBounds(0, 0, 500, 300);
    grande.setWindowState(ui::WindowState::Maximized);
    auto& fecha = grande.create<ui::Button>("Fecha");
    fecha.setParent(&grande);
    fecha.setBounds(400, 260, 90, 25);
    fecha.setAnchors({.left = false, .top = false, .right = true, .bottom = true});
    grande.show();
    ui::qt::testing::settle();
    ui::qt::FormView& v = *desktop.viewOf(grande);
    EXPECT_TRUE(v.window()->windowState() & Qt::WindowMaximized);
    const QSize room = v.widgetOf(grande)->size();
    EXPECT_GT(room.width(), 500);
    EXPECT_EQ(v.widgetOf(fecha)->geometry().bottomRight(),
              QPoint(room.width() - 11, room.height() - 16))
        << "the button keeps its distance to the corner it is anchored to";
}

TEST_F(LayoutWindowTest, APanelSizedByItsFlowingChildrenHoldsEveryRowAtAnyWidth) {
    // Edits given only their size flow in rows in a top-aligned panel that takes its height from
    // them; around the width where the row stops fitting, the panel's height and the rows agree.
    auto& filtro = add<ui::Panel>("Filtro", *form, ui::Align::Top);
    add<ui::Edit>("De", filtro, ui::Align::None, 0, 0, 100, 21);
    add<ui::Edit>("Ate", filtro, ui::Align::None, 0, 0, 100, 21);
    auto& codigo = add<ui::Edit>("Codigo", filtro, ui::Align::None, 0, 0, 100, 21);
    show();
    for (int largura = 300; largura <= 340; ++largura) {
        view->window()->resize(largura, view->window()->height());
        ui::qt::testing::settle();
        const std::vector<std::string> faults = ui::qt::testing::geometryFaults(*view);
        EXPECT_TRUE(faults.empty()) << "at " << largura << ": " << ::testing::PrintToString(faults);
    }
    const int umaLinha = at(filtro).height();
    EXPECT_LT(at(codigo).top(), 10) << "one row at the widest";
    view->window()->resize(300, view->window()->height());
    ui::qt::testing::settle();
    EXPECT_GT(at(codigo).top(), 20) << "the last edit wraps at the narrowest";
    EXPECT_GT(at(filtro).height(), umaLinha);
}

TEST_F(LayoutWindowTest, AControlThatCodePlacesAtTheCornerStaysThere) {
    // A tool bar's buttons given only their size flow; a show handler then lines them up from the
    // left edge, the first at 0,0, which is a place like any other.
    auto& barra = add<ui::Panel>("Barra", *form, ui::Align::Top, 0, 0, 0, 26);
    auto& confirma = add<ui::SpeedButton>("Confirma", barra, ui::Align::None, 0, 0, 70, 26);
    auto& sai = add<ui::SpeedButton>("Sai", barra, ui::Align::None, 0, 0, 70, 26);
    confirma.setCaption("&Confirmar");
    sai.setCaption("&Sair");
    show();
    EXPECT_NE(at(confirma).topLeft(), QPoint(0, 0)) << "unplaced, it flows";
    confirma.setLeft(0);
    sai.setLeft(confirma.left() + confirma.width());
    ui::qt::testing::settle();
    EXPECT_EQ(at(confirma), QRect(0, 0, 70, 26));
    EXPECT_EQ(at(sai), QRect(70, 0, 70, 26));
    EXPECT_TRUE(ui::qt::testing::geometryFaults(*view).empty())
        << ::testing::PrintToString(ui::qt::testing::geometryFaults(*view));
}

TEST_F(LayoutWindowTest, LabelsGrowToTheirCaptionAndRadioItemsSpreadOverTheirGroup) {
    auto& rotulo = add<ui::Label>("Rotulo", *form, ui::Align::None, 10, 10, 20, 13);
    rotulo.setCaption("Forma de Expedição");
    auto& direita = add<ui::Label>("Direita", *form, ui::Align::None, 300, 10, 20, 13);
    direita.setAlignment(ui::TextAlignment::Right);
    direita.setCaption("Tipo de Medida");
    auto& medida = add<ui::RadioGroup>("Medida", *form, ui::Align::None, 10, 40, 300, 100);
    medida.setCaption("Tipo de Medida");
    medida.setItems({"Quilo", "Caixa", "Peça"});
    show();
    EXPECT_GE(at(rotulo).width(),
              QFontMetrics(view->widgetOf(rotulo)->font()).horizontalAdvance("Forma de Expedição"));
    EXPECT_EQ(at(direita).right(), 319) << "a right-aligned label grows to the left";
    const auto items = view->widgetOf(medida)->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->text(), "Peça");
    EXPECT_GT(items[2]->geometry().top(), 60) << "spread over the height";
    EXPECT_LE(items[2]->geometry().bottom(), 100);
    EXPECT_TRUE(ui::qt::testing::geometryFaults(*view).empty())
        << ::testing::PrintToString(ui::qt::testing::geometryFaults(*view));
}

}  // namespace
