/*
 * Tests conversion between UTF-8 and GBK: round trips of sample texts, question marks for anything
 * unmappable or broken, and an exact conversion that gives nothing instead. It also tests cutting
 * GBK bytes to a byte limit without splitting a double-byte character.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using platform::CutGbk;
using platform::GbkToUtf8;
using platform::Utf8ToGbk;
using platform::Utf8ToGbkExact;

struct CodePageCase {
    const char* utf8;
    const char* gbk;
};

class CodePageRoundTrip : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageRoundTrip, ConvertsBothWays) {
    // Each pair is checked in both directions, so each case must map one to one.
    EXPECT_EQ(Utf8ToGbk(GetParam().utf8), GetParam().gbk);
    EXPECT_EQ(GbkToUtf8(GetParam().gbk), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageRoundTrip,
    testing::Values(CodePageCase{"", ""}, CodePageCase{"D65 SCI", "D65 SCI"},
                    CodePageCase{"△E*", "\xA1\xF7\x45\x2A"},
                    CodePageCase{"Φ8mm", "\xA6\xB5" "8mm"},
                    CodePageCase{"黑体", "\xBA\xDA\xCC\xE5"},
                    CodePageCase{"未找到用户手册文件。", "\xCE\xB4\xD5\xD2\xB5\xBD\xD3\xC3\xBB\xA7\xCA\xD6\xB2\xE1\xCE\xC4\xBC\xFE\xA1\xA3"}));

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");     // emoji has no GBK form
    EXPECT_EQ(Utf8ToGbk("a\xC3" "b"), "a?b");                 // broken UTF-8
    EXPECT_EQ(GbkToUtf8("a\xFF" "b"), "a?b");                 // no GBK character
    // A lead byte with no trail byte left cannot form a character, so it becomes a single question
    // mark.
    EXPECT_EQ(GbkToUtf8("ab\xBA"), "ab?");                    // lead byte at the end
}

TEST(CodePage, ExactConversionRefusesWhatWouldBecomeQuestionMarks) {
    // A literal '?' passes through unchanged, so Exact signals loss only by nullopt, never by a
    // '?' in its result.
    EXPECT_EQ(Utf8ToGbkExact("黑体/标样 D65?"), "\xBA\xDA\xCC\xE5/\xB1\xEA\xD1\xF9 D65?");
    EXPECT_EQ(Utf8ToGbkExact(""), "");
    EXPECT_EQ(Utf8ToGbkExact("Björn"), std::nullopt);
    EXPECT_EQ(Utf8ToGbkExact("문서"), std::nullopt);
    EXPECT_EQ(Utf8ToGbkExact("a\xF0\x9F\x98\x80"), std::nullopt);
    EXPECT_EQ(Utf8ToGbkExact("a\xC3"), std::nullopt);
}

struct CutCase {
    const char* gbk;
    std::size_t max;
    const char* expected;
};

class CodePageCut : public testing::TestWithParam<CutCase> {};

TEST_P(CodePageCut, NeverSplitsADoubleByteCharacter) {
    EXPECT_EQ(CutGbk(GetParam().gbk, GetParam().max), GetParam().expected);
}

// Each cut keeps the longest prefix of at most max bytes that ends on a character boundary. With
// 15 bytes allowed, 13 ASCII bytes plus a two-byte character fit exactly, while 14 plus one would
// need 16. With max 1, a leading double-byte character leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cuts, CodePageCut,
    testing::Values(CutCase{"abcdefghijklmnop", 15, "abcdefghijklmno"},
                    CutCase{"abc", 15, "abc"},
                    // 14 ASCII + one double-byte character: it would end at byte 16.
                    CutCase{"abcdefghijklmn\xBA\xDA", 15, "abcdefghijklmn"},
                    CutCase{"abcdefghijklm\xBA\xDA", 15, "abcdefghijklm\xBA\xDA"},
                    // Trail byte in the ASCII range (0x5D) must not be taken for a character.
                    CutCase{"\x81\x5D\x81\x5D", 3, "\x81\x5D"},
                    CutCase{"\xBA\xDA\xCC\xE5", 1, ""}));
