#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "support/windows_path.h"
#endif

namespace qx::test {

// Where the native Windows program draws the link's words "MMS/SMTP Settings" inside the link
// label, as measured on its screen: the left and top edges of the words' ink, in pixels from the
// label's top-left corner. Both front-ends must draw them there, give or take the two pixels that
// two renderers of one font differ by. At 120 and 144 dpi the place is the 96-dpi one scaled and
// rounded, as it is at 192.
struct LinkWordsPlace {
    int dpi;
    int left;
    int top;
};
inline constexpr LinkWordsPlace kNativeLinkWords[] = {{96, 10, 46}, {120, 13, 58}, {144, 15, 69}, {192, 20, 92}};
inline constexpr int kLinkWordsTolerance = 2;

// The box of the words' ink as a front-end's test measured it, in pixels from the label's
// top-left corner.
struct LinkWordsBox {
    int left;
    int top;
    int width;
    int height;
};

// Each front-end's test measures the words in its own run; scripts/test holds the two front-ends
// to each other (tests/platform/compare_link_words.py). With QX_LINK_WORDS_DIR set, the box goes
// there as one line "left top width height" in FRONTEND-DPI.txt. False when it could not be written.
inline bool recordLinkWords(std::string_view frontEnd, int dpi, const LinkWordsBox& box) {
    const char* folder = std::getenv("QX_LINK_WORDS_DIR");
    if (folder == nullptr || *folder == '\0') return true;
#ifdef _WIN32
    std::filesystem::path path(windowsPath(folder));
#else
    std::filesystem::path path(folder);
#endif
    path /= std::string(frontEnd) + "-" + std::to_string(dpi) + ".txt";
    std::ofstream file(path);
    file << box.left << ' ' << box.top << ' ' << box.width << ' ' << box.height << '\n';
    file.close();
    return !file.fail();
}

}  // namespace qx::test
