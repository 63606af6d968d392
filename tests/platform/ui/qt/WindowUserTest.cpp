// The window-test harness on a small form: the user types and clicks through the real widgets,
// answers the message boxes by their buttons (each one counted), double clicks a grid's row;
// the geometry checker finds a control outside its parent, overlapping siblings and a clipped
// caption; the screenshot writer leaves a picture in the build tree.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edits.h"
#include "tests/platform/ui/qt/QtTest.h"
#include "tests/support/qt/GeometryCheck.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/WindowUser.h"

namespace {

using ui::qt::testing::geometryFaults;
using ui::qt::testing::QtTest;
using ui::qt::testing::WindowUser;

// The constructor only builds the form and show() opens it, so a test can add controls before the
// window exists, as the grid test does, or to the open window, as the geometry test does.
class WindowUserTest : public QtTest {
  protected:
    WindowUserTest() {
        form = &ui::createForm<ui::Form>(app, "F_Cliente");
        form->setBounds(0, 0, 400, 260);
        nome = &place<ui::Edit>("E_Nome", 100, 8, 200, 21);
        rotulo = &place<ui::Label>("L_Nome", 8, 10, 80, 16);
        rotulo->setCaption("Nome");
        grava = &place<ui::Button>("B_Grava", 8, 220, 90, 25);
        grava->setCaption("&Grava");
        // The message box runs inside the click: onClick does not return until the box is closed,
        // so a test must queue its answer before it clicks. Only Yes adds a name to gravados.
        grava->onClick.set([this](ui::Component*) {
            if (ui::messageDlg("Grava o cliente " + nome->text() + "?",
                               ui::MessageKind::Confirmation,
                               ui::Buttons::YesNo) == ui::ModalResult::Yes)
                gravados.push_back(nome->text());
        });
    }

    template <class T>
    T& place(const std::string& name, int left, int top, int width, int height) {
        auto& control = form->create<T>(name);
        control.setParent(form);
        // The qualified call runs Control's own setBounds even where T declares or overrides one.
        control.ui::Control::setBounds(left, top, width, height);
        return control;
    }
    void show() {
        form->show();
        ui::qt::testing::settle();
    }

