/*
 * Tests TakeOverRecords against a sample list that already holds S.1 and S.2. Names not yet in the
 * list are appended. Names already present are replaced only when the single question asked
 * through the callback is answered yes. No question is asked when no name collides. The last test
 * checks that BuildTakenOverRecord copies the instrument fields into a record whose note and
 * reserved bytes are zero.
 */
#include "records/TakeOver.h"

#include <gtest/gtest.h>

#include "records/RecordLookup.h"
#include "records/tests/RecordTestSupport.h"

using namespace testing_support;
using records::RecordStore;

class TakeOver : public testing::Test {
protected:
    TempDir dir;
    RecordStore store;
    int asked = 0;

    void SetUp() override {
        store.SetPath(records::kSampleList, dir / "SampleData.dat");
        // Both seeded records carry number 0, so a replaced record can be told apart by its
        // candidate's number, for example S.2 becoming 22.
        for (const char* n : {"S.1", "S.2"}) ASSERT_TRUE(store.Append(MakeRecord(n, 0), records::kSampleList));
    }
    // Of the three candidates, S.2 and S.1 collide with stored names and S.3 is new; asked counts
    // the callback's calls.
    records::TakeOverResult Run(bool answer) {
        std::vector<T_FILE_NODE> candidates{MakeRecord("S.2", 22), MakeRecord("S.3", 3), MakeRecord("S.1", 11)};
        return records::TakeOverRecords(store, candidates, records::kSampleList, [&] {
            ++asked;
            return answer;
        });
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& r : store.List(1)) names.emplace_back(records::RecordName(r));
        return names;
    }
};

TEST_F(TakeOver, NewNamesAreAppendedAndExistingOnesReplacedAfterOneOk) {
    auto result = Run(true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(result.appended, 1u);
    EXPECT_EQ(result.replaced, 2u);
    // The expected order puts the new S.3 first, followed by the replaced S.2 and S.1.
    EXPECT_EQ(Names(), (std::vector<std::string>{"S.3", "S.2", "S.1"}));
    EXPECT_EQ(store.At(1, 1)->number, 22);
    EXPECT_TRUE(store.Pending().empty());
    // A second store reading the same file shows the take-over reached disk: three records, the
    // last byte-for-byte equal to the one in memory.
    RecordStore reread;
    reread.SetPath(1, store.Path(1));
    reread.Load(1);
    EXPECT_EQ(reread.Count(1), 3u);
    EXPECT_EQ(RecordBytes(*reread.At(1, 2)), RecordBytes(*store.At(1, 2)));
}

TEST_F(TakeOver, CancelKeepsTheOldRecords) {
    auto result = Run(false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(result.replaced, 0u);
    // Cancelling still appends the new S.3 but leaves S.1 and S.2 in place with their old number
    // 0.
    EXPECT_EQ(Names(), (std::vector<std::string>{"S.1", "S.2", "S.3"}));
    EXPECT_EQ(store.At(1, 0)->number, 0);
    EXPECT_TRUE(store.Pending().empty());
}

TEST_F(TakeOver, NoQuestionWithoutExistingNames) {
    std::vector<T_FILE_NODE> candidates{MakeRecord("N.1", 1)};
    auto result = records::TakeOverRecords(store, candidates, 1, [&] { return ++asked, true; });
    EXPECT_FALSE(result.asked);
    EXPECT_EQ(asked, 0);
    // This is the two seeded records plus the one appended.
    EXPECT_EQ(store.Count(1), 3u);
}

TEST(TakeOverRecord, CopiesTheInstrumentFieldsIntoAZeroFilledRecord) {
    records::InstrumentFields f;
    f.number = 42, f.day = 3, f.month = 4, f.year = 2025, f.second = 5, f.minute = 6, f.hour = 7;
    f.L = 50, f.a = 1, f.b = 2, f.C = 3, f.h = 4, f.illuminant = 1, f.aperture = 2, f.specular = 1;
    T_FILE_NODE r = records::BuildTakenOverRecord(f, records::InstrumentRecordName("X", f.number));
    EXPECT_STREQ(r.name, "X.42");
    EXPECT_EQ(std::string(r.note, 16), std::string(16, '\0'));
    EXPECT_EQ(r.number, 42);
    EXPECT_EQ(r.year, 2025);
    EXPECT_EQ(r.hour, 7);
    EXPECT_EQ(r.h, 4.0f);
    EXPECT_EQ(r.specular, 1);
    EXPECT_EQ(r.reserved1, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(r.reserved2), 5), std::string(5, '\0'));
}
