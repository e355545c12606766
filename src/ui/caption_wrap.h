#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace qx {

// One line of a wrapped caption: a run of the caption's bytes, drawn from the label's left edge.
struct CaptionLine {
    std::size_t begin = 0;
    std::size_t length = 0;

    friend bool operator==(const CaptionLine&, const CaptionLine&) = default;
};

// The width in pixels of a run of text in the label's font, as the front-end measures it.
using TextWidth = std::function<int(std::string_view)>;

// A caption line may be this many pixels wider than its label and still count as fitting: the
// glyph advances are rounded one by one, so a caption made to fit its label can come out a
// pixel wider at some resolutions, and the label then shows it whole on one line rather than
// wrap its last word out of sight.
inline constexpr int kCaptionRoundingSlack = 1;

// How a label lays its caption out in lines of at most `lineWidth` pixels, as the native label
// does: a line holds as many characters as fit; where the first character that does not fit is
// a space, the line ends before it and that one space is dropped; otherwise the line ends after
// the last space that fits (its trailing spaces are blank), and the word goes to the next line;
// a word wider than the line stays whole on its own line, cut off by the label, and one space
// after it is dropped. CR, LF and CR LF end a line as well. An empty caption has one empty line.
std::vector<CaptionLine> wrapCaption(std::string_view caption, int lineWidth, const TextWidth& width);

// The lines that a label of `boxWidth` x `boxHeight` pixels draws, `lineHeight` apart: the wrapped
// lines; but a caption without line ends of its own whose wrapped lines would run below the label
// (a one-line label whose caption comes out a little wider at some resolution) stays on one line,
// which the front-end draws narrowed to the label's width rather than cut off.
std::vector<CaptionLine> layoutCaption(std::string_view caption, int boxWidth, int boxHeight, int lineHeight,
                                       const TextWidth& width);

}  // namespace qx
