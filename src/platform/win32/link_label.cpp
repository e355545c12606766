#include "platform/win32/link_label.h"

#include "platform/win32/subclass.h"

namespace qx::win32 {
namespace {

constexpr wchar_t kLinkProcedureProperty[] = L"QX410.LinkProcedure";

bool opensLink(WPARAM key) {
    return key == VK_RETURN || key == VK_SPACE;
}

// Posted, as the accessible default action does: the step it runs hides this window and shows
// another, which is better done once the key's own handling is over.
void click(HWND label) {
    const WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(label)), STN_CLICKED);
    PostMessageW(GetParent(label), WM_COMMAND, command, reinterpret_cast<LPARAM>(label));
}

LRESULT CALLBACK linkProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: {
            // Return and Space come to the link itself rather than to the dialog manager, which
            // would take Return for the window's default button; Tab and Escape stay the window's.
            const LRESULT code = forward(kLinkProcedureProperty, label, message, wParam, lParam);
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            if (key != nullptr && key->message == WM_KEYDOWN && opensLink(key->wParam)) return code | DLGC_WANTMESSAGE;
            return code;
        }
        case WM_KEYDOWN:
            if (!opensLink(wParam)) break;
            click(label);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(label, nullptr, TRUE);
            break;
        default:
            break;
    }
    return forward(kLinkProcedureProperty, label, message, wParam, lParam);
}

}  // namespace

void makeKeyboardLink(HWND label) {
    SetWindowLongPtrW(label, GWL_STYLE, GetWindowLongPtrW(label, GWL_STYLE) | WS_TABSTOP);
    subclass(label, linkProcedure, kLinkProcedureProperty);
}

bool showsFocusMark(HWND label) {
    return GetFocus() == label;
}

}  // namespace qx::win32
