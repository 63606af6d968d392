// The desktop renderer against a sample form: the window mirrors the model, user input goes
// back through the model's paths, and changes made by handlers or the dataset show up.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/GridModel.h"
#include "tests/platform/ui/qt/QtTest.h"

namespace {

using ui::qt::testing::QtTest;
using ui::qt::testing::whenModal;

// Shows a sample form over a three-row table in a Qt window and checks that the two stay in step.
// The fixture fills the table, connects the data source, creates and shows the form, then keeps
// its view for finding widgets. Tests act on a widget and read the model or the dataset, or change
// those and read the widget. The form's own handlers leave traces, such as the field value at the
// click, the answer to a message and the log lines, that show what ran and in which order. Modal
// windows are answered by a handler registered before they open.
class SampleForm : public ui::Form {
  public:
    // create() makes a control a component of the form, while setParent() decides where it sits;
    // bounds count from that parent. The data source is kept by address, so it has to live as long
    // as the controls use it.
    explicit SampleForm(data::DataSource& pedidos) {
        setCaption("Pedidos de venda");
        setBounds(0, 0, 640, 420);
        Topo = &create<ui::Panel>("Topo");
        Topo->setParent(this);
        Topo->setAlign(ui::Align::Top);
        Topo->setHeight(70);
        Rotulo = &create<ui::Label>("Rotulo");
        Rotulo->setParent(Topo);
        Rotulo->setCaption("Cliente:");
        Rotulo->setBounds(8, 10, 60, 16);
        Cliente = &create<ui::DBEdit>("Cliente");
        Cliente->setParent(Topo);
        Cliente->setBounds(70, 8, 160, 21);
        Cliente->setDataSource(&pedidos);
        Cliente->setDataField("CLIENTE");
        Cliente->setTabStop(true);
        Grava = &create<ui::Button>("Grava");
        Grava->setParent(Topo);
        // The ampersand marks the accelerator and stays part of the caption, in the model and on
        // the button.
        Grava->setCaption("&Grava");
        Grava->setBounds(240, 8, 75, 25);
        Grava->setTabStop(true);
        Grava->onClick.bind(this, &SampleForm::GravaClick);
        Oculta = &create<ui::Button>("Oculta");
        Oculta->setParent(Topo);
        Oculta->setCaption("Oculta");
        Oculta->setBounds(320, 8, 75, 25);
        Oculta->onClick.bind(this, &SampleForm::OcultaClick);
        Ativo = &create<ui::CheckBox>("Ativo");
        Ativo->setParent(Topo);
        Ativo->setCaption("Ativo");
        Ativo->setBounds(8, 40, 80, 17);
        Inativo = &create<ui::Button>("Inativo");
        Inativo->setParent(Topo);
        Inativo->setCaption("Inativo");
        Inativo->setBounds(400, 8, 75, 25);
        Inativo->setEnabled(false);
        Grade = &create<ui::Grid>("Grade");
        Grade->setParent(this);
        // The grid takes what the aligned neighbours leave: below the 70 of the top panel and
        // above the 40 of the log.
        Grade->setAlign(ui::Align::Client);
        Vista = &create<ui::GridTableView>("Vista");
        Vista->setDataSource(&pedidos);
        Vista->createColumn("VistaID", "ID").setCaption("Pedido");
        Vista->createColumn("VistaCLIENTE", "CLIENTE").setCaption("Cliente");
        Vista->createColumn("VistaVALOR", "VALOR").setCaption("Valor");
        // The style is asked for by row and column, but the column is ignored, so a row is
        // coloured whole. With the fixture's data 30 and 20 exceed 15 and turn red; 10 gets a
        // style without a colour.
        Vista->onGetContentStyle = [](ui::GridTableView& v, int row, ui::GridColumn&) {
            ui::CellStyle style;
            if (v.value(row, *v.columnByFieldName("VALOR")).toFloat() > 15)
                style.color = ui::colors::Red;
            return style;
        };
        Tipo = &create<ui::RadioGroup>("Tipo");
        Tipo->setParent(Topo);
        Tipo->setCaption("Tipo");
        Tipo->setItems({"Venda", "Bonificação"});
        Tipo->setBounds(480, 2, 150, 66);
        Log = &create<ui::RichEdit>("Log");
        Log->setParent(this);
        Log->setAlign(ui::Align::Bottom);
        Log->setHeight(40);
        Menu = &create<ui::MainMenu>("Menu");
        Arquivo = &create<ui::MenuItem>("Arquivo1");
        Arquivo->setCaption("&Arquivo");
        Menu->add(*Arquivo);
        Registra = &create<ui::MenuItem>("Registra1");
        Registra->setCaption("&Registra");
        Arquivo->add(*Registra);
        // The handler writes a red line and then disables its own item, so one trigger shows that
        // both the log and the menu follow the model.
        Registra->onClick.set([this](ui::Component*) {
            Log->appendLine("Registrado", ui::colors::Red);
            Registra->setEnabled(false);
        });
        setMenu(Menu);
        // The level links the view to the grid: it is given the view and then added, and the grid
        // shows Vista's columns through it.
        auto& level = create<ui::GridLevel>("Nivel");
        level.setGridView(Vista);
        Grade->addLevel(level);
    }

