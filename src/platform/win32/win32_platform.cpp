/*
 * Runs the Windows side of the program: a message loop that lets each window's controller see keys
 * before the dialog manager does, plus the calls by which controllers show, hide, move and unload
 * their windows. Native windows are created on first use by nativeWindow and kept in windows_,
 * keyed by controller. controllerOf maps any message's window to a controller through its root
 * window. Unloaded windows wait in unloaded_ until the current message has been dispatched, so a
 * handler that unloads its own window does not free the object it is running in.
 */
#include "platform/win32/win32_platform.h"

#include <cmath>

#include "model/wide_text.h"
#include "platform/win32/folder_browser.h"
#include "platform/win32/picture_box.h"
#include "platform/win32/twips.h"
#include "ui/start/start_layout.h"
#include "ui/user_input.h"
#include "ui/window_controller.h"

namespace qx::win32 {
namespace {

// Keys that the dialog manager keeps for itself, so that no WM_CHAR of theirs ever reaches the
// loop, with the character each would have typed.
struct DialogKey {
    WPARAM virtualKey;
    int characterCode;
};
constexpr DialogKey kDialogKeys[] = {{VK_ESCAPE, kEscapeKey}, {VK_RETURN, kReturnKey}};

// Window positions that the window manager can hold; a drag that would go beyond them leaves the
// window where it is.
constexpr double kScreenLimit = 32767;

// Whole screen pixels for a twips value at this dpi, or none when the exact value lies beyond
// kScreenLimit either way; a value that works out to 40000 pixels gives none.
std::optional<int> screenPixels(float twips, unsigned dpi) {
    const double pixels = exactPixels(twips, dpi);
    // Written as a negated <= so that a NaN, for which every comparison is false, is also refused.
    if (!(std::fabs(pixels) <= kScreenLimit)) return std::nullopt;
    return nearestPixel(pixels);
}

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {
    // The && skips registering the picture-box class once the window class has failed; ready_ is
    // false if either fails.
    ready_ = NativeWindow::registerWindowClass(instance) && registerPictureBoxClass(instance);
}

Win32Platform::~Win32Platform() = default;

// Pumps messages until WM_QUIT (GetMessageW gives 0), returning its wParam, or until GetMessageW
// fails (-1), returning 1.
int Win32Platform::run() {
    MSG message;
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        // Before the dialog manager, which would otherwise consume Escape and Return without any
        // WM_CHAR for them.
        previewKey(message);
        const WindowController* controller = controllerOf(message.hwnd);
        const auto found = windows_.find(controller);
        HWND dialog = found != windows_.end() ? found->second->handle() : nullptr;
        // IsDialogMessageW handles the message itself (Tab navigation and the like) when it
        // returns nonzero; only messages of this platform's windows are offered to it.
        if (dialog == nullptr || !IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Windows unloaded while this message was handled are released only now, after their
        // handlers have returned.
        unloaded_.clear();
    }
    return got < 0 ? 1 : static_cast<int>(message.wParam);
}

// Each WM_CHAR goes to the controller as typed; a WM_KEYDOWN of Escape or Return becomes
// kEscapeKey or kReturnKey unless the focused control claims the key.
void Win32Platform::previewKey(const MSG& message) {
    WindowController* controller = controllerOf(message.hwnd);
    if (controller == nullptr) return;
    if (message.message == WM_CHAR) {
        controller->keyPress(static_cast<int>(message.wParam));
        return;
    }
    if (message.message != WM_KEYDOWN) return;
    for (const DialogKey& key : kDialogKeys) {
        if (message.wParam != key.virtualKey) continue;
        // A control that asks for the key gets it, and its WM_CHAR comes through the loop later.
        const LRESULT wanted =
            SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
        if ((wanted & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) == 0) controller->keyPress(key.characterCode);
    }
}

// Linear search of windows_ for the root of the given window, so a child control maps to its
// top-level window's controller; null for windows this platform did not create.
WindowController* Win32Platform::controllerOf(HWND handle) const {
    if (handle == nullptr) return nullptr;
    HWND root = GetAncestor(handle, GA_ROOT);
    for (const auto& [controller, window] : windows_) {
        if (window->handle() == root) return const_cast<WindowController*>(controller);
    }
    return nullptr;
}

// Creates the window on first use; when creation fails nothing is stored, so the next call tries
// again.
NativeWindow* Win32Platform::nativeWindow(WindowController& window) {
    auto found = windows_.find(&window);
    if (found != windows_.end()) return found->second.get();
    std::unique_ptr<NativeWindow> created = NativeWindow::create(window, palette_, instance_);
    if (!created) return nullptr;
    return windows_.emplace(&window, std::move(created)).first->second.get();
}

void Win32Platform::showMessage(std::string_view prompt) {
    HWND active = GetActiveWindow();
    const std::wstring text = widen(prompt);
    const std::wstring caption = widen(kApplicationTitle);
    // The box is owned by the active window only when that is one of the controllers' windows.
    MessageBoxW(controllerOf(active) != nullptr ? active : nullptr, text.c_str(), caption.c_str(), MB_OK);
}

std::optional<std::string> Win32Platform::browseForFolder(WindowController& owner, std::string_view title) {
    NativeWindow* window = nativeWindow(owner);
    return win32::browseForFolder(window != nullptr ? window->handle() : nullptr, title);
}

void Win32Platform::showWindow(WindowController& window) {
    NativeWindow* native = nativeWindow(window);
    if (native == nullptr) return;
    ShowWindow(native->handle(), SW_SHOW);
    SetForegroundWindow(native->handle());
}

void Win32Platform::hideWindow(WindowController& window) {
    // Asking to hide a window that does not exist yet creates it first.
    if (NativeWindow* native = nativeWindow(window); native != nullptr) ShowWindow(native->handle(), SW_HIDE);
}

void Win32Platform::unloadWindow(WindowController& window) {
    auto found = windows_.find(&window);
    if (found == windows_.end()) return;
    // destroy() runs now, but the object is kept in unloaded_ until run() clears it, since this
    // may be called from that window's own handler.
    found->second->destroy();
    unloaded_.push_back(std::move(found->second));
    windows_.erase(found);
}

WindowPosition Win32Platform::windowPosition(const WindowController& window) {
    // Only a drag asks, and a drag needs a window on the screen.
    const auto found = windows_.find(&window);
    if (found == windows_.end()) return {};
    RECT outer;
    GetWindowRect(found->second->handle(), &outer);
    const unsigned dpi = windowDpi(found->second->handle());
    // The outer rectangle in screen pixels, turned back into twips at the window's own dpi.
    return {pixelsToTwips(outer.left, dpi), pixelsToTwips(outer.top, dpi)};
}

void Win32Platform::moveWindow(WindowController& window, WindowPosition position) {
    NativeWindow* native = nativeWindow(window);
    if (native == nullptr) return;
    const unsigned dpi = windowDpi(native->handle());
    const std::optional<int> left = screenPixels(position.left, dpi);
    const std::optional<int> top = screenPixels(position.top, dpi);
    // A position out of range on either axis leaves the window where it is; size and z-order stay,
    // and the window is not activated.
    if (!left || !top) return;
    SetWindowPos(native->handle(), nullptr, *left, *top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::endProgram() {
    // At once, from inside the handler: no window is closed or destroyed first, so none of
    // their closing code runs.
    ExitProcess(0);
}

}  // namespace qx::win32
