// The measurement core without windows: records built from readings, averages,
// the value table, upload names and the typed standard.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "app/measure/PcRecord.h"
#include "app/measure/Reading.h"
#include "app/measure/StandardDownload.h"
#include "app/measure/UploadBatch.h"
#include "app/measure/ValueRows.h"
#include "records/RecordNames.h"

namespace {

using namespace measure;

TEST(Reading, TextsAreSixDecimalsAndScanBackAsShownAndStored)
{
    // Each value prints with six decimals, as the settings hold it.
    const ReadingTexts texts = FormatReading({52.125f, -3.5f, 10.25f, 10.84f, 108.9f});
    EXPECT_EQ(texts[0], "52.125000");
    EXPECT_EQ(texts[1], "-3.500000");
    // Empty and non-numeric texts scan as zero, and whole numbers scan as they are.
    const ReadingValues values = ScanReading({"1.5", "", "x", "2", "3"});
    EXPECT_EQ(values, (ReadingValues{1.5f, 0, 0, 2, 3}));
}

TEST(Reading, AverageIsTheComponentMeanAndNothingWithoutReadings)
{
    const MeasureResult readings[3] = {{50, 1, 2, 3, 350}, {51, 2, 3, 4, 10}, {52, 3, 4, 5, 20}};
    // L* is (50+51+52)/3 = 51 and b* is (2+3+4)/3 = 3.
    const auto mean = AverageReadings(readings);
    ASSERT_TRUE(mean);
    EXPECT_FLOAT_EQ(mean->L, 51);
    EXPECT_FLOAT_EQ(mean->b, 3);
    // Hue is averaged like any other value.
    EXPECT_FLOAT_EQ(mean->h, 380.0f / 3);
    // Zero readings give no mean at all, not a division by zero.
    EXPECT_FALSE(AverageReadings({}));
}

TEST(PcRecord, MeasuredRecordIsZeroFilledWithNoteNotAndTheSettingCodes)
{
    PcRecordInput in;
    // The name has seventeen characters, and the stored name keeps only the first fifteen.
    in.gbkName = "ABCDEFGHIJKLMNOPQ";
    in.number = 4;
    in.stamp = {13, 12, 2026, 5, 4, 3};
    in.L = 50;
    // D65 gives illuminant 0 and SCE gives specular 1, as checked below.
    const ConditionCodes codes = CodesOfSettingTexts("D65", "8", "SCE");
    in.illuminant = codes.illuminant;
    in.aperture = codes.aperture;
    in.specular = codes.specular;
    const T_FILE_NODE r = BuildPcRecord(in);
    EXPECT_EQ(records::RecordName(r), "ABCDEFGHIJKLMNO");
    EXPECT_STREQ(r.note, "not");
    EXPECT_EQ(r.number, 4);
    EXPECT_EQ(r.year, 2026);
    EXPECT_EQ(r.hour, 3);
    EXPECT_EQ(r.illuminant, 0);
    EXPECT_EQ(r.aperture, 255);  // the default aperture text "8" names no aperture
    EXPECT_EQ(r.specular, 1);
    // F1 gives illuminant 8, and the capital phi followed by 4mm gives aperture 1.
    EXPECT_EQ(CodesOfSettingTexts("F1", "\u03A64mm", "SCI").illuminant, 8);
    EXPECT_EQ(CodesOfSettingTexts("F1", "\u03A64mm", "SCI").aperture, 1);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&r);
    // These byte offsets of the record must come out zero, so the record must be zero-filled
    // before any field is set.
    for (int i : {43, 67, 68, 69, 70, 71}) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(PcRecord, UnreadableClockGivesTheMarkers)
{
    // A time_t too large to convert gives the marker values: hour 255, and day and year 0.
    const RecordStamp stamp = LocalStamp(std::numeric_limits<std::time_t>::max());
    EXPECT_EQ(stamp.hour, 255);
    EXPECT_EQ(stamp.day, 0);
    EXPECT_EQ(stamp.year, 0);
}

TEST(ValueRows, EachColourSystemHasItsRowsAndOthersNone)
{
    // The values agree with each other: C* = sqrt(10² + 20²) ≈ 22.36, and h* = atan2(-20, 10) +
    // 360 ≈ 296.57 degrees.
    const ReadingValues v{50, 10, -20, 22.36f, 296.57f};
    const struct {
        int system;
        std::vector<std::string> labels;
    } cases[] = {{0, {"L*", "a*", "b*", "C*", "h*"}}, {1, {"L*", "a*", "b*"}}, {2, {"X*", "Y*", "Z*"}},
                 {3, {"Hl*", "Ha*", "Hb*"}}};
    for (const auto& c : cases) {
        const auto rows = ValueRows(c.system, v, 0);
        ASSERT_TRUE(rows) << c.system;
        std::vector<std::string> labels;
        for (const auto& row : *rows) labels.push_back(row.first);
        EXPECT_EQ(labels, c.labels);
    }
    // With three decimals, 296.57 prints as "296.570".
    EXPECT_EQ((*ValueRows(0, v, 0))[4].second, "296.570");
    // Y depends on L* alone: ((50+16)/116)³ × 100 = 18.419.
    EXPECT_EQ((*ValueRows(2, v, 0))[1].second, "18.419");
    // Any system outside 0 to 3, above or below, gives no rows.
    EXPECT_FALSE(ValueRows(4, v, 0));
    EXPECT_FALSE(ValueRows(-1, v, 0));
    // Black shows zeros in every system (Hunter Lab would divide by zero).
    for (int system = 0; system < 4; ++system)
        for (const auto& row : *ValueRows(system, ReadingValues{}, 0)) EXPECT_EQ(row.second, "0.000") << system;
}

InstrumentRecord Numbered(uint16_t number)
{
    // Value-initialised, so every field not set here is zero.
    InstrumentRecord r{};
    r.number = number;
    r.day = 2;
    r.month = 3;
    r.year = 2025;
    r.L = 40.5f;
    r.aperture = 2;
    return r;
}

TEST(UploadBatch, NamesFollowKindPrefixAndStandard)
{
    const InstrumentRecord records[] = {Numbered(3), Numbered(12)};
    // Kind 0 names are the record number, with the prefix and a dot in front when a prefix is
    // given. Kind 1 fills the format with the standard and the record number, and puts the prefix
    // in front with a hyphen only while the result stays under 16 bytes. Standard 0 falls back to
    // the kind 0 form.
    const struct {
        int kind;
        const char* prefix;
        int standard;
        const char* format;
        std::vector<std::string> names;
    } cases[] = {
        {0, "", 0, "Std.%d-Sample.%d", {"3", "12"}},
        {0, "X", 0, "Std.%d-Sample.%d", {"X.3", "X.12"}},
        {1, "", 2, "Std.%d-Sample.%d", {"Std.2-Sample.3", "Std.2-Sample.12"}},
        // With the English text every prefixed name reaches 16 bytes: the prefix is left out.
        {1, "AB", 2, "Std.%d-Sample.%d", {"Std.2-Sample.3", "Std.2-Sample.12"}},
        {1, "ABCDEFGH", 2, "S%d-%d", {"ABCDEFGH-S2-3", "ABCDEFGH-S2-12"}},
        {1, "ABCDEFGHIJ", 2, "S%d-%d", {"ABCDEFGHIJ-S2-3", "S2-12"}},  // "ABCDEFGHIJ-S2-12" is 16 bytes
        {1, "P", 0, "Std.%d-Sample.%d", {"P.3", "P.12"}},
    };
    for (const auto& c : cases) {
        const auto batch = BuildUploadBatch(records, {c.kind, c.prefix, c.standard, c.format});
        ASSERT_EQ(batch.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(records::RecordName(batch[i]), c.names[i]) << c.prefix;
    }
    // With default options the record keeps the instrument record's number, date, aperture and L*.
    // Its note stays empty, unlike the "not" of a measured record.
    const T_FILE_NODE r = BuildUploadBatch(records, {})[1];
    EXPECT_EQ(r.number, 12);
    EXPECT_EQ(r.year, 2025);
    EXPECT_EQ(r.aperture, 2);
    EXPECT_FLOAT_EQ(r.L, 40.5f);
    EXPECT_EQ(r.note[0], 0);
}

TEST(UploadBatch, StandardNumberIsTheNumberAfterTheLastDot)
{
    // The number is read from the digits after the last dot, or from the start of the name when
    // there is no dot. Reading stops at the first non-digit, so "12abc" gives 12, and "A7" and ""
    // give 0.
    const std::pair<const char*, int> cases[] = {{"X.12", 12}, {"A.B.7", 7}, {"12abc", 12}, {"A7", 0}, {"", 0},
                                                 {"S.12abc", 12}};
    for (const auto& [name, number] : cases) EXPECT_EQ(StandardNumberOfName(name), number) << name;
}

TEST(StandardDownload, HueAndChromaOfTheTypedValues)
{
    const struct {
        double a, b, h;
    } cases[] = {{0, -5, 270}, {0, 0, 90}, {0, 3, 90}, {1, 1, 45.0000012}, {-1, 1, 135.0000012},
                 {1, -1, 314.9999988}, {-1, -1, 225.0000012}};
    // A zero a* gives 90 for b* ≥ 0, including (0, 0), and 270 for a negative b*. The tolerance
    // allows for float rounding.
    for (const auto& c : cases) EXPECT_NEAR(DownloadHue(c.a, c.b), c.h, 1e-5) << c.a << "," << c.b;
    // The fields are L*, a*, b*, illuminant, aperture and specular, matching the sent record
    // below. C* = sqrt(0² + (-5)²) = 5.
    const T_FILE_NODE r = BuildSavedStandard({60, 0, -5, 1, 2, 1}, "S", 4, {});
    EXPECT_FLOAT_EQ(r.C, 5);
    EXPECT_FLOAT_EQ(r.h, 270);
    EXPECT_EQ(r.aperture, 2);
    EXPECT_STREQ(r.note, "not");
    const InstrumentRecord sent = BuildInstrumentStandard({60, 1, 2, 3, 2, 1});
    InstrumentRecord expected{};
    expected.L = 60;
    expected.a = 1;
    expected.b = 2;
    expected.illuminant = 3;
    expected.aperture = 2;
    expected.specular = 1;
    // The comparison covers every byte, so padding must be zero as well, just as in a
    // value-initialised record.
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof sent), 0);
}