    void GravaClick(ui::Component*) {
        // The field is read before the message opens, so this holds what the dataset contained
        // when the click arrived. The answer is set only once the dialog has returned.
        clienteNoClique = Cliente->link().field()->asString();
        resposta =
            ui::messageDlg("Grava o pedido?", ui::MessageKind::Confirmation, ui::Buttons::YesNo);
    }
    void OcultaClick(ui::Component*) { Ativo->setVisible(false); }

    // These pointers only give access to components the form holds; a test that destroys one sets
    // its pointer to null.
    ui::Panel* Topo;
    ui::Label* Rotulo;
    ui::DBEdit* Cliente;
    ui::Button* Grava;
    ui::Button* Oculta;
    ui::Button* Inativo;
    ui::CheckBox* Ativo;
    ui::RadioGroup* Tipo;
    ui::RichEdit* Log;
    ui::MainMenu* Menu;
    ui::MenuItem* Arquivo;
    ui::MenuItem* Registra;
    ui::Grid* Grade;
    ui::GridTableView* Vista;
    std::string clienteNoClique;
    // Stays None until GravaClick has had its message answered.
    ui::ModalResult resposta = ui::ModalResult::None;
};

class FormViewTest : public QtTest {
  protected:
    FormViewTest() {
        pedidos.addFieldDef("ID", data::FieldType::Integer);
        pedidos.addFieldDef("CLIENTE", data::FieldType::String, 20);
        pedidos.addFieldDef("VALOR", data::FieldType::Float);
        pedidos.open();
        // The order matters to the tests: rows 0, 1 and 2 are Carla, Ana and Bruno, and only Ana's
        // value lies below the limit of the cell colour.
        for (auto [id, cliente, valor] : {std::tuple{1, "Carla", 30.0}, std::tuple{2, "Ana", 10.0},
                                          std::tuple{3, "Bruno", 20.0}}) {
            pedidos.append();
            pedidos.fieldByName("ID").setAsInteger(id);
            pedidos.fieldByName("CLIENTE").setAsString(cliente);
            pedidos.fieldByName("VALOR").setAsFloat(valor);
            pedidos.post();
        }
        // Appending leaves the cursor on the last record; going back makes Carla the current one
        // before the form is created and shown.
        pedidos.first();
        fonte.setDataset(&pedidos);
        form = &ui::createForm<SampleForm>(app, "F_Pedidos", fonte);
        form->show();
        view = desktop.viewOf(*form);
    }

    template <class W>
    W& widget(const ui::Control& c) {
        auto* w = qobject_cast<W*>(view->widgetOf(c));
        // The cast gives null both for a missing widget and for one of another class; throwing
        // fails the test with the control's name instead of going on with a null pointer.
        if (w == nullptr)
            throw std::runtime_error("no widget of the expected kind for " + c.name());
        return *w;
    }
    // The widget of the grid contains the table view rather than being one, so it is searched for
    // below it.
    QTableView& table() { return *view->widgetOf(*form->Grade)->findChild<QTableView*>(); }

    void typeInto(QWidget& w, const QString& text) {
        for (QChar ch : text) {
            // Each character is a key press that carries its text and no key code. sendEvent
            // delivers it at once, so the edit has handled it before the next one.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&w, &key);
        }
    }

    data::MemTable pedidos;
    // Members are destroyed in reverse order, so the data source goes before the dataset it points
    // to.
    data::DataSource fonte;
    SampleForm* form = nullptr;
    ui::qt::FormView* view = nullptr;
};

TEST_F(FormViewTest, TheWindowMirrorsTheModel) {
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->window()->isVisible());
    EXPECT_EQ(view->window()->windowTitle(), "Pedidos de venda");
    EXPECT_EQ(widget<QLabel>(*form->Rotulo).text(), "Cliente:");
    EXPECT_EQ(widget<QLineEdit>(*form->Cliente).text(), "Carla");
    EXPECT_EQ(widget<QPushButton>(*form->Grava).text(), "&Grava");
    EXPECT_FALSE(widget<QPushButton>(*form->Inativo).isEnabled());
    // The same numbers as in the form's constructor, because geometry counts from the parent, here
    // the top panel.
    EXPECT_EQ(widget<QLabel>(*form->Rotulo).geometry(), QRect(8, 10, 60, 16));
    // The top panel fills the width; the grid takes the rest of the client area.
    EXPECT_EQ(view->widgetOf(*form->Topo)->width(), view->widgetOf(*form)->width());
    EXPECT_EQ(view->widgetOf(*form->Grade)->y(), 70);

