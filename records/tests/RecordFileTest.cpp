/*
 * Tests the data file and the code that reads and writes it. The file is a four-byte record count
 * followed by 72-byte records, checked against a layout built by hand. The tests cover empty,
 * missing and too-short files, and files whose count disagrees with the bytes present. They check
 * how an append rewrites the count, and how a RecordStore sets a damaged original aside before its
 * first write. A last test covers SetFilePointer.
 */
#include "records/RecordFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>

#include "records/RecordStore.h"
#include "records/tests/RecordTestSupport.h"

using namespace testing_support;
using records::AppendRecordToFile;
using records::AppendResult;
using records::ReadRecordFile;
using records::RecordList;
using records::WriteRecordFile;

// Each test gets its own folder, and path is created only by the test's own writes.
class RecordFile : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir / "SampleData.dat";
};

// The bytes a record must have on disk, built field by field (not from the struct).
TEST_F(RecordFile, LayoutIsTheSeventyTwoByteLittleEndianRecord) {
    T_FILE_NODE r{};
    records::SetRecordName(r, "S.12");
    std::memcpy(r.note, "not", 3);
    r.number = 0x01020304;
    r.day = 31, r.month = 12, r.year = 2024, r.second = 59, r.minute = 58, r.hour = 23;
    r.L = 1.0f, r.a = -2.0f, r.b = 0.5f, r.C = 100.0f, r.h = 359.5f;
    r.illuminant = 10, r.aperture = 3, r.specular = 255;

    // The name fills bytes 0-15 and the note bytes 16-31. From byte 32 come the number
    // little-endian (04 03 02 01), then day and month. The year 2024 = 0x07E8 is stored as E8 07,
    // followed by second, minute and hour. One zero byte pads the floats to offset 44. L, a, b, C
    // and h are IEEE singles at 44-63, and the three condition bytes fill 64-66. Bytes 67-71 stay
    // zero.
    std::string expected(72, '\0');
    std::memcpy(expected.data(), "S.12", 4);
    std::memcpy(expected.data() + 16, "not", 3);
    const unsigned char fixed[] = {0x04, 0x03, 0x02, 0x01, 31, 12, 0xE8, 0x07, 59, 58, 23, 0,
                                   0x00, 0x00, 0x80, 0x3F,   // 1.0f
                                   0x00, 0x00, 0x00, 0xC0,   // -2.0f
                                   0x00, 0x00, 0x00, 0x3F,   // 0.5f
                                   0x00, 0x00, 0xC8, 0x42,   // 100.0f
                                   0x00, 0xC0, 0xB3, 0x43,   // 359.5f
                                   10, 3, 255};
    std::memcpy(expected.data() + 32, fixed, sizeof fixed);

    // The same bytes must come from an append, survive a load, and come back out of a full
    // rewrite.
    ASSERT_EQ(AppendRecordToFile(path, r), AppendResult::Ok);
    EXPECT_EQ(ReadBytes(path), CountBytes(1) + expected);

    RecordList list;
    ReadRecordFile(path, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(RecordBytes(list[0]), expected);
    ASSERT_TRUE(WriteRecordFile(path, list));
    EXPECT_EQ(ReadBytes(path), CountBytes(1) + expected);
}

// An empty file opens without damage and clears the stale entry. An append then writes a count of
// 1 plus one record: 4 + 72 = 76 bytes.
TEST_F(RecordFile, ZeroByteFileIsEmptyAndAppendMakesSeventySixBytes) {
    WriteBytes(path, "");
    RecordList list{MakeRecord("stale")};
    auto result = ReadRecordFile(path, list);
    EXPECT_TRUE(result.opened);
    EXPECT_FALSE(result.damaged);
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(AppendRecordToFile(path, MakeRecord("a")), AppendResult::Ok);
    EXPECT_EQ(ReadBytes(path).size(), 76u);
    EXPECT_EQ(FileCount(path), 1);
}

// A missing file still empties the list, so no stale record survives a failed load.
TEST_F(RecordFile, MissingFileLoadsEmpty) {
    RecordList list{MakeRecord("stale")};
    EXPECT_FALSE(ReadRecordFile(dir / "none.dat", list).opened);
    EXPECT_TRUE(list.empty());
}

// The count of 4 bytes plus three records of 72 bytes gives 220.
TEST_F(RecordFile, ThreeAppendsToANewFileGiveTwoHundredTwentyBytes) {
    for (const char* name : {"a", "b", "c"}) ASSERT_EQ(AppendRecordToFile(path, MakeRecord(name)), AppendResult::Ok);
    EXPECT_EQ(ReadBytes(path).size(), 220u);
    EXPECT_EQ(FileCount(path), 3);
}

// Describes a file built from a count, whole records numbered from 0, and stray bytes.
struct DamagedCase {
    const char* what;
    int32_t count;
    int records;        // whole records in the file
    int extraBytes;     // bytes of a partial record after them
    std::size_t loads;  // records a load gives
    bool damaged;
};

class DamagedFile : public RecordFile, public testing::WithParamInterface<DamagedCase> {
protected:
    // The stray bytes are 0x7F, so they cannot form a whole record or pass for a clean end.
    void SetUp() override {
        std::string bytes = CountBytes(GetParam().count);
        for (int i = 0; i < GetParam().records; ++i) bytes += RecordBytes(MakeRecord("r" + std::to_string(i), i));
        bytes += std::string(GetParam().extraBytes, '\x7F');
        WriteBytes(path, bytes);
    }
};

// A load gives the smaller of the count and the whole records present, and a negative count gives
// the records present. AbsurdCount loads 2, and CountSmallerThanRecords loads 2 of the 3 records.
// Any disagreement sets damaged.
TEST_P(DamagedFile, LoadsTheRecordsReallyThere) {
    RecordList list;
    auto result = ReadRecordFile(path, list);
    ASSERT_EQ(list.size(), GetParam().loads);
    EXPECT_EQ(result.damaged, GetParam().damaged);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].number, int32_t(i));
    // Memory follows what was read, not the count.
    EXPECT_LT(list.capacity(), 10000u);
}

