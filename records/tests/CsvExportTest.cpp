// CSV export on real files, byte for byte: both modes, the cells of every kind,
// the checks that refuse an export before anything is written, write failures,
// and a locale with a decimal comma.
#include "records/CsvExport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "platform/CodePage.h"
#include "records/tests/RecordTestSupport.h"

using namespace testing_support;
using records::CsvExportJob;
using records::CsvMode;
using records::CsvResult;

namespace {

const std::string kTriangle = "\xA1\xF7";  // "△" in code page 936
// The last header cell: "Note" with 16 spaces before it and 20 after, exactly as the expected
// texts hold it.
const std::string kNote = std::string(16, ' ') + "Note" + std::string(20, ' ');

// The name goes from UTF-8 to code page 936 before it is stored, because the export writes the
// stored bytes. The number is always 1.
T_FILE_NODE Record(const std::string& utf8Name, float L, float a = 0, float b = 0, float C = 0) {
    T_FILE_NODE r = MakeRecord(platform::Utf8ToGbk(utf8Name), 1, L);
    r.a = a;
    r.b = b;
    r.C = C;
    return r;
}

// Each test gets its own temporary folder. path does not exist until an export creates it, which
// RefusedExportsTouchNoFile relies on.
class CsvExportTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir / "SampleData.csv";
    colour::FixedColourSettings settings;
    // The standard row that mode 1 exports, and the one that each sample's differences are taken
    // against.
    T_FILE_NODE standard = Record("STD", 50, 10, -5, 11);

    // chosen is indexed by the column constants, and only the listed columns are set true.
    static CsvExportJob Job(CsvMode mode, std::initializer_list<int> columns) {
        CsvExportJob job;
        job.mode = mode;
        for (int c : columns) job.chosen[static_cast<std::size_t>(c)] = true;
        return job;
    }
    // Mode 1 with L*, a*, b*: one standard and one sample.
    CsvExportJob DifferenceJob() {
        CsvExportJob job = Job(CsvMode::kColourDifference, {records::kCsvL, records::kCsvA, records::kCsvB});
        job.standard = &standard;
        job.records = {Record("S1", 51.25f, 9.5f, -4, 10)};
        return job;
    }
    // Names are right-aligned to ten characters. The standard row leaves all six difference cells
    // empty. The sample's differences are its values minus the standard's: 51.25-50 = 1.250,
    // 9.5-10 = -0.500, -4-(-5) = 1.000, C* 10-11 = -1.000. E* is sqrt(1.25² + 0.5² + 1²) =
    // sqrt(2.8125) = 1.677.
    static std::string DifferenceText() {
        return "Standard/Sample Name,L*,a*,b*," + kTriangle + "L*," + kTriangle + "a*," + kTriangle + "b*," +
               kTriangle + "C*," + kTriangle + "H*," + kTriangle + "E*," + kNote + "\n" +
               "       STD,50.000,10.000,-5.000,,,,,,\n"
               "        S1,51.250,9.500,-4.000,1.250,-0.500,1.000,-1.000,0.500,1.677\n";
    }
};

// The row name is padded with eight spaces to ten characters, and each value has three decimals.
TEST_F(CsvExportTest, ChromaticityModeWritesTheHeaderAndOneRowPerRecord) {
    CsvExportJob job = Job(CsvMode::kChromaticity, {records::kCsvL});
    job.records = {Record("S1", 50.5f)};
    ASSERT_EQ(records::AppendCsv(path, job, settings), CsvResult::kExported);
    EXPECT_EQ(ReadBytes(path), "Sample Name,L*," + kNote + "\n" + "        S1,50.500\n");
}

TEST_F(CsvExportTest, ColourDifferenceModeWritesTheStandardThenTheDifferences) {
    ASSERT_EQ(records::AppendCsv(path, DifferenceJob(), settings), CsvResult::kExported);
    EXPECT_EQ(ReadBytes(path), DifferenceText());
}

// The bytes already in the file are kept, and each export appends its own header as well as its
// rows.
TEST_F(CsvExportTest, ExportsAppendToWhatTheFileHolds) {
    WriteBytes(path, "kept\n");
    ASSERT_EQ(records::AppendCsv(path, DifferenceJob(), settings), CsvResult::kExported);
    ASSERT_EQ(records::AppendCsv(path, DifferenceJob(), settings), CsvResult::kExported);
    EXPECT_EQ(ReadBytes(path), "kept\n" + DifferenceText() + DifferenceText());
}

// Aperture 2 with specular 1 writes "8mm+" and SCE, while the zero defaults write "8mm" and SCI.
// The six-byte Chinese name is padded by byte count with four spaces. A name longer than ten
// characters is written whole. Test Time uses the asctime layout. A clock of 255 writes no time
// after "SCI;".
TEST_F(CsvExportTest, ConditionsTimeAndNamesAreWrittenInCodePage936) {
    CsvExportJob job = Job(CsvMode::kChromaticity, {records::kCsvL, records::kCsvConditions});
    T_FILE_NODE chinese = Record("色差样", 1);
    chinese.aperture = 2;
    chinese.specular = 1;
    T_FILE_NODE timed = Record("LongerThanTen", 2);
    timed.year = 2024, timed.month = 3, timed.day = 1, timed.hour = 10, timed.minute = 20, timed.second = 59;
    T_FILE_NODE unreadableClock = Record("T", 3);
    unreadableClock.hour = unreadableClock.minute = unreadableClock.second = 255;
    job.records = {chinese};
    const std::string conditionsText = records::CsvText(job, settings);
    EXPECT_EQ(conditionsText.substr(conditionsText.find('\n') + 1),
              "    " + platform::Utf8ToGbk("色差样") +
                  ",1.000,Main Light: D65;Measuring Aperture: \xA6\xB5" "8mm+;SCI/SCE: SCE\n");

    job.chosen[records::kCsvTestTime] = true;
    job.records = {timed, unreadableClock};
    const std::string text = records::CsvText(job, settings);
    EXPECT_EQ(text.substr(text.find('\n') + 1),
              "LongerThanTen,2.000,Main Light: D65;Measuring Aperture: \xA6\xB5" "8mm;SCI/SCE: SCI;"
              "Test Time: Fri Mar  1 10:20:00 2024\n"
              "         T,3.000,Main Light: D65;Measuring Aperture: \xA6\xB5" "8mm;SCI/SCE: SCI;\n");
}

