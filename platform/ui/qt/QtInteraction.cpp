#include "platform/ui/qt/QtInteraction.h"

#include <dlfcn.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Desktop.h"
#include "platform/ui/qt/Faces.h"
#include "platform/ui/qt/FormView.h"

namespace ui::qt {

namespace {

// Qt keeps run-time state of its own that it never gives back: unloading it with the library
// that uses it (a plug-in closed by its host) would lose that state. The libraries stay loaded
// for the rest of the process once a library using them is loaded.
const bool qtKeptLoaded = [] {
    for (const char* name :
         {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libQt6PrintSupport.so.6"}) {
        if (void* handle = ::dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            ::dlclose(handle);
    }
    return true;
}();

QMessageBox::Icon icon(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Custom:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// "Excel (*.xlsx)|*.xlsx|Todos|*.*" → "Excel (*.xlsx);;Todos (*.*)".
QString qtFilter(const std::string& filter) {
    const QStringList parts = toQt(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = QString(parts[i + 1]).replace(';', ' ');
        out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + pattern + ")");
    }
    return out.join(";;");
}

}  // namespace

bool desktopRunning() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

std::unique_ptr<Interaction> makeDesktopInteraction() {
    return std::make_unique<QtInteraction>();
}

QtInteraction::QtInteraction() : clock_(new QTimer(qApp)) {
    useMetricCompatibleFaces();
    // The model's timers run on the application's clock: the desktop moves it with the real time.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(clock_, &QTimer::timeout, clock_, [since] {
        const auto elapsed = std::chrono::milliseconds(since->restart());
        if (Application* app = Application::currentOrNull()) app->advanceClock(elapsed);
    });
    clock_->start(50);
}
QtInteraction::~QtInteraction() {
    delete clock_;
}

ModalResult QtInteraction::message(const MessageRequest& request) {
    // The box takes the size its text needs; its buttons speak the users' language.
    QMessageBox box(icon(request.kind), toQt(request.caption), toQt(request.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    std::map<QAbstractButton*, ModalResult> results;
    for (const MessageButton& b : messageButtons(request.buttons)) {
        QPushButton* button = box.addButton(toQt(std::string(b.caption)), QMessageBox::ActionRole);
        results[button] = b.result;
        if (results.size() == 1) box.setDefaultButton(button);
        if (b.result == escapeResult(request.buttons)) box.setEscapeButton(button);
    }
    box.exec();
    const auto chosen = results.find(box.clickedButton());
    return chosen != results.end() ? chosen->second : escapeResult(request.buttons);
}

void QtInteraction::runModal(Form& form) {
    QEventLoop loop;
    auto settle = [&form, &loop] {
        if (form.settleModal()) loop.quit();
    };
    views_[&form] = std::make_unique<FormView>(form, settle);
    try {
        views_[&form]->showWindow(true);
        // A form may end its modal state while it is shown (a handler of onShow or onActivate).
        if (!form.settleModal()) loop.exec();
        // The loop ended without the form (the application is quitting): the user cancels.
        if (!form.settleModal()) {
            form.setModalResult(ModalResult::Cancel);
            if (!form.settleModal()) throw Error("The window " + form.name() + " cannot be closed");
        }
    } catch (...) {
        views_.erase(&form);
        throw;
    }
    views_.erase(&form);
}

void QtInteraction::formShown(Form& form) {
    auto& view = views_[&form];
    if (view == nullptr || view->form() != &form)
        view = std::make_unique<FormView>(form, [this] { pruneLater(); });
    view->showWindow(false);
}

FormView* QtInteraction::viewOf(const Form& form) const {
    auto it = views_.find(&form);
    return it == views_.end() || it->second->form() != &form ? nullptr : it->second.get();
}

Form* QtInteraction::formOfWindow(const QWidget* window) const {
    for (const auto& [form, view] : views_) {
        if (view->form() != nullptr && view->window() == window) return view->form();
    }
    return nullptr;
}

void QtInteraction::pruneLater() {
    // Never inside a view's own action: its window may still be on the stack.
    QTimer::singleShot(0, qApp, [this] {
        std::erase_if(views_, [](const auto& e) { return e.second->form() == nullptr; });
    });
}

std::optional<std::string> QtInteraction::saveFile(const SaveDialogRequest& request) {
    QString proposed = toQt(request.initialDir);
    if (!request.fileName.empty())
        proposed =
            proposed.isEmpty() ? toQt(request.fileName) : proposed + "/" + toQt(request.fileName);
    QFileDialog dialog(QApplication::activeWindow(), toQt(request.title), proposed,
                       qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(toQt(request.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fromQt(dialog.selectedFiles().front());
}

std::optional<PrintSettings> QtInteraction::print(const PrintDialogRequest& request) {
    QPrinter printer;
    printer.setCopyCount(request.copies);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(toQt(request.title));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, request.printToFile);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const std::string file = request.printToFile ? fromQt(printer.outputFileName()) : std::string();
    return PrintSettings{fromQt(printer.printerName()), printer.copyCount(), file};
}

std::optional<std::string> QtInteraction::inputText(const InputRequest& request) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(toQt(request.caption));
    dialog.setLabelText(toQt(request.prompt));
    dialog.setTextValue(toQt(request.value));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return fromQt(dialog.textValue());
}

}  // namespace ui::qt