    ui::Form* form = nullptr;
    ui::Edit* nome = nullptr;
    ui::Label* rotulo = nullptr;
    ui::Button* grava = nullptr;
    std::vector<std::string> gravados;
};

TEST_F(WindowUserTest, TypesClicksAndAnswersTheQuestionByItsButton) {
    show();
    WindowUser user(desktop);
    user.type(*form, "E_Nome", "Açougue Boi");
    user.answer("Sim", "Grava o cliente");
    user.click(*form, "B_Grava");
    // The click used up the first answer, so the key press needs one of its own. Answering no
    // leaves gravados at one entry although the question has then been asked twice.
    user.answer("Não");
    user.press(Qt::Key_G, Qt::AltModifier);  // the button's accelerator

    EXPECT_EQ(gravados, std::vector<std::string>{"Açougue Boi"});
    EXPECT_EQ(user.asked("Grava o cliente Açougue Boi?"), 2);
    ASSERT_EQ(user.dialogs().size(), 2u);
    EXPECT_EQ(user.dialogs()[0].title, "Confirmação");
    EXPECT_EQ(user.dialogs()[0].buttons, (std::vector<std::string>{"Sim", "Não"}));
    EXPECT_EQ(user.focused(), grava);
}

TEST_F(WindowUserTest, AWindowNobodyAnsweredFailsTheTestAndIsClosed) {
    show();
    WindowUser user(desktop);
    // The macro catches the failure raised inside the click and passes only if there is exactly
    // one and its text contains the given part. The harness has to close the box itself here, or
    // the click would never return.
    EXPECT_NONFATAL_FAILURE(user.click(*form, "B_Grava"), "unexpected window 'Confirmação'");
    EXPECT_TRUE(gravados.empty()) << "closing the box answers no";
    // The opposite case: an answer is waiting but no window follows, which comes to light when
    // verifyDone() is called.
    user.answer("OK");
    EXPECT_NONFATAL_FAILURE(user.verifyDone(), "no window came up for the answer 'OK'");
}

TEST_F(WindowUserTest, ADoubleClickOnAGridRowFiresTheGridsHandler) {
    data::MemTable clientes;
    clientes.addFieldDef("NOME", data::FieldType::String, 30);
    clientes.open();
    for (const char* n : {"Boi Gordo", "Frigorífico Sul", "Casa de Carnes"}) {
        clientes.append();
        clientes.fieldByName("NOME").setAsString(n);
        clientes.post();
    }
    data::DataSource fonte;
    fonte.setDataset(&clientes);
    auto& grade = place<ui::DBGrid>("G_Clientes", 8, 40, 300, 150);
    grade.setDataSource(&fonte);
    std::vector<std::string> abertos;
    grade.onDblClick.set(
        [&](ui::Component*) { abertos.push_back(clientes.fieldByName("NOME").asString()); });
    show();
    WindowUser user(desktop);
    // Rows count from 0, so row 1 is the second record. The handler reads the table's current
    // record, so the expected name also proves that the table stood on the clicked row when the
    // handler ran.
    user.doubleClickRow(*form, "G_Clientes", 1);
    EXPECT_EQ(abertos, std::vector<std::string>{"Frigorífico Sul"});
    // The table and the data source are locals and end before the fixture destroys the form, so
    // the window is closed while both still exist.
    form->close();
}

TEST_F(WindowUserTest, TheGeometryCheckerFindsWhatAPersonWouldSeeWrong) {
    show();
    // The form starts without faults, so whatever is found below comes from the three changes that
    // follow.
    ASSERT_TRUE(geometryFaults(*desktop.viewOf(*form)).empty());

    // Auto-size goes off before the caption changes; otherwise the label would grow to the longer
    // text and nothing would be clipped.
    rotulo->setAutoSize(false);
    rotulo->setCaption("Nome completo do cliente");  // wider than its 80 pixels
    // E_Nome covers x 100 to 300 and y 8 to 29, this edit x 150 to 250 and y 20 to 41, so they
    // share a strip 100 wide and 9 high.
    place<ui::Edit>("E_Apelido", 150, 20, 100, 21);  // over E_Nome
    // It ends at x 440 and y 265 on a form of 400 by 260. Having no caption either, it accounts
    // for two of the four faults.
    place<ui::Button>("B_Fora", 350, 240, 90, 25);   // past the form's right and bottom, empty
    ui::qt::testing::settle();
    const std::vector<std::string> faults = geometryFaults(*desktop.viewOf(*form));
    const auto has = [&](const std::string& part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("L_Nome: \"Nome completo do cliente\" needs"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("E_Nome (100,8 200x21) overlaps F_Cliente.E_Apelido"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("B_Fora (350,240 90x25) lies outside its parent"))
        << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("B_Fora shows neither a caption nor a glyph"))
        << ::testing::PrintToString(faults);
    EXPECT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
    EXPECT_TRUE(geometryFaults(*desktop.viewOf(*form), {{"E_Apelido", "B_Fora"}, 50}).size() == 3u)
        << "the overlap a form allows is no fault";
}

TEST_F(WindowUserTest, TheScreenshotIsAPictureInTheBuildTree) {
    show();
    const std::filesystem::path file =
        ui::qt::testing::writeScreenshot(*desktop.viewOf(*form)->window(), "harness-form");
    ASSERT_TRUE(std::filesystem::exists(file));
    QImage picture(QString::fromStdString(file.string()));
    // A file that cannot be read as a picture gives a null image of size 0 by 0, so this check
    // covers loading as well as the size.
    EXPECT_EQ(picture.size(), QSize(400, 260));
}

}  // namespace