// The translator maps each English text, and its result is written in code page 936. The four
// characters take eight bytes, so with the comma the first nine bytes are compared.
TEST_F(CsvExportTest, TranslatedTextsAreUsedAndWrittenInCodePage936) {
    CsvExportJob job = Job(CsvMode::kChromaticity, {records::kCsvL});
    job.records = {Record("S1", 1)};
    const auto chinese = [](std::string_view english) {
        return english == "Sample Name" ? std::string("样品名称") : std::string(english);
    };
    EXPECT_EQ(records::CsvText(job, settings, chinese).substr(0, 9), platform::Utf8ToGbk("样品名称,"));
}

// W, with L 100, has Y 100 and YI 0.286. K, with L 0, has Y 0, so its yellowness index cannot be
// computed and the cell is empty. Setting illuminantText to "none" empties the HL* cell, while YI
// is still written.
TEST_F(CsvExportTest, DerivedValuesFollowTheCurrentIlluminantAndAnUncomputableOneIsEmpty) {
    CsvExportJob job = Job(CsvMode::kChromaticity, {records::kCsvHunterL, records::kCsvYellowness, records::kCsvY});
    job.records = {Record("W", 100), Record("K", 0)};
    EXPECT_EQ(records::CsvText(job, settings), "Sample Name,HL*,YI,Y," + kNote + "\n" +
                                                   "         W,100.000,0.286,100.000\n"
                                                   "         K,0.000,,0.000\n");
    settings.illuminantText = "none";  // no illuminant: Hunter values cannot be computed
    EXPECT_EQ(records::CsvText(job, settings).substr(records::CsvText(job, settings).find('\n') + 1, 14),
              "         W,,0.");
}

// Every refused case must leave path nonexistent. noStandardNorColumn gives kNoColumn, so the
// column check comes before the standard check.
TEST_F(CsvExportTest, RefusedExportsTouchNoFile) {
    struct Case {
        CsvExportJob job;
        CsvResult result;
    };
    CsvExportJob nothingChosen = Job(CsvMode::kChromaticity, {});
    nothingChosen.records = {Record("S1", 1)};
    CsvExportJob onlyTheFixedColumns = DifferenceJob();
    onlyTheFixedColumns.chosen = {};
    CsvExportJob noStandard = DifferenceJob();
    noStandard.standard = nullptr;
    CsvExportJob noRecord = DifferenceJob();
    noRecord.records.clear();
    CsvExportJob noStandardNorColumn = noStandard;
    noStandardNorColumn.chosen = {};
    for (const Case& c : {Case{nothingChosen, CsvResult::kNoColumn}, Case{onlyTheFixedColumns, CsvResult::kNoColumn},
                          Case{noStandard, CsvResult::kNoStandard}, Case{noRecord, CsvResult::kNoRecord},
                          Case{noStandardNorColumn, CsvResult::kNoColumn}}) {
        EXPECT_EQ(records::AppendCsv(path, c.job, settings), c.result);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The message text is compared exactly as it is shown to the user.
    EXPECT_EQ(records::CsvResultMessage(CsvResult::kNoColumn), "Please correct choose the index");
    // Only "Test Time" beyond the fixed columns is a choice.
    CsvExportJob onlyTime = Job(CsvMode::kChromaticity, {records::kCsvTestTime});
    // Test Time alone is enough for the export to go ahead.
    onlyTime.records = {Record("S1", 1)};
    EXPECT_EQ(records::AppendCsv(path, onlyTime, settings), CsvResult::kExported);
}

// The file already holds 100 bytes, and the export needs more than the 50 left under the limit.
// The failure must leave the original bytes with no partial tail. /dev/full fails on write, while
// a folder fails at open.
TEST_F(CsvExportTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas) {
    const std::string before(100, 'x');
    WriteBytes(path, before);
    {
        FileSizeLimit limit(150);
        EXPECT_EQ(records::AppendCsv(path, DifferenceJob(), settings), CsvResult::kWriteFailed);
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(records::AppendCsv("/dev/full", DifferenceJob(), settings), CsvResult::kWriteFailed);
    EXPECT_EQ(records::AppendCsv(dir.path(), DifferenceJob(), settings), CsvResult::kOpenFailed);
}

// In this locale snprintf writes "0,5", yet the export must still write points. The locale is set
// back to "C" before the checks so they compare with it restored.
TEST_F(CsvExportTest, ADecimalCommaLocaleWritesTheSameBytes) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 0.5);
    const std::string inLocale = check;
    ASSERT_EQ(records::AppendCsv(path, DifferenceJob(), settings), CsvResult::kExported);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(inLocale, "0,5");  // the locale really writes commas
    EXPECT_EQ(ReadBytes(path), DifferenceText());
}

}  // namespace
