// Properties set by code show at once (geometry, font, colour, tab visibility, window state);
// the spin arrows and the calendar of the edits enter their value through the model; the save,
// print and input dialogs of the desktop answer what the user chose.

#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <filesystem>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Progress.h"
#include "tests/platform/ui/qt/QtTest.h"

namespace {

using ui::qt::testing::QtTest;
using ui::qt::testing::whenModal;

// The tests drive a shown form from both ends: code sets properties on the model controls and the
// Qt widgets behind them are read, or widgets and actions are triggered and the model is read. The
// fixture builds one form over a one-record table, shows it and keeps its view, through which a
// test finds the widget of a control. Tests that need more controls create them on the form
// already shown. The tests of data-aware edits move the active control before they read the table
// field. Dialogs block their caller, so each answer is registered with whenModal before the call
// that opens the dialog.
class ControlsWindowTest : public QtTest {
  protected:
    ControlsWindowTest() {
        entregas.addFieldDef("ENTREGA", data::FieldType::DateTime);
        entregas.addFieldDef("TIPO", data::FieldType::String, 1);
        entregas.open();
        // One record with both fields unset is posted, so the data-aware edits have a current
        // record to show and to edit.
        entregas.append();
        entregas.post();
        fonte.setDataset(&entregas);
        form = &ui::createForm<ui::Form>(app, "F_Entrega");
        form->setBounds(0, 0, 500, 300);
        rotulo = &form->create<ui::Label>("Rotulo");
        rotulo->setParent(form);
        rotulo->setCaption("Entrega");
        rotulo->setBounds(8, 8, 80, 16);
        volumes = &form->create<ui::SpinEdit>("Volumes");
        volumes->setParent(form);
        // SpinEdit has a setBounds of its own that takes the value range, so the position has to
        // be set through the qualified Control version.
        volumes->Control::setBounds(8, 30, 80, 21);
        volumes->setTabStop(true);
        volumes->setBounds(1, 3);
        // With a range of 1 to 3, starting at 2 leaves room for exactly one step up before the
        // upper bound holds the value.
        volumes->setValue(2);
        data = &form->create<ui::DateEdit>("Data");
        data->setParent(form);
        data->setBounds(100, 30, 100, 21);
        data->setTabStop(true);
        entrega = &form->create<ui::CxDBDateEdit>("Entrega");
        entrega->setParent(form);
        entrega->setBounds(210, 30, 100, 21);
        entrega->setTabStop(true);
        entrega->setDataSource(&fonte);
        entrega->setDataField("ENTREGA");
        form->show();
        view = desktop.viewOf(*form);
    }

    // Precondition: the control is shown by a QLineEdit, as the spin and date edits are; for
    // another kind of widget the cast gives null.
    QLineEdit& line(const ui::Control& c) { return *qobject_cast<QLineEdit*>(view->widgetOf(c)); }
    // The arrows and the calendar button are actions found below the line edit by object name:
    // "up", "down" or "calendar".
    QAction& button(const ui::Control& c, const char* name) {
        return *line(c).findChild<QAction*>(name);
    }
    // Opens the calendar of a date edit and picks a day in it.
    void pick(const ui::Control& c, QDate day) {
        button(c, "calendar").trigger();
        auto* calendar = line(c).findChild<QCalendarWidget*>("calendar");
        // A fatal failure here leaves only pick(); the test that called it goes on to its own
        // expectations.
        ASSERT_NE(calendar, nullptr);
        // Emits the signal that a mouse click on the day gives, so no cell position has to be
        // worked out.
        calendar->clicked(day);
    }