    QAbstractItemModel& rows = *table().model();
    ASSERT_EQ(rows.rowCount(), 3);
    ASSERT_EQ(rows.columnCount(), 3);
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), "Cliente");
    EXPECT_EQ(rows.index(1, 1).data().toString(), "Ana");
    EXPECT_EQ(rows.index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    // Row 1 holds 10, so its style sets no colour and the model gives no background at all rather
    // than a white one.
    EXPECT_FALSE(rows.index(1, 2).data(Qt::BackgroundRole).isValid());
    // The selected row follows the current record, which first() put at row 0.
    EXPECT_EQ(table().selectionModel()->selectedRows().value(0).row(), 0);
}

TEST_F(FormViewTest, TypedTextReachesTheFieldBeforeTheClickAndTheMessageIsAnswered) {
    QLineEdit& cliente = widget<QLineEdit>(*form->Cliente);
    // Focusing the widget makes its control the active one in the model; without that there would
    // be no edit to leave when the button is clicked.
    cliente.setFocus();
    ASSERT_EQ(form->activeControl(), form->Cliente);
    // End puts the caret behind "Carla" and drops a selection the focus may have made, so the
    // typing adds to the name and does not replace it.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&cliente, &end);
    typeInto(cliente, " Souza");
    EXPECT_EQ(form->Cliente->text(), "Carla Souza");
    EXPECT_EQ(cliente.text(), "Carla Souza");

    QString shown;
    whenModal([&](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        shown = box.text();
        ASSERT_EQ(box.buttons().size(), 2);
        EXPECT_EQ(box.buttons()[0]->text(), "&Sim");
        EXPECT_EQ(box.buttons()[1]->text(), "&Não");
        box.buttons()[0]->click();
    });
    // QPushButton::click() does not move the Qt focus as a mouse press may. The typed text must
    // therefore reach the field on the click's way through the model, before GravaClick reads it.
    widget<QPushButton>(*form->Grava).click();
    EXPECT_EQ(shown, "Grava o pedido?");
    EXPECT_EQ(form->clienteNoClique, "Carla Souza");
    EXPECT_EQ(form->resposta, ui::ModalResult::Yes);
    EXPECT_EQ(pedidos.fieldByName("CLIENTE").asString(), "Carla Souza");
}

TEST_F(FormViewTest, HandlersAndTheDatasetChangeWhatIsShown) {
    QCheckBox& ativo = widget<QCheckBox>(*form->Ativo);
    ativo.click();
    EXPECT_TRUE(form->Ativo->isChecked());
    EXPECT_TRUE(ativo.isChecked());
    EXPECT_FALSE(ativo.isHidden());
    widget<QPushButton>(*form->Oculta).click();
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // it reflects the control's own visibility.
    EXPECT_TRUE(ativo.isHidden());

    pedidos.next();
    // Moving the dataset moves both the selected row and the text of the edit.
    EXPECT_EQ(table().selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(widget<QLineEdit>(*form->Cliente).text(), "Ana");
    // Emits the table's click signal for the third row; rows count from 0, so row 2 is the record
    // with ID 3.
    table().clicked(table().model()->index(2, 0));
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 3);

    pedidos.append();
    pedidos.fieldByName("ID").setAsInteger(4);
    pedidos.fieldByName("CLIENTE").setAsString("Dora");
    pedidos.post();
    EXPECT_EQ(table().model()->rowCount(), 4);
    form->Grava->setCaption("Salva");
    EXPECT_EQ(widget<QPushButton>(*form->Grava).text(), "Salva");
}

TEST_F(FormViewTest, MenusRadioGroupsAndRichTextGoThroughTheModel) {
    auto* bar = view->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "&Arquivo");
    // value(0) gives null for an empty menu, which the next assertion reports.
    QAction* registra = bar->actions()[0]->menu()->actions().value(0);
    ASSERT_NE(registra, nullptr);
    registra->trigger();
    EXPECT_FALSE(registra->isEnabled()) << "the handler disabled the item";
    EXPECT_EQ(form->Log->lines(), std::vector<std::string>{"Registrado"});
    // The rich text is searched as HTML, where red is written "#ff0000"; -1 would mean it was not
    // found.
    EXPECT_NE(widget<QTextEdit>(*form->Log).toHtml().indexOf("#ff0000"), -1)
        << "the line keeps its colour";

    auto radios = widget<QGroupBox>(*form->Tipo).findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[1]->text(), "Bonificação");
    radios[1]->click();
    EXPECT_EQ(form->Tipo->itemIndex(), 1);
    // Set by code this time: the choice has to move back to the first button and clear the second.
    form->Tipo->setItemIndex(0);
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_FALSE(radios[1]->isChecked());
}

