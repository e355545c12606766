#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/qt/accessibility.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/images.h"
#include "platform/qt/key_preview.h"
#include "platform/qt/qt_window.h"

namespace qx::qt {

QtPlatform::QtPlatform(QtPlatformHooks hooks) : hooks_(std::move(hooks)) {
    if (!hooks_.runMessageBox) hooks_.runMessageBox = [](QMessageBox& box) { box.exec(); };
    if (!hooks_.runFolderDialog) {
        hooks_.runFolderDialog = [](QFileDialog& dialog) {
            return dialog.exec() == QDialog::Accepted ? dialog.selectedUrls() : QList<QUrl>();
        };
    }
    if (!hooks_.quit) hooks_.quit = [] { QCoreApplication::exit(0); };
    // Read once, for every window and dialog the program shows.
    QApplication::setWindowIcon(programIcon());
    installAccessibility();
    keyPreview_ = std::make_unique<KeyPreview>(
        [this](QtWindow& window, int characterCode) { return previewKey(window, characterCode); });
    QCoreApplication::instance()->installEventFilter(keyPreview_.get());
}

QtPlatform::~QtPlatform() {
    QCoreApplication::instance()->removeEventFilter(keyPreview_.get());
    // The controllers may be gone already; their windows must not reach back to them.
    for (auto& [controller, window] : windows_) window->forget();
}

QtWindow& QtPlatform::windowFor(WindowController& controller) {
    if (QtWindow* loaded = window(controller)) return *loaded;
    auto made = std::make_unique<QtWindow>(controller, frameExtent());
    QtWindow& window = *made;
    windows_.emplace(&controller, std::move(made));
    return window;
}

// What the desktop adds around a window, as seen on the window shown last (hidden since, as the
// start window is when the settings window opens); nothing before any was shown.
FrameExtent QtPlatform::frameExtent() const {
    if (lastShown_ == nullptr) return {};
    const QSize extra = lastShown_->frameGeometry().size() - lastShown_->geometry().size();
    return {extra.width(), extra.height()};
}

QtWindow* QtPlatform::window(const WindowController& controller) const {
    const auto found = windows_.find(&controller);
    return found != windows_.end() ? found->second.get() : nullptr;
}

QWidget* QtPlatform::messageOwner() const {
    for (const auto& [controller, window] : windows_) {
        if (window->isVisible() && window->isActiveWindow()) return window.get();
    }
    for (const auto& [controller, window] : windows_) {
        if (window.get() == lastShown_ && window->isVisible()) return window.get();
    }
    return nullptr;
}

void QtPlatform::showMessage(std::string_view prompt) {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(messageOwner(), prompt);
    hooks_.runMessageBox(*box);
}

std::optional<std::string> QtPlatform::browseForFolder(WindowController& owner, std::string_view title) {
    const std::unique_ptr<QFileDialog> dialog = makeFolderDialog(window(owner), title);
    return chosenFolder(hooks_.runFolderDialog(*dialog));
}

void QtPlatform::showWindow(WindowController& controller) {
    QtWindow& window = windowFor(controller);
    lastShown_ = &window;
    window.present();
}

void QtPlatform::hideWindow(WindowController& controller) {
    if (QtWindow* window = this->window(controller)) window->hide();
}

void QtPlatform::unloadWindow(WindowController& controller) {
    const auto found = windows_.find(&controller);
    if (found == windows_.end()) return;
    // The unload comes from a click on one of the window's own buttons, still being handled: the
    // window is handed to Qt, to be deleted once that click is done with.
    QtWindow* window = found->second.release();
    windows_.erase(found);
    if (lastShown_ == window) lastShown_ = nullptr;
    window->detach();
    window->hide();
    window->deleteLater();
}

WindowPosition QtPlatform::windowPosition(const WindowController& controller) {
    const QtWindow* window = this->window(controller);
    return window != nullptr ? window->position() : WindowPosition{};
}

void QtPlatform::moveWindow(WindowController& controller, WindowPosition position) {
    windowFor(controller).moveTo(position);
}

void QtPlatform::endProgram() {
    if (ended_) return;
    ended_ = true;
    for (const auto& [controller, window] : windows_) {
        window->detach();
        window->hide();
    }
    hooks_.quit();
}

// Not const: the key may end the program through this platform, which sets ended_ read below.
bool QtPlatform::previewKey(QtWindow& window, int characterCode) {  // NOLINT(readability-make-member-function-const)
    if (ended_) return true;
    window.keyPressed(characterCode);
    // Once the program has ended the key goes nowhere else.
    return ended_;
}

}  // namespace qx::qt
