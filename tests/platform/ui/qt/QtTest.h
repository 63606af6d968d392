#pragma once
// The fixture of renderer tests: one offscreen QApplication for the program, a fresh form-model
// application whose user is the desktop (QtInteraction), and a driver that answers the dialog or
// modal window in front from inside its event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "platform/ui/Application.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/support/qt/QtApplication.h"

namespace ui::qt::testing {

// Runs `answer` with the modal widget in front once the next dialog or modal window is up.
// The answer must end that dialog or window, or the test hangs; a watchdog fails it instead.
inline void whenModal(std::function<void(QWidget&)> answer) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            timer->stop();
            answer(*modal);
        } else if (++*tries > 500) {
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << "no dialog came up";
        }
    });
    timer->start(10);
}

class QtTest : public ::testing::Test {
  protected:
    QtTest() { app.setInteraction(&desktop); }
    ~QtTest() override {
        app.destroyComponents();
        QApplication::processEvents();
    }

    QApplication& qt = qtApplication();
    Application app;
    QtInteraction desktop;
};

// A renderer test around one form of its own: shows it and reads where its controls landed.
class FormWindowTest : public QtTest {
  protected:
    void show() {
        form->show();
        settle();
        view = desktop.viewOf(*form);
    }
    QRect at(const ui::Control& c) { return view->widgetOf(c)->geometry(); }
    QSize client() { return view->widgetOf(*form)->size(); }

    ui::Form* form = nullptr;
    ui::qt::FormView* view = nullptr;
};

}  // namespace ui::qt::testing