    data::MemTable entregas;
    // Declared after the table and so destroyed before it: the data source does not outlive the
    // dataset it points to.
    data::DataSource fonte;
    ui::Form* form = nullptr;
    ui::Label* rotulo = nullptr;
    ui::SpinEdit* volumes = nullptr;
    ui::DateEdit* data = nullptr;
    ui::CxDBDateEdit* entrega = nullptr;
    ui::qt::FormView* view = nullptr;
};

TEST_F(ControlsWindowTest, PropertiesSetByCodeShowAtOnce) {
    QWidget& label = *view->widgetOf(*rotulo);
    rotulo->setLeft(40);
    rotulo->setWidth(120);
    // Left goes from 8 to 40 and width from 80 to 120; top 8 and height 16 stay as the fixture set
    // them.
    EXPECT_EQ(label.geometry(), QRect(40, 8, 120, 16));
    ui::Font bold = rotulo->font();
    bold.bold = true;
    // The font is changed in a local copy and set back whole, so that the change passes through
    // setFont and reaches the widget.
    rotulo->setFont(bold);
    EXPECT_TRUE(label.font().bold());
    rotulo->setColor(ui::colors::Yellow);
    EXPECT_TRUE(label.styleSheet().contains("#ffff00"));
    rotulo->setFontColor(ui::colors::Red);
    // The background is yellow by now, so this text cannot match inside a background entry; only
    // the font colour can supply it.
    EXPECT_TRUE(label.styleSheet().contains("color: #ff0000"));

    form->setWindowState(ui::WindowState::Maximized);
    // The window state is a set of flags, so the maximized bit is tested alone instead of
    // comparing the whole value.
    EXPECT_TRUE(view->window()->windowState() & Qt::WindowMaximized);
    form->setWindowState(ui::WindowState::Normal);
    EXPECT_FALSE(view->window()->windowState() & Qt::WindowMaximized);

    auto& pages = form->create<ui::PageControl>("Paginas");
    pages.setParent(form);
    pages.setBounds(8, 60, 300, 200);
    ui::TabSheet* sheets[2];
    for (int i = 0; i < 2; ++i) {
        sheets[i] = &form->create<ui::TabSheet>("Folha" + std::to_string(i));
        sheets[i]->setPageControl(&pages);
    }
    auto& tabs = *qobject_cast<QTabWidget*>(view->widgetOf(pages));
    ASSERT_EQ(tabs.count(), 2);
    // Hiding a tab keeps its place in the QTabWidget, so index 1 still means the second sheet
    // afterwards.
    sheets[1]->setTabVisible(false);
    EXPECT_FALSE(tabs.isTabVisible(1));
    EXPECT_TRUE(tabs.isTabVisible(0));
}

TEST_F(ControlsWindowTest, ASwitchTurnsOverThroughItsClickAndFollowsCode) {
    auto& ligar = form->create<ui::ToggleSwitch>("Ligar");
    ligar.setParent(form);
    ligar.setBounds(8, 60, 60, 20);
    std::vector<bool> cliques;
    // Records the state as the handler sees it: the length of the list gives the number of calls,
    // the values whether the switch had already turned.
    ligar.onClick.set([&](ui::Component*) { cliques.push_back(ligar.isChecked()); });
    auto& box = *qobject_cast<QCheckBox*>(view->widgetOf(ligar));

    box.click();
    EXPECT_TRUE(ligar.isChecked());
    EXPECT_EQ(cliques, (std::vector<bool>{true})) << "one click, seen after the switch turned";
    EXPECT_EQ(form->activeControl(), &ligar);
    ligar.setChecked(false);
    EXPECT_FALSE(box.isChecked());
    box.click();
    // The middle false comes from setChecked(false) above: a change by code runs onClick too. The
    // two user clicks give the trues around it.
    EXPECT_EQ(cliques, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(box.isChecked());
}

TEST_F(ControlsWindowTest, DraggingASplitterResizesTheControlBeforeIt) {
    auto& acima = form->create<ui::Panel>("Acima");
    acima.setParent(form);
    acima.setAlign(ui::Align::Top);
    acima.setHeight(100);
    // The bar gets the same Top alignment after the panel and so sits right under it; the Client
    // panel then takes what is left.
    auto& barra = form->create<ui::Splitter>("Barra");
    barra.setParent(form);
    barra.setAlign(ui::Align::Top);
    auto& abaixo = form->create<ui::Panel>("Abaixo");
    abaixo.setParent(form);
    abaixo.setAlign(ui::Align::Client);
    QWidget& bar = *view->widgetOf(barra);
    ASSERT_GT(bar.height(), 0);
    EXPECT_EQ(bar.cursor().shape(), Qt::SplitVCursor);
    // The user drags the bar, one mouse move down by each of `steps` pixels (up when negative).
    auto drag = [&](std::initializer_list<int> steps) {
        // The mouse position is kept in screen coordinates because the bar moves under it. Each
        // event works out its local point afresh; one kept from the press would mean another place
        // once the bar has moved.
        QPoint global = bar.mapToGlobal(bar.rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, bar.mapFromGlobal(global), global,
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&bar, &press);
        for (int dy : steps) {
            global += QPoint(0, dy);  // the bar follows the mouse between steps
            // As in Qt's own events, a move names no button as its cause but reports the left one
            // as held; the release below is the reverse.
            QMouseEvent move(QEvent::MouseMove, bar.mapFromGlobal(global), global, Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(&bar, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, bar.mapFromGlobal(global), global,
                            Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(&bar, &release);
    };
    drag({20, 10});
    // The steps add up: 100 + 20 + 10 = 130, in the model and in the widget alike.
    EXPECT_EQ(acima.height(), 130);
    EXPECT_EQ(view->widgetOf(acima)->height(), 130);
    // QRect::bottom() is the last row inside the rectangle, so the neighbour starts one below: a
    // panel from 0 with height 130 has its bottom at 129 and the bar at 130.
    EXPECT_EQ(bar.y(), view->widgetOf(acima)->geometry().bottom() + 1);
    EXPECT_EQ(view->widgetOf(abaixo)->y(), bar.geometry().bottom() + 1);
    // Asks for 130 - 500 = -370, far below anything allowed, so the least size has to hold.
    drag({-500});
    EXPECT_EQ(acima.height(), barra.minSize()) << "never below its least size";
}

TEST_F(ControlsWindowTest, ADataAwareRadioGroupShowsAndWritesItsField) {
    // The field is set before the group exists, so the first choice shown must come from the
    // record and not from a later change.
    entregas.edit();
    entregas.fieldByName("TIPO").setAsString("B");
    entregas.post();
    auto& tipo = form->create<ui::CxDBRadioGroup>("Tipo");
    tipo.setParent(form);
    tipo.setBounds(8, 60, 200, 80);
    tipo.setTabStop(true);
    tipo.setItems({"Atacado", "Balcão"});
    // Captions and field values pair up by position: "B" is at index 1, so the field shows as
    // "Balcão".
    tipo.setValues({"A", "B"});
    tipo.setDataSource(&fonte);
    tipo.setDataField("TIPO");
    auto* box = view->widgetOf(tipo);
    ASSERT_NE(qobject_cast<QGroupBox*>(box), nullptr);
    auto radios = box->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[1]->text(), "Balcão");
    EXPECT_TRUE(radios[1]->isChecked());
    EXPECT_FALSE(radios[0]->isChecked());

    // The user's choice edits the record and reaches the field when the focus leaves.
    radios[0]->click();
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_FALSE(radios[1]->isChecked());
    EXPECT_EQ(entregas.state(), data::DatasetState::Edit);
    // Any other control that takes the focus would do; leaving the group is what writes "A".
    form->setActiveControl(volumes);
    EXPECT_EQ(entregas.fieldByName("TIPO").asString(), "A");

    // A value written elsewhere shows; a read-only group refuses the choice.
    entregas.fieldByName("TIPO").setAsString("B");
    EXPECT_TRUE(radios[1]->isChecked());
    tipo.setReadOnly(true);
    radios[0]->click();
    EXPECT_FALSE(radios[0]->isChecked());
    EXPECT_EQ(entregas.fieldByName("TIPO").asString(), "B");
}

TEST_F(ControlsWindowTest, TheBorderAndPositionOfTheFormShapeItsWindow) {
    auto& aviso = ui::createForm<ui::Form>(app, "F_Aviso");
    aviso.setBounds(0, 0, 300, 120);
    aviso.setBorderStyle(ui::BorderStyle::Dialog);
    aviso.setPosition(ui::FormPosition::ScreenCenter);
    aviso.show();
    QWidget& window = *desktop.viewOf(aviso)->window();
    // Equal minimum and maximum sizes are how Qt fixes the size of a window.
    EXPECT_EQ(window.minimumSize(), QSize(300, 120)) << "a dialog border does not resize";
    EXPECT_EQ(window.maximumSize(), QSize(300, 120));
    // Centres are whole pixels, so rounding may put each axis off by one; the distance adds both
    // axes, hence the limit of 2.
    EXPECT_LE((window.geometry().center() - window.screen()->availableGeometry().center())
                  .manhattanLength(),
              2);
    aviso.setBorderStyle(ui::BorderStyle::Sizeable);
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    // Qt hides a window whose flags change, so this fails if a new border leaves the shown form
    // hidden.
    EXPECT_TRUE(window.isVisible());

    // A designed position opens the window where the form says.
    form->hide();
    form->setBounds(30, 40, 500, 300);
    form->show();
    EXPECT_EQ(view->window()->pos(), QPoint(30, 40));
}

TEST_F(ControlsWindowTest, SpinArrowsStepWithinTheBounds) {
    button(*volumes, "up").trigger();
    EXPECT_EQ(volumes->value(), 3);
    EXPECT_EQ(form->activeControl(), volumes) << "the arrows focus the edit, as the mouse does";
    EXPECT_TRUE(volumes->isModified());
    button(*volumes, "up").trigger();
    EXPECT_EQ(volumes->value(), 3) << "held at the upper bound";
    EXPECT_EQ(line(*volumes).text(), "3");
    volumes->setReadOnly(true);
    // A step from 3 to 2 is within the range, so only the read-only state can explain that the
    // value stays.
    button(*volumes, "down").trigger();
    EXPECT_EQ(volumes->value(), 3) << "a read-only edit keeps its value";
}

TEST_F(ControlsWindowTest, ADatePickedInTheCalendarIsTypedIntoTheEdit) {
    pick(*data, QDate(2026, 3, 15));
    EXPECT_EQ(data->text(), "15/03/2026");
    EXPECT_EQ(line(*data).text(), "15/03/2026");
    ASSERT_TRUE(data->date().has_value());

    // A data-aware date edit writes its field when the focus leaves, as typed text does.
    pick(*entrega, QDate(2026, 12, 24));
    EXPECT_EQ(entrega->text(), "24/12/2026");
    form->setActiveControl(volumes);
    // The text of a date-time field may go on with a time; the first ten characters are the date
    // as dd/mm/yyyy.
    EXPECT_EQ(entregas.fieldByName("ENTREGA").asString().substr(0, 10), "24/12/2026");
}

TEST_F(ControlsWindowTest, TheSaveDialogGivesTheChosenFileOrNothing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    QString title, filters;
    whenModal([&](QWidget& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters().join(";;");
        files.selectFile(QString::fromStdString((dir / "pedidos").string()));
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(files).accept();
    });
    ui::SaveDialogRequest request;
    request.title = "Exportar";
    request.filter = "Excel|*.xlsx|Todos|*.*";
    request.defaultExt = "xlsx";
    request.initialDir = dir.string();
    const auto chosen = ui::saveDialog(request);
    EXPECT_EQ(title, "Exportar");
    // The request lists caption and pattern in turn, divided by bars; each pair becomes one Qt
    // filter, caption first and pattern in brackets.
    EXPECT_EQ(filters, "Excel (*.xlsx);;Todos (*.*)");
    ASSERT_TRUE(chosen.has_value());
    // The name was chosen without an extension, so "pedidos" comes back as "pedidos.xlsx".
    EXPECT_EQ(*chosen, (dir / "pedidos.xlsx").string()) << "the default extension is added";

    whenModal([](QWidget& dialog) { dynamic_cast<QFileDialog&>(dialog).reject(); });
    EXPECT_FALSE(ui::saveDialog(request).has_value());
}

TEST_F(ControlsWindowTest, ThePrintAndInputDialogsAnswerWhatTheUserChose) {
    QString title;
    whenModal([&](QWidget& dialog) {
        title = dialog.windowTitle();
        dynamic_cast<QDialog&>(dialog).reject();
    });
    EXPECT_FALSE(ui::printDialog(ui::PrintDialogRequest{"Certificados", 2}).has_value());
    EXPECT_EQ(title, "Certificados");

    QString prompt;
    whenModal([&](QWidget& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        prompt = input.labelText();
        // The third argument of inputQuery is the text the input starts with.
        EXPECT_EQ(input.textValue(), "10");
        input.setTextValue("12");
        input.accept();
    });
    EXPECT_EQ(ui::inputQuery("Volumes", "Quantos volumes?", "10"), "12");
    EXPECT_EQ(prompt, "Quantos volumes?");

    whenModal([](QWidget& dialog) { dynamic_cast<QInputDialog&>(dialog).reject(); });
    // Cancelling gives no value at all, which the caller can tell from accepting the unchanged
    // "10".
    EXPECT_FALSE(ui::inputQuery("Volumes", "Quantos volumes?", "10").has_value());
}

}  // namespace
