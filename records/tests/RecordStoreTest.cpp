/*
 * Tests RecordStore, which keeps an in-memory list per selector (standard 0, sample 1, database
 * otherwise), each mirrored in a file. Each file holds a 4-byte count and then 72-byte records.
 * Append, StoreWithOverwrite and Rewrite change the list and its file together, and Load reads the
 * file back. A failure is reported through the callback given at construction and leaves the list
 * as a later Load would see it. A read-only file is never written, and a change listener hears the
 * selector of each successful change.
 */
#include "records/RecordStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "records/RecordLookup.h"
#include "records/tests/RecordTestSupport.h"

using namespace testing_support;
using records::RecordStore;

class RecordStoreTest : public testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> messages;
    // Every reported message is collected, so tests can compare the exact texts and their count.
    RecordStore store{[this](std::string_view m) { messages.emplace_back(m); }};

    // Each list gets its own file in a fresh temporary folder. None of the files exists until a
    // write makes it.
    void SetUp() override {
        store.SetPath(records::kStandardList, dir / "TargetData.dat");
        store.SetPath(records::kSampleList, dir / "SampleData.dat");
        store.SetPath(records::kDatabaseList, dir / "TechData.lib");
    }
    // Names reads the in-memory list, not the file, so tests can compare the two views separately.
    std::vector<std::string> Names(int selector) {
        std::vector<std::string> names;
        for (const auto& r : store.List(selector)) names.emplace_back(records::RecordName(r));
        return names;
    }
};

TEST_F(RecordStoreTest, AnySelectorBeyondSamplesMeansTheDatabase) {
    ASSERT_TRUE(store.Append(MakeRecord("d"), 7));
    EXPECT_EQ(store.Count(records::kDatabaseList), 1u);
    // Both 7 and -1 resolve to the database list and its file.
    EXPECT_EQ(store.Path(-1), dir / "TechData.lib");
    // At gives nullptr for an index past the end; the list here holds only index 0.
    EXPECT_EQ(store.At(records::kDatabaseList, 1), nullptr);
}

