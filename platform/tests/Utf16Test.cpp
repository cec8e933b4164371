/*
 * Checks UTF-8/UTF-16 conversion both ways: a round trip of mixed text, a four-byte sequence
 * becoming a surrogate pair, and each invalid byte or lone surrogate becoming U+FFFD.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

TEST(Utf16, RoundTripAndReplacementOfBrokenUnits)
{
    const std::string text = "Gerät 色度计 \xF0\x9F\x8E\xA8";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\xA8"), u"\U0001F3A8");  // a surrogate pair
    EXPECT_EQ(Utf8ToUtf16("\xFF" "A"), u"\uFFFDA");
    // A cut-off sequence gives one replacement per leftover byte.
    EXPECT_EQ(Utf8ToUtf16("A\xE2\x82"), u"A\uFFFD\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(u"x\xD83D"), "x\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00y"), "\uFFFDy");
    EXPECT_EQ(Utf8ToUtf16(""), u"");
    EXPECT_EQ(platform::WideView(nullptr), u"");
    EXPECT_EQ(platform::WideView(u"COM6"), u"COM6");
}
