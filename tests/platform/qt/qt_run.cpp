/*
 * Implements the QtRun fixture and its input helpers. The platform hooks built in hooksFor record
 * every message box and folder dialog in the run and answer the dialog from folderAnswers, so no
 * dialog waits for a user. The other methods find the real window behind a controller and drive
 * widgets with simulated input, running the event loop for up to kPatienceMs.
 */
#include "qt_run.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include "ui/start/start_layout.h"

namespace qx::qt::test {
namespace {

QtPlatformHooks hooksFor(QtRun& run) {
    QtPlatformHooks hooks;
    // The box is recorded and never executed, which is how it closes without a click. onlyOk needs
    // the standard buttons to be exactly OK, and any modality other than none counts as modal.
    hooks.runMessageBox = [&run](QMessageBox& box) {
        run.messages.push_back({box.windowTitle(), box.text(), box.standardButtons() == QMessageBox::Ok,
                                box.windowModality() != Qt::NonModal});
    };
    hooks.runFolderDialog = [&run](QFileDialog& dialog) {
        run.folderDialogs.push_back(
            {dialog.windowTitle(),
             dialog.fileMode() == QFileDialog::Directory && dialog.testOption(QFileDialog::ShowDirsOnly),
             dialog.parentWidget()});
        // An empty queue and a queued nullopt both answer with no URL, which stands for cancel;
        // each queued answer is used once, in the order queued.
        if (run.folderAnswers.empty()) return QList<QUrl>();
        const std::optional<QUrl> answer = run.folderAnswers.front();
        run.folderAnswers.pop_front();
        return answer ? QList<QUrl>{*answer} : QList<QUrl>();
    };
    hooks.quit = [&run] { ++run.quits; };
    return hooks;
}

}  // namespace

// hooksFor captures *this before platform is built; the recording members are declared above
// platform, so they already exist when the hooks are stored.
QtRun::QtRun() : platform(hooksFor(*this)) {
    app.start();
}

QtRun::~QtRun() {
    // Windows unloaded by "Exit" wait for the event loop to delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<QString> QtRun::messageTexts() const {
    std::vector<QString> texts;
    for (const MessageSeen& message : messages) texts.push_back(message.text);
    return texts;
}

QtWindow& QtRun::windowOf(const WindowController& controller) const {
    QtWindow* window = platform.window(controller);
    if (window == nullptr) throw std::runtime_error("the window has no real window");
    return *window;
}

QtWindow& QtRun::settingsWindow() {
    if (app.settingsWindow() == nullptr) throw std::runtime_error("the settings window is not loaded");
    return windowOf(*app.settingsWindow());
}

QtWindow& QtRun::openSettings() {
    QWidget& link = *startWindow().control(Form1Control::Label5);
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    // The wait needs the window both loaded and shown, and checks loading first because
    // settingsWindow throws while the window is not loaded; a time-out throws rather than
    // returning a window.
    if (!QTest::qWaitFor([this] { return app.settingsWindow() != nullptr && settingsWindow().isVisible(); },
                         kPatienceMs)) {
        throw std::runtime_error("the settings window did not open");
    }
    return settingsWindow();
}

bool pickWithKeyboard(QComboBox& selector, const QString& item) {
    // An item that is not in the list fails at once, before any key is sent; focus comes first so
    // that F4 reaches the selector.
    if (selector.findText(item) < 0 || !focus(selector)) return false;
    QTest::keyClick(&selector, Qt::Key_F4);
    QAbstractItemView* list = selector.view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, kPatienceMs)) return false;
    QTest::keyClick(list, Qt::Key_Home);
    // At most count steps are taken, so the loop always ends; with the items Auto and Manual, Home
    // lands on Auto and one Down reaches Manual.
    for (int step = 0; step < selector.count() && list->currentIndex().data().toString() != item; ++step) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    if (list->currentIndex().data().toString() != item) return false;
    QTest::keyClick(list, Qt::Key_Return);
    return QTest::qWaitFor([list] { return !list->isVisible(); }, kPatienceMs);
}

bool focus(QWidget& widget) {
    QWidget* window = widget.window();
    window->activateWindow();
    // The window is activated and waited for first, because a widget in an inactive window does
    // not get keyboard focus.
    if (!QTest::qWaitForWindowActive(window, kPatienceMs)) return false;
    widget.setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&widget] { return widget.hasFocus(); }, kPatienceMs);
}

}  // namespace qx::qt::test
