/*
 * Tests the lookup functions over a fixed list of eight records. Name and number lookups give a
 * record's index, or -1 when nothing matches. FilterByNamePart appends the records whose names
 * contain a part, and FindByNamePart gives their indices; both step through code page 936 names by
 * whole character. GetRecordByName returns a copy of the first match, or a zero-filled record.
 * Texts passed as string_view end at their first NUL.
 */
#include "records/RecordLookup.h"

#include <gtest/gtest.h>

#include "records/tests/RecordTestSupport.h"

using namespace testing_support;
using records::RecordList;

class RecordLookup : public testing::Test {
protected:
    // Indices run 0 to 7. "abc" sits at 3 and again at 6, so lookups must give the first. Number
    // 12 belongs only to "1-2" at index 7. The names containing "12" are S12, 120 and x12y, at
    // indices 2, 4 and 5.
    RecordList list{MakeRecord("ABC", 1), MakeRecord("abcd", 2), MakeRecord("S12", 3), MakeRecord("abc", 4),
                    MakeRecord("120", 5), MakeRecord("x12y", 6), MakeRecord("abc", 7), MakeRecord("1-2", 12)};
};

// One exact-name case: the text looked up and the expected index, with -1 for no match.
struct NameCase {
    const char* text;
    int index;
};

class FindByName : public RecordLookup, public testing::WithParamInterface<NameCase> {};

TEST_P(FindByName, MatchesTheWholeNameExactly) {
    EXPECT_EQ(records::FindIndexByName(list, GetParam().text), GetParam().index);
}

// "abc" gives 3, not 6, because the first duplicate wins. "Abc" shows that case matters, and "ab"
// shows that a prefix of a name is not a match.
INSTANTIATE_TEST_SUITE_P(Names, FindByName,
                         testing::Values(NameCase{"abc", 3}, NameCase{"ABC", 0}, NameCase{"abcd", 1},
                                         NameCase{"ab", -1}, NameCase{"Abc", -1}, NameCase{"", -1}));

// The text is compared with the number written in decimal, not parsed, so the leading zero in
// "012" keeps it from matching 12.
TEST_F(RecordLookup, FindByNumberComparesTheDecimalText) {
    EXPECT_EQ(records::FindIndexByNumber(list, "12"), 7);
    EXPECT_EQ(records::FindIndexByNumber(list, "012"), -1);
    EXPECT_EQ(records::FindIndexByNumber(list, "99"), -1);
}

TEST_F(RecordLookup, FilterFindsNamesContainingThePartInListOrder) {
    // The output starts with one record, so the test shows the filter appends without clearing it.
    // The returned 3 counts only the new matches, which leaves the size at 4.
    std::vector<T_FILE_NODE> result{MakeRecord("kept")};
    EXPECT_EQ(records::FilterByNamePart(list, "12", result), 3u);
    ASSERT_EQ(result.size(), 4u);
    EXPECT_STREQ(result[1].name, "S12");
    EXPECT_STREQ(result[2].name, "120");
    EXPECT_STREQ(result[3].name, "x12y");
}

// "丄" is 81 41 in code page 936: its second byte reads as 'A' in raw bytes.
TEST(RecordLookupDecoded, APartNeverMatchesInsideAChineseCharacter) {
    // Record 0 is a double-byte character followed by 'x'. Record 2 is two double-byte characters
    // followed by '1'.
    const RecordList list{MakeRecord("\x81\x41x", 1), MakeRecord("A2", 2), MakeRecord("\xb1\xea\xd7\xbc" "1", 3)};
    std::vector<T_FILE_NODE> result;
    // Record 0's trailing byte equals 'A', but the search moves one whole character at a time, so
    // only "A2" matches.
    EXPECT_EQ(records::FilterByNamePart(list, "A", result), 1u);
    EXPECT_STREQ(result[0].name, "A2");
    EXPECT_EQ(records::FindByNamePart(list, "A"), std::vector<std::size_t>{1});
    EXPECT_EQ(records::FindByNamePart(list, "丄"), std::vector<std::size_t>{0});
    EXPECT_EQ(records::FindByNamePart(list, "标准"), std::vector<std::size_t>{2});  // b1ea d7bc
    EXPECT_EQ(records::FindByNamePart(list, "1"), std::vector<std::size_t>{2});
    EXPECT_EQ(records::FilterByNamePart(list, "\xb1\xea", result), 1u);  // the same part in code page 936
}

TEST_F(RecordLookup, GetByNameGivesTheFirstMatchOrAllZero) {
    // With false the text is matched against names, and "abc" gives the first duplicate, number 4.
    // With true it is matched against numbers, so "12" finds the record "1-2".
    EXPECT_EQ(records::GetRecordByName(&list, "abc", false).number, 4);
    EXPECT_EQ(records::GetRecordByName(&list, "12", true).number, 12);
    // 72 is the size of one record. A miss, a null name or a null list each give every byte zero.
    const std::string zero(72, '\0');
    EXPECT_EQ(RecordBytes(records::GetRecordByName(&list, "missing", false)), zero);
    EXPECT_EQ(RecordBytes(records::GetRecordByName(&list, nullptr, false)), zero);
    EXPECT_EQ(RecordBytes(records::GetRecordByName(nullptr, "abc", false)), zero);
}

TEST_F(RecordLookup, TextsEndAtTheirFirstNul) {
    using namespace std::string_view_literals;
    EXPECT_EQ(records::FindIndexByName(list, "abc\0"sv), 3);
    // Everything after the NUL is ignored, so "abc\0d" finds "abc".
    EXPECT_EQ(records::FindIndexByName(list, "abc\0d"sv), 3);
    EXPECT_EQ(records::FindIndexByNumber(list, "12\0"sv), 7);
    std::vector<T_FILE_NODE> result;
    EXPECT_EQ(records::FilterByNamePart(list, "12\0x"sv, result), 3u);
}

TEST(RecordLookupFullName, ANameFillingAllSixteenBytesStillCompares) {
    // The braces zero the whole record, so only the name bytes set below are nonzero.
    T_FILE_NODE r{};
    std::memcpy(r.name, "0123456789abcdef", 16);  // damaged: no NUL
    RecordList list{r};
    // The comparison is bounded to the 16-byte field, so the full 16-character text matches. Its
    // 15-byte prefix does not, because the field's 16th byte differs.
    EXPECT_EQ(records::FindIndexByName(list, "0123456789abcdef"), 0);
    EXPECT_EQ(records::FindIndexByName(list, "0123456789abcde"), -1);
}
