#include "platform/win32/control_builder.h"

#include <algorithm>
#include <array>

#include "model/wide_text.h"
#include "platform/win32/picture_box.h"
#include "platform/win32/twips.h"

namespace qx::win32 {
namespace {

struct ControlClass {
    ControlKind kind;
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

// Every control kind of the layouts as a Win32 control. Frames hold their controls as child
// windows, so a frame's controls are placed, clipped and hidden with it. Labels are drawn by
// the window (drawCaption), which breaks their lines by the same rule as the Qt program.
constexpr std::array<ControlClass, 6> kControlClasses{{
    {ControlKind::Frame, L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT},
    {ControlKind::Label, L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0},
    {ControlKind::TextField, L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {ControlKind::Selector, L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0},
    {ControlKind::Button, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0},
    {ControlKind::PictureBox, kPictureBoxClass, 0, 0},
}};

const ControlClass& controlClass(ControlKind kind) {
    return *std::find_if(kControlClasses.begin(), kControlClasses.end(),
                         [kind](const ControlClass& entry) { return entry.kind == kind; });
}

// A selector's window height covers its drop-down list as well: this many of the field's
// heights below the field.
constexpr int kDropDownRows = 10;

// A selector with an item beyond Latin, which the layout's face may lack, draws its list itself
// so that such an item alone can come from another font (NativeWindow, drawSelectorItem).
bool drawsItsItems(const Control& control) {
    if (control.kind() != ControlKind::Selector) return false;
    for (const std::string& item : control.items) {
        for (const wchar_t c : widen(item)) {
            if (c > 0xFF) return true;
        }
    }
    return false;
}

}  // namespace

void setSelectorItems(HWND selector, const std::vector<std::string>& items) {
    SendMessageW(selector, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
        const std::wstring text = widen(item);
        SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void selectShownItem(HWND selector, const std::vector<std::string>& items, const std::string& text) {
    // Compared here rather than with CB_FINDSTRINGEXACT, which ignores case: "auto" typed by
    // code is not the item "Auto".
    const auto found = std::find(items.begin(), items.end(), text);
    const LRESULT wanted = found == items.end() ? CB_ERR : static_cast<LRESULT>(found - items.begin());
    if (SendMessageW(selector, CB_GETCURSEL, 0, 0) == wanted) return;
    SendMessageW(selector, CB_SETCURSEL, static_cast<WPARAM>(wanted), 0);
    // Left without a selection, the list empties the edit part: the text goes back in.
    if (wanted == CB_ERR) SetWindowTextW(selector, widen(text).c_str());
}

HWND createControl(HWND container, const Control& control, int id, double dpi, HFONT font) {
    const ControlLayout& row = *control.layout;
    const ControlClass& kind = controlClass(row.kind);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    if (control.visible) style |= WS_VISIBLE;
    if (!control.enabled) style |= WS_DISABLED;
    if (drawsItsItems(control)) style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    const PixelRect place = pixelRectOf(row.left, row.top, row.width, row.height, dpi);
    const int windowHeight = row.kind == ControlKind::Selector ? place.height * (1 + kDropDownRows) : place.height;
    HWND handle = CreateWindowExW(kind.extendedStyle, kind.className, L"", style, place.left, place.top, place.width,
                                  windowHeight, container, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(container, GWLP_HINSTANCE)), nullptr);
    if (handle == nullptr) return nullptr;
    // Stacked in creation order, whatever the system's own habit for new child windows.
    SetWindowPos(handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (font != nullptr) SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (row.kind == ControlKind::Selector) setSelectorItems(handle, control.items);
    if (row.kind == ControlKind::PictureBox) showPicture(handle, row.picture, dpi);
    SetWindowTextW(handle, widen(control.text).c_str());
    if (row.kind == ControlKind::Selector) selectShownItem(handle, control.items, control.text);
    return handle;
}

}  // namespace qx::win32
