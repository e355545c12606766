/*
 * Finds and reads the controls of another process's window by where the layout puts them. rowOf
 * checks a ControlId against its layout row, layoutRect turns the row's twips into pixels at the
 * screen's DPI, and containerOf resolves the row's parent through controlOf, so a control inside a
 * frame is looked up inside that frame's window. Every message to the program goes through ask,
 * which waits up to kPatience for each answer and throws when none comes. textOf and itemsOf read
 * wide text and return it as UTF-8 through narrow.
 */
#include "window_controls.h"

#include <stdexcept>

#include "model/wide_text.h"
#include "platform/win32/scoped_handles.h"
#include "ui/twips.h"
#include "waiting.h"

namespace qx::test::win32 {
namespace {

// How long another process has to answer one message. Generous and without SMTO_ABORTIFHUNG:
// Wine counts a program that has not asked for messages for five seconds as hung, and on a busy
// machine the program can wait that long for the processor while it is perfectly well.
constexpr UINT kAnswerWithin = static_cast<UINT>(kPatience.count());

// The window class a control of each kind must have; a frame is looked for with the same class as
// a button, since Win32 group boxes are buttons.
const wchar_t* classFor(ControlKind kind) {
    switch (kind) {
        case ControlKind::Frame:
        case ControlKind::Button:
            return L"Button";
        case ControlKind::Label:
            return L"Static";
        case ControlKind::TextField:
            return L"Edit";
        case ControlKind::Selector:
            return L"ComboBox";
        case ControlKind::PictureBox:
            return L"QX410PictureBox";
    }
    return L"";
}

// SMTO_NORMAL keeps waiting the whole kAnswerWithin even when the program looks hung; a zero
// return means no answer, and it becomes an exception naming the message number instead of a zero
// result.
LRESULT ask(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(control, message, wParam, lParam, SMTO_NORMAL, kAnswerWithin, &answer)) {
        throw std::runtime_error("the program did not answer message " + std::to_string(message));
    }
    return static_cast<LRESULT>(answer);
}

// A ControlId carries its own index into layout.controls, and the row there must carry the same
// id, which catches an id used with another window's layout; either failure is a logic_error.
const ControlLayout& rowOf(const WindowLayout& layout, ControlId control) {
    if (control.index >= layout.controls.size() || layout.controls[control.index].id != control) {
        throw std::logic_error(std::string(layout.name) + " has no control " + std::string(control.name));
    }
    return layout.controls[control.index];
}

// Rows whose parent is the window sit in its client area; any other row sits in its parent
// control's client area, found by controlOf on the parent row, which recurses through nested
// frames.
HWND containerOf(HWND window, const WindowLayout& layout, const ControlLayout& row) {
    return row.parent.isWindow() ? window : controlOf(window, layout, row.parent);
}

// Carries the query into matchText and the hit back out through EnumChildWindows' LPARAM; found
// stays nullptr when nothing matches.
struct TextSearch {
    const wchar_t* className;
    std::string_view text;
    HWND found = nullptr;
};

// Class names are compared without case and texts exactly, in UTF-8; returning FALSE stops the
// enumeration at the first match.
BOOL CALLBACK matchText(HWND child, LPARAM parameter) {
    auto* search = reinterpret_cast<TextSearch*>(parameter);
    if (_wcsicmp(classOf(child).c_str(), search->className) != 0 || textOf(child) != search->text) return TRUE;
    search->found = child;
    return FALSE;
}

}  // namespace

// The vertical DPI of a screen device context, used for both axes.
int screenDpi() {
    return GetDeviceCaps(qx::win32::WindowDc(), LOGPIXELSY);
}

int pixels(int twips) {
    return twipsToPixels(twips, screenDpi());
}

// RECT wants edges rather than sizes, so right() and bottom() turn the width and height into
// edges.
RECT layoutRect(const ControlLayout& row) {
    const PixelRect place = pixelRectOf(row.left, row.top, row.width, row.height, screenDpi());
    return {place.left, place.top, place.right(), place.bottom()};
}

HWND controlOf(HWND window, const WindowLayout& layout, ControlId control) {
    const ControlLayout& row = rowOf(layout, control);
    HWND container = containerOf(window, layout, row);
    const RECT place = layoutRect(row);
    // A selector's place is taller than the field the system draws for it: aim at its upper part.
    const int height = place.bottom - place.top;
    // For a place 60 pixels high, a selector is probed 20 pixels down and any other kind 30.
    const int down = row.kind == ControlKind::Selector ? height / 3 : height / 2;
    const POINT middle{place.left + (place.right - place.left) / 2, place.top + down};
    // Coordinates are in the container's client area; CWP_ALL also finds hidden and disabled
    // children, and only direct children of container are considered, so a point on no child gives
    // back container itself.
    HWND found = ChildWindowFromPointEx(container, middle, CWP_ALL);
    // Getting container back means nothing is there; another class means a different control
    // covers the place.
    if (found == nullptr || found == container || classOf(found) != classFor(row.kind)) {
        throw std::runtime_error("no " + narrow(classFor(row.kind)) + " control where the layout puts " +
                                 std::string(control.name) +
                                 (found != nullptr ? ", but a " + narrow(classOf(found)) : ""));
    }
    return found;
}

// Offsets are pixels, not twips; ClientToScreen on the container gives a point that screen-based
// input such as clickAt can use.
POINT screenPointOf(HWND window, const WindowLayout& layout, ControlId control, int offsetX, int offsetY) {
    const ControlLayout& row = rowOf(layout, control);
    HWND container = containerOf(window, layout, row);
    const RECT place = layoutRect(row);
    POINT point{place.left + offsetX, place.top + offsetY};
    ClientToScreen(container, &point);
    return point;
}

// Longer class names come back cut to 63 characters.
std::wstring classOf(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

// The buffer has room for the terminator, and the copied count is clamped to the length asked
// first, in case the text changed between the two messages.
std::string textOf(HWND control) {
    const auto length = static_cast<std::size_t>(ask(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied =
        static_cast<std::size_t>(ask(control, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, length));
    return narrow(text);
}

// Each item's length is asked before its text; a CB_ERR count of -1 makes the loop run no times.
std::vector<std::string> itemsOf(HWND selector) {
    std::vector<std::string> items;
    const LRESULT count = ask(selector, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        const LRESULT length = ask(selector, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        ask(selector, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        items.push_back(narrow(text));
    }
    return items;
}

int selectionOf(HWND selector) {
    return static_cast<int>(ask(selector, CB_GETCURSEL, 0, 0));
}

bool isShown(HWND control) {
    return IsWindowVisible(control) != FALSE;
}

bool isEnabled(HWND control) {
    return IsWindowEnabled(control) != FALSE;
}

HWND focusOf(DWORD threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId, &info)) return nullptr;
    return info.hwndFocus;
}

// EnumChildWindows also visits descendants, which gives the search its depth; search lives on this
// frame for the whole synchronous enumeration.
HWND childWithText(HWND window, const wchar_t* className, std::string_view text) {
    TextSearch search{className, text};
    EnumChildWindows(window, matchText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window rectangle includes the frame and caption, in screen coordinates.
POINT cornerOf(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return {outer.left, outer.top};
}

}  // namespace qx::test::win32
