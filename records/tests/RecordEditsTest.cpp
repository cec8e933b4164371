// Deleting and renaming records on real files: what list and file hold after
// each case, and that a failed rewrite changes neither.
#include "records/RecordEdits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/CodePage.h"
#include "records/RecordStore.h"
#include "records/tests/RecordTestSupport.h"

using namespace testing_support;
using records::RecordStore;

namespace {

// kStd selects the standard list in every call below.
constexpr int kStd = records::kStandardList;

// The store reports messages into messages, and the change listener records the selector of each
// notification. Fill appends records numbered from 1 and then clears changed, so each test sees
// only the notifications its own edit causes.
class RecordEditsTest : public testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> messages;
    std::vector<int> changed;
    RecordStore store{[this](std::string_view m) { messages.emplace_back(m); }};

    void SetUp() override {
        store.SetPath(kStd, dir / "TargetData.dat");
        store.SetChangeListener([this](int selector) { changed.push_back(selector); });
    }
    void Fill(std::initializer_list<const char*> names) {
        int number = 1;
        for (const char* n : names) ASSERT_TRUE(store.Append(MakeRecord(n, number++), kStd));
        changed.clear();
    }
    // Name and number of each record, as the list holds them and as the file reloads.
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const T_FILE_NODE& r : store.List(kStd))
            out.push_back(std::string(records::RecordName(r)) + "#" + std::to_string(r.number));
        return out;
    }
    // A second store loads the same file, so the result shows what actually reached disk rather
    // than what the first store holds in memory.
    std::vector<std::string> Reloaded() const {
        RecordStore other;
        other.SetPath(kStd, store.Path(kStd));
        other.Load(kStd);
        std::vector<std::string> out;
        for (const T_FILE_NODE& r : other.List(kStd))
            out.push_back(std::string(records::RecordName(r)) + "#" + std::to_string(r.number));
        return out;
    }
    using Names = std::vector<std::string>;
};

// Both removals are made in one rewrite, which gives exactly one change notification for the
// standard list.
TEST_F(RecordEditsTest, DeletingSomeRewritesTheFileWithTheRest) {
    Fill({"a", "b", "c", "d"});
    const auto result = records::DeleteRecordsByName(store, kStd, {"b", "d"});
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.removed, 2u);
    EXPECT_EQ(Listed(), (Names{"a#1", "c#3"}));
    EXPECT_EQ(Reloaded(), Listed());
    EXPECT_EQ(changed, (std::vector<int>{kStd}));
}

// With no records left, the file is just the four-byte count, holding zero.
TEST_F(RecordEditsTest, DeletingAllLeavesTheFourByteFileWithCountZero) {
    Fill({"a", "b"});
    EXPECT_TRUE(records::DeleteRecordsByName(store, kStd, {"a", "b"}).written);
    EXPECT_EQ(ReadBytes(store.Path(kStd)), CountBytes(0));
    EXPECT_EQ(store.Count(kStd), 0u);
}

// Each entry deletes the first remaining record of that name. The first "x" removes x#2 and the
// second removes x#4, while x#5 stays.
TEST_F(RecordEditsTest, TwoEntriesOfOneNameDeleteTheFirstTwoRecordsOfIt) {
    Fill({"a", "x", "b", "x", "x"});
    records::DeleteRecordsByName(store, kStd, {"x", "x"});
    EXPECT_EQ(Listed(), (Names{"a#1", "b#3", "x#5"}));
    EXPECT_EQ(Reloaded(), Listed());
}

// The walk stops at the first name it cannot find. "b" is deleted, "zz" ends the walk, and "c"
// stays although it exists. An empty name list writes nothing.
TEST_F(RecordEditsTest, AMissingNameEndsTheWalkAndTheRestStays) {
    Fill({"a", "b", "c"});
    const auto result = records::DeleteRecordsByName(store, kStd, {"b", "zz", "c"});
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(Reloaded(), (Names{"a#1", "c#3"}));
    EXPECT_FALSE(records::DeleteRecordsByName(store, kStd, {}).written);
}

// Positions refer to the list before deletion. The repeated 3 removes only one record and 99 is
// ignored, so a#1 and x#4 go.
TEST_F(RecordEditsTest, DeletingByPositionRemovesExactlyThoseRecords) {
    Fill({"a", "x", "b", "x"});
    const auto result = records::DeleteRecordsAt(store, kStd, {3, 0, 3, 99});
    EXPECT_EQ(result.removed, 2u);
    EXPECT_EQ(Reloaded(), (Names{"x#2", "b#3"}));
}

struct RenameCase {
    const char* label;
    std::string newName;  // UTF-8
    records::RenameResult result;
    std::vector<std::string> after;
};

class RenameTest : public RecordEditsTest, public testing::WithParamInterface<RenameCase> {};

