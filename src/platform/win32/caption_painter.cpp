/*
 * Measures and draws the captions of owner-drawn labels so that their line breaks and character
 * places follow the placing font's 96 dpi advances. captionCharacterEnds turns the cumulative
 * extents from GetTextExtentExPointW into pixel ends at the window's resolution. captionWidth
 * wraps that as the width measure that layoutCaption uses. drawCaption asks the label's parent for
 * its colours and brush, lets layoutCaption split the UTF-8 caption into lines, and has drawLine
 * turn each line's ends into per-character advances for ExtTextOutW. The DC is saved before
 * drawing and restored afterwards.
 */
#include "platform/win32/caption_painter.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/wide_text.h"
#include "platform/win32/link_label.h"
#include "ui/caption_wrap.h"

namespace qx::win32 {
namespace {

// The buffer holds length + 1 characters for the terminating NUL and is then cut to what was
// copied; a zero length or a failed copy gives an empty string.
std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// Draws one line at `top`, each character where captionCharacterEnds places it; a line wider
// than the label gets those places squeezed in proportion so that it ends at the label's right
// edge.
void drawLine(HDC dc, const CaptionFont& font, const std::wstring& line, int top, const RECT& area) {
    if (line.empty()) return;
    std::vector<int> ends = captionCharacterEnds(dc, font, line);
    const int width = area.right - area.left;
    const int drawn = ends.back();
    // Only a line with some non-blank character is squeezed. Example: width 200 and drawn 210 move
    // an end at 105 to MulDiv(105, 200, 210) = 100, and the last end lands on exactly 200.
    if (drawn > width && line.find_first_not_of(L' ') != std::wstring::npos) {
        for (int& end : ends) end = MulDiv(end, width, drawn);
    }
    // The advances are the differences between rounded ends, so rounding never adds up along the
    // line. Example: ends 7, 15, 22 give advances 7, 8, 7.
    std::vector<INT> advances(ends.size());
    int previous = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        advances[i] = ends[i] - previous;
        previous = ends[i];
    }
    ExtTextOutW(dc, area.left, top, ETO_CLIPPED, &area, line.c_str(), static_cast<UINT>(line.size()), advances.data());
}

}  // namespace

std::vector<int> captionCharacterEnds(HDC dc, const CaptionFont& font, std::wstring_view text) {
    if (text.empty()) return {};
    const int count = static_cast<int>(text.size());
    std::vector<INT> placing(text.size());
    // When there is no placing font, the drawn font does the placing; the previous object goes
    // back in as soon as the line is measured.
    const HGDIOBJ previous = SelectObject(dc, font.placing != nullptr ? font.placing : font.drawn);
    SIZE size{};
    // A maximum extent of 0 with no fit count fills `placing` with the cumulative width up to each
    // character, in the placing font's pixels.
    const BOOL measured = GetTextExtentExPointW(dc, text.data(), count, 0, nullptr, placing.data(), &size);
    SelectObject(dc, previous);
    // On failure every end is 0, so a line is drawn with zero advances and no squeeze.
    if (!measured) return std::vector<int>(text.size(), 0);
    std::vector<int> ends(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: a cumulative 50 at 96 dpi becomes lround(50 * 144 / 96) = 75 at 144 dpi.
        ends[i] = static_cast<int>(std::lround(placing[i] * font.dpi / kCaptionPlacingDpi));
    }
    return ends;
}

int captionWidth(HDC dc, const CaptionFont& font, std::string_view run) {
    const std::vector<int> ends = captionCharacterEnds(dc, font, widen(run));
    // An empty run measures 0.
    return ends.empty() ? 0 : ends.back();
}

void drawCaption(HWND label, HDC dc, const CaptionFont& font) {
    RECT area{};
    GetClientRect(label, &area);
    const int saved = SaveDC(dc);
    if (font.drawn != nullptr) SelectObject(dc, font.drawn);
    // The container sets the text colours and answers the background brush, as for any label.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(label), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    FillRect(dc, &area, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    // Disabled text is greyed here, after the parent has set its colours.
    if (!IsWindowEnabled(label)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);

    TEXTMETRICW metrics{};
    // tmHeight is the line pitch, for layoutCaption's fit and for spacing the lines; the third
    // line sits at top + 2 * tmHeight.
    GetTextMetricsW(dc, &metrics);
    // The caption goes to UTF-8 because the CaptionLine offsets count bytes of that string.
    const std::string caption = narrow(windowText(label));
    const std::vector<CaptionLine> lines =
        layoutCaption(caption, area.right - area.left, area.bottom - area.top, metrics.tmHeight,
                      [dc, &font](std::string_view run) { return captionWidth(dc, font, run); });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view run = std::string_view(caption).substr(lines[i].begin, lines[i].length);
        drawLine(dc, font, widen(run), area.top + static_cast<int>(i) * metrics.tmHeight, area);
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
