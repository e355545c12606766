#include <gtest/gtest.h>

#include <string>

#include "model/utf8.h"

namespace qx {
namespace {

struct NameCase {
    std::string bytes;
    std::u16string utf16;
};

// A name goes into a text field and back byte for byte, whatever its bytes are.
TEST(Utf8, ANameKeepsItsBytesThroughUtf16) {
    const NameCase cases[] = {
        {"", u""},
        {"/media/card/NET.CFG", u"/media/card/NET.CFG"},
        {"cam \xE7\x9B\xB8\xE6\x9C\xBA", u"cam \u76F8\u673A"},
        {"\xF0\x9F\x93\xB7", u"\U0001F4F7"},
        {"card\xFF\xFE", u"card\xDCFF\xDCFE"},
        {"\xCA\xE0\xEC\xE5\xF0\xE0", u"\xDCCA\xDCE0\xDCEC\xDCE5\xDCF0\xDCE0"},  // CP1251
        {"\xE7\x9B", u"\xDCE7\xDC9B"},                                          // cut short
        {"\xC0\x80", u"\xDCC0\xDC80"},                                          // overlong
        {"\xED\xB3\xBF", u"\xDCED\xDCB3\xDCBF"},                                // a surrogate written as UTF-8
        {"\xF0\x9F\x93\xB7\xFF", u"\U0001F4F7\xDCFF"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(utf16KeepingBytes(c.bytes), c.utf16) << c.bytes;
        EXPECT_EQ(bytesOfUtf16(c.utf16), c.bytes) << c.bytes;
    }
}

// Text that no name gave (a lone surrogate typed or pasted) becomes U+FFFD, never a byte.
TEST(Utf8, ALoneSurrogateThatStandsForNoByteIsReplaced) {
    EXPECT_EQ(bytesOfUtf16(u"a\xD83D"), "a\xEF\xBF\xBD");
    EXPECT_EQ(bytesOfUtf16(u"\xDC41z"), "\xEF\xBF\xBDz");
    EXPECT_EQ(bytesOfUtf16(u"\xDE00"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qx