// The new record goes right after the records a load sees, and the count becomes that number plus
// one. ShorterThanCountWithPartialRecord drops its 30 stray bytes and ends at 4 + 72·3 = 220
// bytes.
TEST_P(DamagedFile, AppendWritesTheRealCountAfterTheRecordsALoadSees) {
    ASSERT_EQ(AppendRecordToFile(path, MakeRecord("new", 99)), AppendResult::Ok);
    const std::size_t n = GetParam().loads + 1;
    EXPECT_EQ(FileCount(path), int32_t(n));
    EXPECT_EQ(ReadBytes(path).size(), 4 + 72 * n);
    RecordList list;
    EXPECT_FALSE(ReadRecordFile(path, list).damaged);
    ASSERT_EQ(list.size(), n);
    EXPECT_STREQ(list.back().name, "new");
}

// Nothing on disk is ever destroyed: before the store first writes to a damaged
// file, the original goes aside byte for byte and the user is told where, once.
TEST_P(DamagedFile, FirstWriteOfTheStoreKeepsTheOriginalAsideAndSaysWhere) {
    // Each kind of write runs in its own folder on a fresh copy. The second write checks that the
    // copy is made only once.
    const std::string original = ReadBytes(path);
    const std::pair<const char*, std::function<bool(records::RecordStore&)>> writes[] = {
        {"append", [](records::RecordStore& s) { return s.Append(MakeRecord("new", 99), 1); }},
        {"rewrite", [](records::RecordStore& s) { return s.Rewrite(1); }},
        {"overwrite", [](records::RecordStore& s) { return s.StoreWithOverwrite(MakeRecord("r0", 98), 1); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        TempDir own;
        const std::string file = own / "SampleData.dat";
        WriteBytes(file, original);
        std::vector<std::pair<std::string, std::string>> told;
        records::RecordStore store([&](std::string_view text, std::string_view fill) { told.emplace_back(text, fill); });
        store.SetPath(1, file);
        EXPECT_EQ(store.Load(1).damaged, GetParam().damaged);
        ASSERT_TRUE(write(store));
        ASSERT_TRUE(write(store));  // the file is whole now: nothing more to keep

        std::vector<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(own.path()))
            if (entry.path() != file) others.push_back(entry.path().string());
        RecordList onDisk;
        EXPECT_FALSE(ReadRecordFile(file, onDisk).damaged);
        ASSERT_EQ(onDisk.size(), store.Count(1));
        EXPECT_EQ(std::memcmp(onDisk.data(), store.List(1).data(), onDisk.size() * 72), 0);
        if (!GetParam().damaged) {
            EXPECT_TRUE(others.empty());
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(others.size(), 1u);
        // The copy keeps the file's name followed by ".damaged-", eight digits, a dash and four
        // digits.
        EXPECT_TRUE(std::regex_match(others[0], std::regex(".*/SampleData\\.dat\\.damaged-[0-9]{8}-[0-9]{4}")))
            << others[0];
        EXPECT_EQ(ReadBytes(others[0]), original);
        using Told = std::pair<std::string, std::string>;
        // Exactly one notice goes to the sink, giving the message and the copy's path.
        EXPECT_EQ(told, (std::vector<Told>{{std::string(records::kDamagedCopyMessage), others[0]}}));
    }
}

// Healthy is the only case that is not damaged. It checks that a whole file makes no copy and
// gives no notice.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    testing::Values(DamagedCase{"AbsurdCount", 1000000, 2, 0, 2, true},
                    DamagedCase{"NegativeCount", -5, 3, 0, 3, true},
                    DamagedCase{"MostNegativeCount", INT32_MIN, 1, 0, 1, true},
                    DamagedCase{"ShorterThanCountWithPartialRecord", 4, 2, 30, 2, true},
                    DamagedCase{"PartialRecordOnly", 1, 0, 71, 0, true},
                    DamagedCase{"CountSmallerThanRecords", 2, 3, 0, 2, true},
                    DamagedCase{"CountZeroBeforeARecord", 0, 1, 0, 0, true},
                    DamagedCase{"Healthy", 2, 2, 0, 2, false}),
    [](const auto& info) { return std::string(info.param.what); });

