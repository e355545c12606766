/*
 * Paints one item of an owner-drawn combo box and measures its items' height: drawing fills the
 * background, reads the item's text back from the control, picks the font, then draws the text and
 * focus frame.
 */
#include "platform/win32/selector_item_painter.h"

#include <string>

#include "platform/win32/fonts.h"
#include "platform/win32/scoped_handles.h"

namespace qx::win32 {

void drawSelectorItem(const DRAWITEMSTRUCT& item, HFONT font, HFONT fallback) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item id of -1 has no text to draw, so only the background is filled.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
    if (length == CB_ERR) return;
    // One extra character leaves room for the terminating null that CB_GETLBTEXT writes; the
    // resize then drops it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));

    // Saving the DC lets RestoreDC put back the font, text colour and background mode that the
    // control had in it.
    const int saved = SaveDC(item.hDC);
    if (font != nullptr) SelectObject(item.hDC, font);
    if (fallback != nullptr && lacksGlyphs(item.hDC, text)) SelectObject(item.hDC, fallback);
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    SetTextColor(item.hDC, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(item.hDC, TRANSPARENT);
    RECT area = item.rcItem;
    area.left += 2;
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
    RestoreDC(item.hDC, saved);
}

UINT selectorItemHeight(HFONT font) {
    // Measured on the screen's DC, since only the font decides the height.
    const WindowDc screen;
    const int saved = SaveDC(screen);
    if (font != nullptr) SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    RestoreDC(screen, saved);
    return static_cast<UINT>(metrics.tmHeight);
}

}  // namespace qx::win32
