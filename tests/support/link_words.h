#pragma once

namespace qx::test {

// Where the native Windows program draws the link's words "MMS/SMTP Settings" inside the link
// label, as measured on its screen: the left and top edges of the words' ink, in pixels from the
// label's top-left corner. Both front-ends must draw them there, give or take the two pixels that
// two renderers of one font differ by.
struct LinkWordsPlace {
    int dpi;
    int left;
    int top;
};
inline constexpr LinkWordsPlace kNativeLinkWords[] = {{96, 10, 46}, {192, 20, 92}};
inline constexpr int kLinkWordsTolerance = 2;

}  // namespace qx::test