struct ShortCase {
    const char* bytes;
    std::size_t size;
};

class TooShortForACount : public RecordFile, public testing::WithParamInterface<ShortCase> {};

// A file of one to three bytes has no full count. It loads empty and is damaged, and an append
// then writes a fresh 76-byte file with a count of 1.
TEST_P(TooShortForACount, CountsAsZero) {
    WriteBytes(path, std::string(GetParam().bytes, GetParam().size));
    RecordList list;
    EXPECT_TRUE(ReadRecordFile(path, list).damaged);
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(AppendRecordToFile(path, MakeRecord("a")), AppendResult::Ok);
    EXPECT_EQ(ReadBytes(path).size(), 76u);
    EXPECT_EQ(FileCount(path), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TooShortForACount,
                         testing::Values(ShortCase{"\x05", 1}, ShortCase{"\xFF\xFF", 2}, ShortCase{"\x01\x00\x00", 3}));

// A missing folder fails at open, before anything is written.
TEST_F(RecordFile, AppendFailsWhenTheFolderIsMissing) {
    EXPECT_EQ(AppendRecordToFile(dir / "none/x.dat", MakeRecord("a")), AppendResult::OpenFailed);
}

// Selector 1 moves the pointer to the end (10) and 0 to the start. Any other value returns false
// and leaves the position where it was, and a null file returns false.
TEST(RecordFileSeek, OnlyStartAndEndAreValidSelectors) {
    TempDir dir;
    WriteBytes(dir / "f", "0123456789");
    std::FILE* f = std::fopen((dir / "f").c_str(), "rb");
    ASSERT_TRUE(f);
    EXPECT_TRUE(records::SetFilePointer(f, 1));
    EXPECT_EQ(std::ftell(f), 10);
    EXPECT_FALSE(records::SetFilePointer(f, 2));
    EXPECT_EQ(std::ftell(f), 10);
    EXPECT_TRUE(records::SetFilePointer(f, 0));
    EXPECT_EQ(std::ftell(f), 0);
    EXPECT_FALSE(records::SetFilePointer(nullptr, 0));
    std::fclose(f);
}
