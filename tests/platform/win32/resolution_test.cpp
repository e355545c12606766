// What depends on the screen's resolution. Run at 96 dpi with the other front-end tests and once
// more at 120, 144 and 192 dpi (QX_TEST_DPI, see dpi_main.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "model/wide_text.h"
#include "platform/win32/caption_painter.h"
#include "platform/win32/fonts.h"
#include "support/link_words.h"
#include "tool_driver.h"
#include "ui/caption_wrap.h"
#include "ui/settings/settings_layout.h"
#include "ui/start/start_layout.h"
#include "user_input.h"
#include "waiting.h"
#include "window_controls.h"

namespace qx::test::win32 {
namespace {

// A copy of the screen's pixels in a rectangle, read once.
class ScreenShot {
public:
    explicit ScreenShot(RECT area) : area_(area) {
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    int width() const { return area_.right - area_.left; }
    int height() const { return area_.bottom - area_.top; }
    // The pixel at x, y from the area's corner.
    COLORREF at(int x, int y) const {
        const std::uint32_t bgr =
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
        return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }

private:
    RECT area_;
    std::vector<std::uint32_t> pixels_;
};

// A control's client area on the screen.
RECT screenRect(HWND control) {
    RECT area{};
    GetClientRect(control, &area);
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

bool blueInk(COLORREF c) {
    return GetBValue(c) > 180 && GetRValue(c) < 90 && GetGValue(c) < 90;
}

// The start window, painted: the picture's blue field shows in its box.
HWND paintedStartWindow(ToolDriver& driver) {
    HWND start = driver.startWindow();
    HWND picture = driver.startControl(Form1Control::Picture1);
    waitUntil("the start window to be painted", [&] {
        const RECT box = screenRect(picture);
        const ScreenShot shot({box.left, box.top, box.left + 4, box.top + 4});
        return blueInk(shot.at(2, 2));
    });
    return start;
}

// The picture is 54 x 52 pixels made for 96 dpi and larger than its box: at its physical size
// it covers the box up to the far corners at every resolution.
TEST(Win32Resolution, ThePictureKeepsItsPhysicalSizeAndFillsItsBox) {
    ToolDriver driver;
    paintedStartWindow(driver);
    const ScreenShot box(screenRect(driver.startControl(Form1Control::Picture1)));
    ASSERT_GT(box.width(), 8);
    for (const POINT at : {POINT{2, 2}, POINT{box.width() - 3, 2}, POINT{2, box.height() - 3},
                           POINT{box.width() - 3, box.height() - 3}}) {
        const COLORREF c = box.at(at.x, at.y);
        EXPECT_TRUE(GetBValue(c) > 150 && GetRValue(c) < 110 && GetGValue(c) < 110)
            << screenDpi() << " dpi, at " << at.x << "," << at.y << ": " << int{GetRValue(c)} << ","
            << int{GetGValue(c)} << "," << int{GetBValue(c)};
    }
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

// Where the link's words "MMS/SMTP Settings" are drawn in its label: the same place as in the
// Qt program, whose test holds it to the same figures.
TEST(Win32Resolution, TheLinkWordsSitWhereTheSharedCaptionRulePutsThem) {
    const int dpi = screenDpi();
    const auto native = std::find_if(std::begin(kNativeLinkWords), std::end(kNativeLinkWords),
                                     [dpi](const LinkWordsPlace& place) { return place.dpi == dpi; });
    if (native == std::end(kNativeLinkWords)) GTEST_SKIP() << "no place of the words known at " << dpi << " dpi";
    ToolDriver driver;
    paintedStartWindow(driver);
    const ScreenShot link(screenRect(driver.startControl(Form1Control::Label5)));
    RECT words{link.width(), link.height(), -1, -1};
    for (int y = 0; y < link.height(); ++y) {
        for (int x = 0; x < link.width(); ++x) {
            if (!blueInk(link.at(x, y))) continue;
            words = {std::min<LONG>(words.left, x), std::min<LONG>(words.top, y), std::max<LONG>(words.right, x + 1),
                     std::max<LONG>(words.bottom, y + 1)};
        }
    }
    ASSERT_GE(words.right, 0) << "no blue words in the link";
    EXPECT_NEAR(words.left, native->left, kLinkWordsTolerance) << dpi << " dpi";
    EXPECT_NEAR(words.top, native->top, kLinkWordsTolerance) << dpi << " dpi";
    const LinkWordsBox box{words.left, words.top, words.right - words.left, words.bottom - words.top};
    RecordProperty("words_box", std::to_string(box.left) + "," + std::to_string(box.top) + "," +
                                    std::to_string(box.width) + "x" + std::to_string(box.height));
    EXPECT_TRUE(recordLinkWords(sizeof(void*) == 8 ? "win64" : "win32", dpi, box))
        << "cannot write the words' box into QX_LINK_WORDS_DIR";
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

// Every label's caption measured as the program measures it at this resolution (captionWidth)
// against its label: each line the caption rule makes is as wide as the label or at most a pixel wider (the
// rounding that the rule allows for), and the lines fit in the label's height; a caption of one
// line that comes out wider is drawn narrowed, by little enough to keep its letters whole.
TEST(Win32Resolution, NoCaptionIsClippedByItsLabel) {
    const unsigned dpi = static_cast<unsigned>(screenDpi());
    qx::win32::FontSet fonts(dpi);
    qx::win32::FontSet placing(qx::win32::kCaptionPlacingDpi);
    HDC dc = CreateCompatibleDC(nullptr);
    for (const WindowLayout* layout : {&startWindowLayout(), &settingsWindowLayout()}) {
        for (const ControlLayout& row : layout->controls) {
            if (row.kind != ControlKind::Label || row.text.empty()) continue;
            SCOPED_TRACE(std::string(layout->name) + "." + std::string(row.id.name) + " \"" + std::string(row.text) +
                         "\" at " + std::to_string(dpi) + " dpi");
            const RECT place = layoutRect(row);
            const int width = place.right - place.left;
            const int height = place.bottom - place.top;
            SelectObject(dc, fonts.font(row.font));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            const qx::win32::CaptionFont font{fonts.font(row.font), placing.font(row.font), static_cast<double>(dpi)};
            const auto measure = [dc, &font](std::string_view run) { return qx::win32::captionWidth(dc, font, run); };
            const std::vector<CaptionLine> lines = layoutCaption(row.text, width, height, metrics.tmHeight, measure);
            // Every word of the caption is on some line.
            std::string shown;
            for (const CaptionLine& line : lines) shown += std::string(row.text.substr(line.begin, line.length)) + " ";
            for (std::size_t word = row.text.find_first_not_of(' '); word != std::string_view::npos;) {
                const std::size_t end = std::min(row.text.find(' ', word), row.text.size());
                EXPECT_NE(shown.find(row.text.substr(word, end - word)), std::string::npos);
                word = row.text.find_first_not_of(' ', end);
            }
            if (lines.size() > 1) {
                EXPECT_LE(static_cast<int>(lines.size()) * metrics.tmHeight, height) << lines.size() << " lines";
            }
            for (const CaptionLine& line : lines) {
                const int drawn = measure(row.text.substr(line.begin, line.length));
                if (lines.size() > 1) {
                    EXPECT_LE(drawn, width + kCaptionRoundingSlack);
                } else {
                    // Narrowed by at most a twelfth: a few pixels over a caption's length.
                    EXPECT_LE(drawn * 12, width * 13) << drawn << " pixels in a label of " << width;
                }
            }
            RecordProperty(std::string(layout->name) + "." + std::string(row.id.name),
                           std::to_string(measure(row.text)) + "/" + std::to_string(width));
        }
    }
    DeleteDC(dc);
}

// The captions keep the layout's face in every code page: in a Chinese one, a font that named no
// character set would come from a Chinese font, Latin letters and all, wherever one is installed.
TEST(Win32Resolution, EveryLayoutFontIsTheLayoutsFaceInTheAnsiCharacterSet) {
    qx::win32::FontSet fonts(static_cast<unsigned>(screenDpi()));
    HDC dc = CreateCompatibleDC(nullptr);
    for (const WindowLayout* layout : {&startWindowLayout(), &settingsWindowLayout()}) {
        for (const ControlLayout& row : layout->controls) {
            if (row.font.family.empty()) continue;
            SCOPED_TRACE(std::string(layout->name) + "." + std::string(row.id.name) + " in code page " +
                         std::to_string(GetACP()));
            SelectObject(dc, fonts.font(row.font));
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, face);
            // Wine draws each face with its metric twin where the face itself is missing.
            const bool twin = (row.font.family == "Times New Roman" && narrow(face) == "Liberation Serif") ||
                              (row.font.family == "Arial" && narrow(face) == "Liberation Sans");
            EXPECT_TRUE(narrow(face) == row.font.family || twin) << narrow(face);
            EXPECT_EQ(GetTextCharset(dc), ANSI_CHARSET);
            EXPECT_FALSE(qx::win32::lacksGlyphs(dc, widen(row.text)));
        }
    }
    DeleteDC(dc);
}

// The other half of the measuring above, on the screen: each shown label's ink reaches as far
// right as its caption's widest line as the program measures it, or as the label itself,
// whichever is less. A caption that the label clipped (a last word wrapped out of sight, letters cut off)
// ends its ink short of that.
TEST(Win32Resolution, EveryCaptionIsDrawnWholeInItsLabel) {
    const unsigned dpi = static_cast<unsigned>(screenDpi());
    qx::win32::FontSet fonts(dpi);
    qx::win32::FontSet placing(qx::win32::kCaptionPlacingDpi);
    HDC dc = CreateCompatibleDC(nullptr);
    ToolDriver driver;
    paintedStartWindow(driver);
    const auto check = [&](HWND window, const WindowLayout& layout) {
        for (const ControlLayout& row : layout.controls) {
            if (row.kind != ControlKind::Label || row.text.find_first_not_of(' ') == std::string_view::npos) continue;
            HWND label = controlOf(window, layout, row.id);
            if (!isShown(label)) continue;
            SCOPED_TRACE(std::string(layout.name) + "." + std::string(row.id.name) + " \"" + std::string(row.text) +
                         "\" at " + std::to_string(dpi) + " dpi");
            SelectObject(dc, fonts.font(row.font));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            const qx::win32::CaptionFont font{fonts.font(row.font), placing.font(row.font), static_cast<double>(dpi)};
            const auto measure = [dc, &font](std::string_view run) {
                return qx::win32::captionWidth(dc, font, run.substr(0, run.find_last_not_of(' ') + 1));
            };
            const RECT area = screenRect(label);
            const int width = area.right - area.left;
            int widest = 0;
            for (const CaptionLine& line :
                 layoutCaption(row.text, width, area.bottom - area.top, metrics.tmHeight, measure)) {
                widest = std::max(widest, measure(row.text.substr(line.begin, line.length)));
            }
            // The rightmost column of ink, once the label has drawn its caption. The label's
            // background is the colour of its bottom-right pixel, below and right of the ink.
            const int inkRight =
                waitFor(std::string(row.id.name) + " to draw its caption", [&]() -> std::optional<int> {
                    const ScreenShot shot(area);
                    const COLORREF background = shot.at(shot.width() - 1, shot.height() - 1);
                    int right = -1;
                    for (int y = 0; y < shot.height(); ++y) {
                        for (int x = right + 1; x < shot.width(); ++x) {
                            if (shot.at(x, y) != background) right = x;
                        }
                    }
                    return right >= 0 ? std::optional<int>(right) : std::nullopt;
                });
            // A glyph's ink may stop a few pixels short of its advance.
            EXPECT_GE(inkRight + 1, std::min(widest, width) - static_cast<int>(dpi) / 32)
                << "ink up to " << inkRight + 1 << " of a caption " << widest << " wide in a label " << width
                << " wide";
        }
    };
    check(driver.startWindow(), startWindowLayout());
    check(driver.openSettings(), settingsWindowLayout());
    DeleteDC(dc);
    pressKey(VK_ESCAPE);
    driver.session().waitForExit();
}

}  // namespace
}  // namespace qx::test::win32
