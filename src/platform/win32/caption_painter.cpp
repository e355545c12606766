#include "platform/win32/caption_painter.h"

#include <string>
#include <vector>

#include "model/wide_text.h"
#include "platform/win32/link_label.h"
#include "ui/caption_wrap.h"

namespace qx::win32 {
namespace {

std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// The width of a run in the font selected into `dc`: the glyphs' whole-pixel advances added up.
int textWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    if (text.empty() || !GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
    return size.cx;
}

// Draws one line at `top`; a line wider than `width` gets its characters' places squeezed in
// proportion so that it ends at the label's right edge.
void drawLine(HDC dc, const std::wstring& line, int top, const RECT& area) {
    if (line.empty()) return;
    const int count = static_cast<int>(line.size());
    const int width = area.right - area.left;
    const int drawn = textWidth(dc, line);
    if (drawn <= width || line.find_first_not_of(L' ') == std::wstring::npos) {
        ExtTextOutW(dc, area.left, top, ETO_CLIPPED, &area, line.c_str(), static_cast<UINT>(count), nullptr);
        return;
    }
    std::vector<INT> ends(line.size());
    SIZE size{};
    GetTextExtentExPointW(dc, line.c_str(), count, 0, nullptr, ends.data(), &size);
    std::vector<INT> advances(line.size());
    int previous = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int end = MulDiv(ends[i], width, drawn);
        advances[i] = end - previous;
        previous = end;
    }
    ExtTextOutW(dc, area.left, top, ETO_CLIPPED, &area, line.c_str(), static_cast<UINT>(count), advances.data());
}

}  // namespace

void drawCaption(HWND label, HDC dc) {
    RECT area{};
    GetClientRect(label, &area);
    const int saved = SaveDC(dc);
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)); font != nullptr) {
        SelectObject(dc, font);
    }
    // The container sets the text colours and answers the background brush, as for any label.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(label), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    FillRect(dc, &area, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (!IsWindowEnabled(label)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);

    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::string caption = narrow(windowText(label));
    const std::vector<CaptionLine> lines =
        layoutCaption(caption, area.right - area.left, area.bottom - area.top, metrics.tmHeight,
                      [dc](std::string_view run) { return textWidth(dc, widen(run)); });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view run = std::string_view(caption).substr(lines[i].begin, lines[i].length);
        drawLine(dc, widen(run), area.top + static_cast<int>(i) * metrics.tmHeight, area);
    }
    if (showsFocusMark(label)) {
        // Just inside the label's edges, clear of the words, which start well in from them.
        RECT mark = area;
        InflateRect(&mark, -1, -1);
        DrawFocusRect(dc, &mark);
    }
    RestoreDC(dc, saved);
}

}  // namespace qx::win32