TEST_F(RecordStoreTest, AppendThenLoadGivesTheSameList) {
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(store.Append(MakeRecord("S" + std::to_string(i), i), records::kSampleList));
    RecordStore other;
    other.SetPath(records::kSampleList, store.Path(records::kSampleList));
    other.Load(records::kSampleList);
    ASSERT_EQ(other.Count(records::kSampleList), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Whole records are compared byte for byte, zero padding included.
        EXPECT_EQ(RecordBytes(*other.At(1, i)), RecordBytes(*store.At(1, i)));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordStoreTest, OverwritingTheSecondOfThreeMovesItLast) {
    for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(store.Append(MakeRecord(n, 1), records::kStandardList));
    ASSERT_TRUE(store.StoreWithOverwrite(MakeRecord("b", 2, 50.f), records::kStandardList));
    EXPECT_EQ(Names(0), (std::vector<std::string>{"a", "c", "b"}));
    // The file still declares 3 records and is 220 bytes long (4 + 3 × 72). The file was
    // rewritten, not extended with a second "b".
    EXPECT_EQ(FileCount(store.Path(0)), 3);
    EXPECT_EQ(ReadBytes(store.Path(0)).size(), 220u);
    store.Load(0);
    // Reloading shows that the file's order matches the list's: the overwritten record moves to
    // the end.
    EXPECT_EQ(Names(0), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(store.At(0, 2)->number, 2);
}

TEST_F(RecordStoreTest, OverwriteOfAMissingNameAppends) {
    ASSERT_TRUE(store.StoreWithOverwrite(MakeRecord("x"), records::kSampleList));
    // With no record of that name, the overwrite acts as an append.
    EXPECT_EQ(FileCount(store.Path(1)), 1);
}

TEST_F(RecordStoreTest, EmptyPathIsReportedAndChangesNothing) {
    // An empty path is refused before any file is touched, with the exact message below.
    store.SetPath(records::kSampleList, "");
    EXPECT_FALSE(store.Append(MakeRecord("x"), records::kSampleList));
    EXPECT_EQ(messages, (std::vector<std::string>{"filename is empty."}));
    EXPECT_EQ(store.Count(records::kSampleList), 0u);
}

TEST_F(RecordStoreTest, AppendToAnUnopenableFileIsReportedAndTheListStaysAlike) {
    // The folder does not exist, so opening the file fails and the list does not grow.
    store.SetPath(records::kSampleList, dir / "no/such/folder.dat");
    EXPECT_FALSE(store.Append(MakeRecord("x"), records::kSampleList));
    EXPECT_EQ(messages, (std::vector<std::string>{"Fail to write rec to file."}));
    EXPECT_EQ(store.Count(records::kSampleList), 0u);
}

TEST_F(RecordStoreTest, ListenerHearsEverySuccessfulChangeAndNoFailedOne) {
    std::vector<int> changed;
    store.SetChangeListener([&](int selector) { changed.push_back(selector); });
    ASSERT_TRUE(store.Append(MakeRecord("a"), records::kSampleList));
    ASSERT_TRUE(store.StoreWithOverwrite(MakeRecord("a", 2), records::kSampleList));
    ASSERT_TRUE(store.Rewrite(records::kSampleList));
    // Load also counts as a change. Selector 9 is reported as 2, the database list, before the
    // failed append adds nothing.
    store.Load(9);
    store.SetPath(records::kStandardList, "");
    EXPECT_FALSE(store.Append(MakeRecord("b"), records::kStandardList));
    EXPECT_EQ(changed, (std::vector<int>{1, 1, 1, 2}));
}

// The rule is the file's mode, so it holds for a superuser too, who passes every
// access check: a file without write permission is never changed or replaced.
TEST_F(RecordStoreTest, ReadOnlyFileIsNeverChangedAndTheListStaysAsTheFileIs) {
    // The rewrite case drops the last record first, so a rewrite that worked would change the
    // file. After it fails, Load puts the list back as the file has it.
    const std::pair<const char*, std::function<bool()>> writes[] = {
        {"append", [&] { return store.Append(MakeRecord("d"), 0); }},
        {"overwrite", [&] { return store.StoreWithOverwrite(MakeRecord("b", 9), 0); }},
        {"rewrite", [&] {
             store.List(0).pop_back();
             const bool ok = store.Rewrite(0);
             store.Load(0);  // as a caller does after a failed rewrite
             return ok;
         }},
    };
    // "partial" adds 7 bytes, so the file is no longer 4 + 72 × n bytes long.
    for (const char* tail : {"", "partial"}) {  // also a damaged one: refused before any copy is made
        for (const auto& [what, write] : writes) {
            SCOPED_TRACE(std::string(what) + (*tail ? ", damaged" : ""));
            // Each round starts from a new file of three records.
            std::filesystem::remove(store.Path(0));
            for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(store.Append(MakeRecord(n, 1), 0));
            WriteBytes(store.Path(0), ReadBytes(store.Path(0)) + tail);
            ASSERT_EQ(chmod(store.Path(0).c_str(), 0444), 0);
            const std::string before = ReadBytes(store.Path(0));
            // Loading after the mode change makes the list match the file. The damaged file still
            // loads as a, b, c.
            store.Load(0);
            messages.clear();

            EXPECT_FALSE(write());
            EXPECT_EQ(messages, (std::vector<std::string>{"Fail to write rec to file."}));
            EXPECT_EQ(ReadBytes(store.Path(0)), before);
            EXPECT_EQ(Names(0), (std::vector<std::string>{"a", "b", "c"}));
            // The folder holds only this data file, so no temporary file or copy was left beside
            // it.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
            struct stat st {};
            ASSERT_EQ(stat(store.Path(0).c_str(), &st), 0);
            // The mode is still 0444, so the file was not replaced by a new one with other
            // permissions.
            EXPECT_EQ(st.st_mode & 07777, 0444u);
            chmod(store.Path(0).c_str(), 0644);
        }
    }
}

TEST_F(RecordStoreTest, LoadOfMissingFileIsSilent) {
    store.Load(records::kStandardList);
    EXPECT_EQ(store.Count(0), 0u);
    EXPECT_TRUE(messages.empty());
}

// The file holds r0 to r2, and before keeps its bytes. The list then grows to 40 in memory only,
// so a full rewrite needs 4 + 40 × 72 = 2884 bytes.
class FailingWrites : public RecordStoreTest {
protected:
    void SetUp() override {
        RecordStoreTest::SetUp();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.Append(MakeRecord("r" + std::to_string(i), i), 0));
        before = ReadBytes(store.Path(0));
        for (int i = 3; i < 40; ++i) store.List(0).push_back(MakeRecord("r" + std::to_string(i), i));
    }
    std::string before;
};

TEST_F(FailingWrites, FailedRewriteKeepsTheOldFileWhole) {
    // A 1000-byte limit stops the rewrite part way. The data file's bytes must stay exactly as
    // before.
    FileSizeLimit limit(1000);
    EXPECT_FALSE(store.Rewrite(0));
    EXPECT_EQ(messages, (std::vector<std::string>{"Fail to write rec to file."}));
    EXPECT_EQ(ReadBytes(store.Path(0)), before);
    EXPECT_EQ(store.Count(0), 40u);  // the list is unchanged
}

TEST_F(FailingWrites, FailedOverwriteKeepsListAndFile) {
    // The list goes back to the three records the file holds.
    store.List(0).resize(3);
    // A rewrite of three records needs 220 bytes, so the 100-byte limit makes the overwrite fail.
    FileSizeLimit limit(100);
    EXPECT_FALSE(store.StoreWithOverwrite(MakeRecord("r1", 9), 0));
    EXPECT_EQ(messages, (std::vector<std::string>{"Fail to write rec to file."}));
    EXPECT_EQ(ReadBytes(store.Path(0)), before);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"r0", "r1", "r2"}));
    // r1 keeps both its place and its old number.
    EXPECT_EQ(store.At(0, 1)->number, 1);
}

TEST_F(FailingWrites, FailedAppendKeepsWhatALoadSees) {
    store.List(0).resize(3);
    // The limit is 230 bytes, while a fourth record needs 292, so the append fails part way
    // through it. The count in the file stays 3, and a reload sees only three records.
    FileSizeLimit limit(before.size() + 10);
    EXPECT_FALSE(store.Append(MakeRecord("r3"), 0));
    EXPECT_EQ(messages, (std::vector<std::string>{"Fail to write rec to file."}));
    EXPECT_EQ(store.Count(0), 3u);
    EXPECT_EQ(FileCount(store.Path(0)), 3);
    store.Load(0);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"r0", "r1", "r2"}));
}

// The damaged file is 227 bytes and must be copied aside before any write. A 220-byte limit stops
// the copy, so the store writes nothing and removes the partial copy.
TEST_F(FailingWrites, DamagedFileWhoseCopyFailsIsNotWritten) {
    store.List(0).resize(3);
    WriteBytes(store.Path(0), before + "partial");
    FileSizeLimit limit(before.size());  // the copy of the damaged file cannot be made whole
    EXPECT_FALSE(store.Append(MakeRecord("r3"), 0));
    EXPECT_EQ(messages, (std::vector<std::string>{"Fail to write rec to file."}));
    EXPECT_EQ(ReadBytes(store.Path(0)), before + "partial");
    EXPECT_EQ(store.Count(0), 3u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no partial copy left
}
