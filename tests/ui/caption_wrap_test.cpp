/*
 * Checks wrapCaption and layoutCaption against a font whose characters have fixed advances. The
 * cases cover where the long link caption's words fall at three resolutions, breaks at spaces and
 * line ends, when a caption that would run below its box stays on one line, and that characters of
 * several bytes stay whole. Both functions return CaptionLine ranges of begin and length into the
 * caption, which the helpers turn back into substrings for comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/caption_wrap.h"
#include "ui/start/start_layout.h"

namespace qx {
namespace {

// A font whose characters have fixed advances, as a front-end's metrics would give them.
struct FixedFont {
    // Advances in pixels for a space, for 'M' and for every other byte; each byte counts, so a
    // character of several bytes counts as several letters.
    int space;
    int letter;
    int capitalM;

    // For the font {5, 10, 10}, "Phone 1" measures 5 letters × 10 + one space × 5 + 10 = 65.
    int operator()(std::string_view text) const {
        int sum = 0;
        for (char c : text) sum += c == ' ' ? space : c == 'M' ? capitalM : letter;
        return sum;
    }
};

// Turns each returned range into the text it covers, so the cases can list lines as strings.
std::vector<std::string> wrapped(std::string_view caption, int lineWidth, const FixedFont& font) {
    std::vector<std::string> lines;
    for (const CaptionLine& line : wrapCaption(caption, lineWidth, font)) {
        lines.emplace_back(caption.substr(line.begin, line.length));
    }
    return lines;
}

// One resolution: the label's metrics and width, and the line and indent where "MMS/SMTP Settings"
// must appear.
struct LinkCase {
    const char* resolution;
    FixedFont font;
    int labelWidth;
    std::size_t wordsLine;  // counted from 0
    int wordsIndent;        // pixels from the label's left edge
};

// The link's 84 spaces and words in the native label's metrics at 96, 144 and 192 dots per inch:
// the words land on the third line 10 px in, flush left, and 20 px in.
TEST(CaptionWrap, TheLinkCaptionLandsWhereTheNativeLabelPutsIt) {
    const LinkCase cases[] = {
        {"96 dpi", {5, 10, 18}, 201, 2, 10},
        {"144 dpi", {7, 14, 27}, 302, 2, 0},
        {"192 dpi", {10, 19, 36}, 402, 2, 20},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.resolution);
        const std::vector<std::string> lines = wrapped(kLinkCaption, c.labelWidth, c.font);
        // The line holding the words must be the last line, with no line after it.
        ASSERT_EQ(lines.size(), c.wordsLine + 1);
        const std::string& last = lines[c.wordsLine];
        const std::size_t words = last.find("MMS/SMTP Settings");
        ASSERT_NE(words, std::string::npos) << "the words stay together on one line";
        // The indent is the measured width of the spaces before the words on their line.
        EXPECT_EQ(c.font(last.substr(0, words)), c.wordsIndent);
        for (std::size_t i = 0; i < c.wordsLine; ++i) {
            EXPECT_EQ(lines[i].find_first_not_of(' '), std::string::npos) << "line " << i << " is blank";
            // The blank lines may be as wide as the label plus kCaptionRoundingSlack, but no
            // wider.
            EXPECT_LE(c.font(lines[i]), c.labelWidth + kCaptionRoundingSlack) << "line " << i;
        }
    }
}

struct WrapCase {
    const char* what;
    const char* caption;
    int lineWidth;
    std::vector<std::string> lines;
};

TEST(CaptionWrap, BreaksAtSpacesKeepsLongWordsWholeAndEndsLinesAtLineEnds) {
    // "Phone 1" measures 65, and at 64 it still fits on one line. At 20, only "ab" (20) fits. At
    // 35, "ab " (25) fits but adding "cd" would reach 45. "\r\n", "\n" and a lone "\r" each end a
    // line, the empty line between two "\n" is kept, and the final "\r" adds no empty line. An
    // empty caption gives one empty line.
    const FixedFont font{5, 10, 10};
    const WrapCase cases[] = {
        {"fits", "Phone 1", 65, {"Phone 1"}},
        {"a pixel too wide still fits", "Phone 1", 64, {"Phone 1"}},
        {"two pixels too wide wraps the last word", "Phone 1", 63, {"Phone ", "1"}},
        {"the space that does not fit is dropped", "ab cd", 20, {"ab", "cd"}},
        {"the word that does not fit moves on", "ab cd", 35, {"ab ", "cd"}},
        {"a word wider than the line stays whole", "abcdefghij klm", 50, {"abcdefghij", "klm"}},
        {"a long word after a short one", "ab abcdefghij", 50, {"ab ", "abcdefghij"}},
        {"empty", "", 50, {""}},
        {"line ends", "ab\r\ncd\n\nef\r", 100, {"ab", "cd", "", "ef"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(wrapped(c.caption, c.lineWidth, font), c.lines) << c.what;
    }
}

struct LayoutCase {
    const char* what;
    const char* caption;
    int boxWidth;
    int boxHeight;
    std::vector<std::string> lines;
};

// "Setting Mode" measures 7 × 10 + 5 + 4 × 10 = 115. In a box 110 wide and 22 high, one 22 px line
// is all there is room for, so the caption stays whole on one line. At 44 high, two lines fit and
// it wraps.
TEST(CaptionLayout, ACaptionThatWouldRunBelowItsLabelStaysOnOneLine) {
    const FixedFont font{5, 10, 10};
    const int lineHeight = 22;
    const LayoutCase cases[] = {
        {"fits", "Setting Mode", 120, 22, {"Setting Mode"}},
        {"a little too wide for one line", "Setting Mode", 110, 22, {"Setting Mode"}},
        {"room for two lines", "Setting Mode", 110, 44, {"Setting ", "Mode"}},
        {"line ends are kept", "Setting\nMode", 200, 22, {"Setting", "Mode"}},
    };
    for (const LayoutCase& c : cases) {
        std::vector<std::string> lines;
        for (const CaptionLine& line : layoutCaption(c.caption, c.boxWidth, c.boxHeight, lineHeight, font)) {
            lines.emplace_back(std::string_view(c.caption).substr(line.begin, line.length));
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    // The link's long caption has room for its lines and keeps them.
    EXPECT_EQ(layoutCaption(kLinkCaption, 201, 105, lineHeight, FixedFont{5, 10, 18}).size(), 3u);
}

TEST(CaptionWrap, NeverSplitsACharacterOfSeveralBytes) {
    // Each character of "中文中文" is three bytes; 20 px hold two of them.
    const TextWidth perCharacter = [](std::string_view text) { return static_cast<int>(text.size() / 3) * 10; };
    const std::string caption = "\u4E2D\u6587\u4E2D\u6587";
    const std::vector<CaptionLine> lines = wrapCaption(caption, 5, perCharacter);
    ASSERT_EQ(lines.size(), 1u) << "a word wider than the line stays whole";
    EXPECT_EQ(lines[0], (CaptionLine{0, caption.size()}));
}

}  // namespace
}  // namespace qx