TEST(StoreNamedRecord, AppendsAsksOnClashAndReportsAFailedWrite)
{
    const auto folder = std::filesystem::temp_directory_path() / ("measure-core-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    records::RecordStore store;
    store.SetPath(0, (folder / "T.dat").string());
    T_FILE_NODE r{};
    records::SetRecordName(r, "A");
    int asked = 0;
    // answer(ok) makes a clash callback that counts its calls and returns ok.
    auto answer = [&](bool ok) { return [&asked, ok] { ++asked; return ok; }; };
    EXPECT_EQ(StoreNamedRecord(store, 0, r, answer(true)), StoreOutcome::Appended);
    EXPECT_EQ(asked, 0);
    r.L = 7;
    // The same name again asks the callback; false cancels and leaves the stored L* at 0.
    EXPECT_EQ(StoreNamedRecord(store, 0, r, answer(false)), StoreOutcome::Cancelled);
    EXPECT_FLOAT_EQ(store.List(0)[0].L, 0);
    // True replaces the record, and the callback has now been asked twice in all.
    EXPECT_EQ(StoreNamedRecord(store, 0, r, answer(true)), StoreOutcome::Overwritten);
    EXPECT_FLOAT_EQ(store.List(0)[0].L, 7);
    EXPECT_EQ(asked, 2);
    // A folder that is a file: no user, root included, can write below it.
    std::filesystem::path notFolder = folder / "plain";
    { std::FILE* f = std::fopen(notFolder.c_str(), "w"); std::fclose(f); }
    std::vector<std::string> reported;
    store.SetMessageSink([&](std::string_view m) { reported.emplace_back(m); });
    store.SetPath(1, (notFolder / "S.dat").string());
    // The failed write is passed to the message sink with this text, and the count stays at zero.
    EXPECT_EQ(StoreNamedRecord(store, 1, r, answer(true)), StoreOutcome::Failed);
    EXPECT_EQ(store.Count(1), 0u);
    EXPECT_EQ(reported, std::vector<std::string>{"Fail to write rec to file."});
    std::filesystem::remove_all(folder);
}

}  // namespace
