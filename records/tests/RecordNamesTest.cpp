/*
 * Tests the naming helpers. SetRecordName stores at most 15 bytes in the 16-byte name field, so a
 * NUL always fits; it never splits a double-byte code page 936 character and zero-fills the rest
 * of the field. RecordNameUtf8 gives the stored name as UTF-8. PcMeasurementName,
 * InstrumentRecordName and InstrumentSampleName build names from a prefix and numbers, and each
 * result shown fits in 15 bytes.
 */
#include "records/RecordNames.h"

#include <gtest/gtest.h>

#include <cstring>

using records::InstrumentRecordName;
using records::InstrumentSampleName;
using records::PcMeasurementName;

struct StoredNameCase {
    const char* given;
    const char* stored;
};

class StoredName : public testing::TestWithParam<StoredNameCase> {};

TEST_P(StoredName, IsCutToFifteenBytesWithoutSplittingACharacter) {
    T_FILE_NODE r;
    std::memset(&r, 0x55, sizeof r);
    records::SetRecordName(r, GetParam().given);
    EXPECT_EQ(records::RecordName(r), GetParam().stored);
    // All 16 bytes are compared: the stored text followed by NULs up to the end of the field.
    EXPECT_EQ(std::string(r.name, 16), std::string(GetParam().stored) + std::string(16 - std::strlen(GetParam().stored), '\0'));
}

// 16 ASCII bytes lose the last one. 13 bytes plus a double-byte character make exactly 15 and are
// kept, and only the 'x' is dropped. Eight double-byte characters (16 bytes) keep seven, because
// the eighth would end at byte 16.
INSTANTIATE_TEST_SUITE_P(
    Names, StoredName,
    testing::Values(StoredNameCase{"123456789012345", "123456789012345"},
                    StoredNameCase{"1234567890123456", "123456789012345"},
                    StoredNameCase{"", ""},
                    // 14 bytes, then a double-byte character that would end at byte 16
                    StoredNameCase{"12345678901234\xBA\xDA", "12345678901234"},
                    StoredNameCase{"1234567890123\xBA\xDA" "x", "1234567890123\xBA\xDA"},
                    StoredNameCase{"\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA",
                                   "\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA\xBA\xDA"}));

TEST(StoredNameUtf8, ShowsAsciiAsItIsAndDecodesCodePage936) {
    T_FILE_NODE r{};
    records::SetRecordName(r, "Red.2");
    EXPECT_EQ(records::RecordNameUtf8(r), "Red.2");
    // The split keeps 'A' out of the \xF9 hex escape.
    records::SetRecordName(r, "\xB1\xEA\xD1\xF9" "A");  // 标样A
    EXPECT_EQ(records::RecordNameUtf8(r), "标样A");
}

struct PcCase {
    const char* prefix;
    const char* sequence;
    int number;
    const char* expected;
};

class PcName : public testing::TestWithParam<PcCase> {};

TEST_P(PcName, JoinsTrimmedPrefixAndSequence) {
    EXPECT_EQ(PcMeasurementName(GetParam().prefix, GetParam().sequence, GetParam().number), GetParam().expected);
}

// The prefix is trimmed at both ends. In these cases the number appears only when the trimmed
// prefix and the sequence are both empty: "Lot" with number 1 stays "Lot". The join of 10 and 7
// bytes is cut to 15.
INSTANTIATE_TEST_SUITE_P(Names, PcName,
                         testing::Values(PcCase{"  A ", "7", 3, "A7"}, PcCase{"", "", 4, "4"},
                                         PcCase{"   ", "", 12, "12"}, PcCase{"Lot", "", 1, "Lot"},
                                         PcCase{"ABCDEFGHIJ", "1234567", 1, "ABCDEFGHIJ12345"}));

TEST(InstrumentName, PrefixDotNumberOrTheNumber) {
    EXPECT_EQ(InstrumentRecordName("X", 5), "X.5");
    EXPECT_EQ(InstrumentRecordName("", 5), "5");
    // 14 prefix bytes plus ".123" would make 18 bytes, so the name is cut to 15 and ends at the
    // dot.
    EXPECT_EQ(InstrumentRecordName("ABCDEFGHIJKLMN", 123), "ABCDEFGHIJKLMN.");
}

struct SampleCase {
    const char* prefix;
    int standard;
    int record;
    const char* format;
    const char* expected;
};

class SampleName : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleName, FillsTheTranslatedFormat) {
    const auto& p = GetParam();
    EXPECT_EQ(InstrumentSampleName(p.prefix, p.standard, p.record, p.format), p.expected);
}

// The format's two %d take the standard and record numbers. The prefix and a dash go in front only
// if the whole name then fits in 15 bytes: "A-S2-7" has 6 and "ABCDEFGHIJ-S2-7" has 15. Standard 0
// gives prefix.record instead. A format with %s or %n, or with one %d, falls back to the
// Std/Sample pattern. %% gives a literal percent sign.
INSTANTIATE_TEST_SUITE_P(
    Names, SampleName,
    testing::Values(SampleCase{"", 2, 7, "Std.%d-Sample.%d", "Std.2-Sample.7"},
                    SampleCase{"AB", 2, 7, "Std.%d-Sample.%d", "Std.2-Sample.7"},  // 17 bytes: without prefix
                    SampleCase{"A", 2, 7, "S%d-%d", "A-S2-7"},
                    SampleCase{"ABCDEFGHIJ", 2, 7, "S%d-%d", "ABCDEFGHIJ-S2-7"},   // 15 bytes
                    SampleCase{"ABCDEFGHIJK", 2, 7, "S%d-%d", "S2-7"},             // 16 bytes: without prefix
                    SampleCase{"X", 0, 7, "S%d-%d", "X.7"},                        // no standard number
                    SampleCase{"", 3, 4, "\xB1\xEA%d-\xD1\xF9%d", "\xB1\xEA" "3-\xD1\xF9" "4"},
                    SampleCase{"", 3, 4, "%s%n%d", "Std.3-Sample.4"},              // unusable format
                    SampleCase{"", 3, 4, "%d", "Std.3-Sample.4"},
                    SampleCase{"", 3, 4, "%d%%%d", "3%4"}));
