#include "ui/caption_wrap.h"

#include "model/utf8.h"

namespace qx {
namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The byte after the character that starts at `pos`; an invalid byte counts as one character.
std::size_t nextCharacter(std::string_view text, std::size_t pos) {
    std::size_t next = pos;
    if (!decodeUtf8(text, next)) next = pos + 1;
    return next;
}

// Lays out one paragraph (no line ends in it) from `begin` to `end`.
void wrapParagraph(std::string_view caption, std::size_t begin, std::size_t end, int lineWidth, const TextWidth& width,
                   std::vector<CaptionLine>& lines) {
    const int limit = lineWidth + kCaptionRoundingSlack;
    std::size_t start = begin;
    do {
        // The characters from `start` that fit; `fit` is the first that does not.
        std::size_t fit = start;
        while (fit < end) {
            const std::size_t next = nextCharacter(caption, fit);
            if (width(caption.substr(start, next - start)) > limit) break;
            fit = next;
        }
        if (fit == end) {
            lines.push_back({start, end - start});
            return;
        }
        if (fit > start && caption[fit] == ' ') {
            lines.push_back({start, fit - start});
            start = fit + 1;
            continue;
        }
        std::size_t lastSpace = fit;
        while (lastSpace > start && caption[lastSpace - 1] != ' ') --lastSpace;
        if (lastSpace > start) {
            lines.push_back({start, lastSpace - start});
            start = lastSpace;
            continue;
        }
        // A word wider than the line, or not even one character fits: the whole word.
        std::size_t wordEnd = fit;
        while (wordEnd < end && caption[wordEnd] != ' ') ++wordEnd;
        if (wordEnd == start) wordEnd = nextCharacter(caption, start);
        lines.push_back({start, wordEnd - start});
        start = wordEnd < end && caption[wordEnd] == ' ' ? wordEnd + 1 : wordEnd;
    } while (start < end);
}

}  // namespace

std::vector<CaptionLine> wrapCaption(std::string_view caption, int lineWidth, const TextWidth& width) {
    std::vector<CaptionLine> lines;
    std::size_t begin = 0;
    for (;;) {
        std::size_t end = begin;
        while (end < caption.size() && !isLineEnd(caption[end])) ++end;
        if (end == begin) {
            lines.push_back({begin, 0});
        } else {
            wrapParagraph(caption, begin, end, lineWidth, width, lines);
        }
        if (end == caption.size()) return lines;
        // CR LF and LF CR are one line end; CR CR or LF LF are two.
        std::size_t next = end + 1;
        if (next < caption.size() && isLineEnd(caption[next]) && caption[next] != caption[end]) ++next;
        begin = next;
        if (begin == caption.size()) return lines;
    }
}

std::vector<CaptionLine> layoutCaption(std::string_view caption, int boxWidth, int boxHeight, int lineHeight,
                                       const TextWidth& width) {
    std::vector<CaptionLine> lines = wrapCaption(caption, boxWidth, width);
    const bool runsBelow = static_cast<long long>(lines.size()) * lineHeight > boxHeight;
    if (lines.size() > 1 && runsBelow && caption.find_first_of("\r\n") == std::string_view::npos) {
        return {CaptionLine{0, caption.size()}};
    }
    return lines;
}

}  // namespace qx