TEST_F(FormViewTest, PagesFollowTheModelAndTheUsersTab) {
    auto& folhas = ui::createForm<ui::Form>(app, "F_Folhas");
    auto& pages = folhas.create<ui::PageControl>("Paginas");
    pages.setParent(&folhas);
    pages.setAlign(ui::Align::Client);
    ui::TabSheet* sheets[2];
    for (int i = 0; i < 2; ++i) {
        sheets[i] = &folhas.create<ui::TabSheet>("Folha" + std::to_string(i + 1));
        sheets[i]->setPageControl(&pages);
        sheets[i]->setCaption(i == 0 ? "Geral" : "Itens");
    }
    // The first page is chosen before the window exists, so that the later change to the second
    // can come only from the tab.
    pages.setActivePage(sheets[0]);
    folhas.show();
    auto* tabs = qobject_cast<QTabWidget*>(desktop.viewOf(folhas)->widgetOf(pages));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Itens");
    // Changing the index emits the same change signal as a click on the tab.
    tabs->setCurrentIndex(1);  // the user's click on the tab
    EXPECT_EQ(pages.activePage(), sheets[1]);
    pages.setActivePage(sheets[0]);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(FormViewTest, TimersTickWhileTheEventLoopRuns) {
    auto& relogio = form->create<ui::Timer>("Relogio");
    int ticks = 0;
    relogio.onTimer.set([&](ui::Component*) { ++ticks; });
    relogio.setInterval(20);
    relogio.setEnabled(true);
    QElapsedTimer waited;
    waited.start();
    // Timers fire only while events are processed, so the test runs them itself. Two ticks of 20
    // ms need about 40 ms; the limit of 5 seconds makes a timer that does not fire a failure
    // instead of an endless wait.
    while (ticks < 2 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // One pass may deliver more than one tick, so the count can go past 2.
    EXPECT_GE(ticks, 2);
}

TEST_F(FormViewTest, AModalFormRunsUntilItsButtonEndsIt) {
    auto& dialog = ui::createForm<ui::Form>(app, "F_Confirma");
    dialog.setCaption("Confirma");
    auto& ok = dialog.create<ui::Button>("OK");
    ok.setParent(&dialog);
    ok.setCaption("OK");
    // The button needs no handler: its modal result alone ends showModal() and becomes the answer.
    ok.setModalResult(ui::ModalResult::OK);
    ok.setBounds(10, 10, 75, 25);
    QString title;
    whenModal([&](QWidget& window) {
        title = window.windowTitle();
        // Found by object name, which the view takes from the control's name and not from its
        // caption.
        window.findChild<QPushButton*>("OK")->click();
    });
    EXPECT_EQ(dialog.showModal(), ui::ModalResult::OK);
    EXPECT_EQ(title, "Confirma");
    // The view is gone once the modal run ends, though the form still exists and can be asked
    // about.
    EXPECT_EQ(desktop.viewOf(dialog), nullptr);
}

TEST_F(FormViewTest, ClosingTheWindowAsksTheModel) {
    view->window()->close();
    // Closing hides the form and does not free it, so the view and its window can still be read.
    EXPECT_EQ(form->state(), ui::FormState::Hidden);
    EXPECT_FALSE(view->window()->isVisible());
}

// A menu item freed while its form lives takes its action with it; nothing keeps a pointer to it.
TEST_F(FormViewTest, AFreedMenuItemLeavesTheMenu) {
    auto* bar = view->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // A QPointer turns null when its object is deleted, so the end of the action can be checked
    // without touching freed memory.
    QPointer<QAction> registra = bar->actions()[0]->menu()->actions().value(0);
    ASSERT_FALSE(registra.isNull());
    form->destroyComponent(*form->Registra);
    form->Registra = nullptr;
    // The link from action to item is cut at once, while the action itself lives on until its
    // deferred deletion below.
    EXPECT_EQ(view->menuItemOf(registra), nullptr);
    registra->trigger();  // runs nothing
    QApplication::processEvents();
    // processEvents() does not carry out deletions requested with deleteLater() at this level, so
    // they are sent explicitly; otherwise the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(registra.isNull());
    // The handler would have added a line, so an empty log shows that the late trigger did not
    // reach it.
    EXPECT_TRUE(form->Log->lines().empty());
}

TEST_F(FormViewTest, AFreedControlLeavesTheWindow) {
    // The widget is fetched while the control still exists, since the control is what the view
    // finds it by.
    QPointer<QWidget> ativo = view->widgetOf(*form->Ativo);
    form->destroyComponent(*form->Ativo);
    form->Ativo = nullptr;
    QApplication::processEvents();
    // As for the menu item, the deferred deletion has to be sent before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ativo.isNull());
}

}  // namespace