// Each case renames B, record 3. The names read back from the file are converted to UTF-8 before
// comparing.
TEST_P(RenameTest, RenamesTheNameAsItWillBeStored) {
    Fill({"A", "ABCDEFGHIJKLMNO", "B", "C"});
    const RenameCase& c = GetParam();
    EXPECT_EQ(records::RenameRecord(store, kStd, "B", platform::Utf8ToGbk(c.newName)), c.result);
    std::vector<std::string> after;
    for (const std::string& name : Reloaded()) after.push_back(platform::GbkToUtf8(name));
    EXPECT_EQ(after, c.after);
    // Only a successful rename notifies, and it notifies once.
    EXPECT_EQ(changed.size(), c.result == records::RenameResult::Renamed ? 1u : 0u);
}

const std::vector<std::string> kUnchanged = {"A#1", "ABCDEFGHIJKLMNO#2", "B#3", "C#4"};

// New names are trimmed and cut to 15 bytes before comparing. "  New  " is stored as "New", and "
// A " clashes with A. Renaming B to "B" counts as NameExists. "ABCDEFGHIJKLMNOPQRST" cut to 15
// bytes equals record 2's name. A name of only spaces is stored empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameTest,
    testing::Values(
        RenameCase{"new", "  New  ", records::RenameResult::Renamed, {"A#1", "ABCDEFGHIJKLMNO#2", "New#3", "C#4"}},
        RenameCase{"existing", "A", records::RenameResult::NameExists, kUnchanged},
        RenameCase{"existingAfterTrim", " A ", records::RenameResult::NameExists, kUnchanged},
        RenameCase{"itself", "B", records::RenameResult::NameExists, kUnchanged},
        RenameCase{"tooLong", "0123456789ABCDEFGHIJ", records::RenameResult::Renamed,
                   {"A#1", "ABCDEFGHIJKLMNO#2", "0123456789ABCDE#3", "C#4"}},
        RenameCase{"cutToExisting", "ABCDEFGHIJKLMNOPQRST", records::RenameResult::NameExists, kUnchanged},
        // Eight Chinese characters are 16 bytes: the cut keeps seven, never half of one.
        RenameCase{"chineseCut", "一二三四五六七八", records::RenameResult::Renamed,
                   {"A#1", "ABCDEFGHIJKLMNO#2", "一二三四五六七#3", "C#4"}},
        RenameCase{"empty", "   ", records::RenameResult::Renamed, {"A#1", "ABCDEFGHIJKLMNO#2", "#3", "C#4"}}),
    [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.label); });

// An unknown old name gives NotFound and the file stays as it was.
TEST_F(RecordEditsTest, RenamingAMissingRecordChangesNothing) {
    Fill({"A"});
    EXPECT_EQ(records::RenameRecord(store, kStd, "Z", "Y"), records::RenameResult::NotFound);
    EXPECT_EQ(Reloaded(), (Names{"A#1"}));
}

// The data file's folder becomes a plain file: no write can succeed, even as root.
class FailingRewrite : public RecordEditsTest {
protected:
    // The records are written while data is a real folder and their bytes are kept. The folder is
    // then moved aside and a plain file takes its name. Writes under data/ now fail, while moved/
    // shows whether the old bytes were touched.
    void SetUp() override {
        RecordEditsTest::SetUp();
        std::filesystem::create_directory(dir / "data");
        store.SetPath(kStd, dir / "data/TargetData.dat");
        Fill({"a", "b", "c"});
        before = ReadBytes(store.Path(kStd));
        std::filesystem::rename(dir / "data", dir / "moved");
        WriteBytes(dir / "data", "not a folder");
    }
    // A failed rewrite must report exactly one message, keep the in-memory list, leave the old
    // file byte for byte, and notify nobody.
    void ExpectNothingChanged() {
        EXPECT_EQ(messages, (std::vector<std::string>{"Fail to write rec to file."}));
        EXPECT_EQ(Listed(), (Names{"a#1", "b#2", "c#3"}));
        EXPECT_EQ(ReadBytes(dir / "moved/TargetData.dat"), before);
        EXPECT_TRUE(changed.empty());
    }
    std::string before;
};

TEST_F(FailingRewrite, DeleteKeepsListAndFile) {
    EXPECT_FALSE(records::DeleteRecordsByName(store, kStd, {"b"}).written);
    ExpectNothingChanged();
}

TEST_F(FailingRewrite, DeleteByPositionKeepsListAndFile) {
    EXPECT_FALSE(records::DeleteRecordsAt(store, kStd, {0}).written);
    ExpectNothingChanged();
}

TEST_F(FailingRewrite, RenameKeepsListAndFile) {
    EXPECT_EQ(records::RenameRecord(store, kStd, "b", "z"), records::RenameResult::WriteFailed);
    ExpectNothingChanged();
}

}  // namespace
