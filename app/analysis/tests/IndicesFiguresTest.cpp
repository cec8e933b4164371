// The figures behind the chromaticity index and opacity windows, and the
// database export, on plain records and a record store over temporary files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/analysis/ChromaticityFigures.h"
#include "app/analysis/DatabaseExport.h"
#include "app/analysis/OpacityFigures.h"
#include "records/RecordNames.h"

namespace {

// Builds a record with only a name and L, a and b. Chroma and hue stay zero.
T_FILE_NODE Lab(float L, float a, float b, const char* name = "r")
{
    T_FILE_NODE r{};
    records::SetRecordName(r, name);
    r.L = L, r.a = a, r.b = b;
    return r;
}

// Opacity is black Y over white Y as a percentage with one decimal. A missing reading, or a white
// base with L* 0, gives an empty text. For example, white over white gives 100.0%.
TEST(OpacityFiguresTest, OpacityOnlyWithTwoReadingsAndAWhiteBaseThatIsNotBlack)
{
    const T_FILE_NODE white = Lab(90, 1, 2), black = Lab(80, 0, 0), zero = Lab(0, 0, 0);
    struct Case {
        std::optional<T_FILE_NODE> white, black;
        std::string text;
    };
    const double ratio = analysis::ReadingY(black) / analysis::ReadingY(white) * 100;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f%%", ratio);
    const Case cases[] = {
        {white, black, expected}, {white, white, "100.0%"}, {white, zero, "0.0%"}, {zero, black, ""},
        {zero, zero, ""},          {std::nullopt, black, ""}, {white, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        std::string shown = analysis::OpacityText(c.white, c.black);
        // Commas become points so the check holds whatever decimal separator the formatting uses.
        for (char& ch : shown) if (ch == ',') ch = '.';
        EXPECT_EQ(shown, c.text);
    }
}

TEST(OpacityFiguresTest, RowsOfEverySystemAndChromaticityOfABlackReading)
{
    EXPECT_EQ(analysis::OpacityRowLabels(0).size(), 5u);
    EXPECT_EQ(analysis::OpacityRowLabels(2), (std::vector<std::string_view>{"X", "Y", "Z", "x", "y"}));
    EXPECT_TRUE(analysis::OpacityRowLabels(4).empty());
    // A black reading gives zeros for every row, including x and y, whose sum X+Y+Z is zero.
    const analysis::Components black = analysis::OpacityRowValues(2, Lab(0, 0, 0), 0);
    ASSERT_EQ(black.count, 5u);
    for (double v : black.view()) EXPECT_EQ(v, 0.0);
    const analysis::Components grey = analysis::OpacityRowValues(2, Lab(50, 0, 0), 0);
    EXPECT_NEAR(grey.value[3], grey.value[0] / (grey.value[0] + grey.value[1] + grey.value[2]), 1e-12);
    // System 3 gives three values.
    EXPECT_EQ(analysis::OpacityRowValues(3, Lab(50, 0, 0), 0).count, 3u);
}

TEST(ChromaticityFiguresTest, SpacesOutsideTheFourHaveNoCoordinates)
{
    // Only systems 0 to 3 give coordinates. System 0 returns L, a and b unchanged.
    EXPECT_FALSE(analysis::ChromaticityCoordinates(4, Lab(1, 2, 3), 0));
    EXPECT_FALSE(analysis::ChromaticityCoordinates(-1, Lab(1, 2, 3), 0));
    EXPECT_EQ(*analysis::ChromaticityCoordinates(0, Lab(1, 2, 3), 0), (analysis::Coordinates{1, 2, 3}));
    EXPECT_EQ(analysis::CoordinateCaptions(3)[0], "HL*:");
}

TEST(DatabaseExportTest, AppendsOrReplacesOnlyWhenConfirmedAndStampsTheCopy)
{
    // The process id keeps parallel runs out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("tavella-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    records::RecordStore store;
    store.SetPath(2, (folder / "TechData.lib").string());
    const std::time_t now = 1767225600;  // 2026-01-01 00:00 UTC
    bool asked = false;
    // asked records whether a confirmation was requested.
    const auto no = [&] { asked = true; return false; };
    const auto yes = [&] { asked = true; return true; };
    // New names are appended without asking. The second "A" asks, and declining leaves the first A
    // at L 10.
    EXPECT_EQ(analysis::ExportToDatabase(store, Lab(10, 1, 1, "A"), now, no), measure::StoreOutcome::Appended);
    EXPECT_FALSE(asked);
    EXPECT_EQ(analysis::ExportToDatabase(store, Lab(20, 2, 2, "B"), now, no), measure::StoreOutcome::Appended);
    EXPECT_EQ(analysis::ExportToDatabase(store, Lab(30, 3, 3, "A"), now, no), measure::StoreOutcome::Cancelled);
    EXPECT_TRUE(asked);
    ASSERT_EQ(store.Count(2), 2u);
    EXPECT_EQ(store.List(2)[0].L, 10.f);
    // Accepting keeps the count at two, and the replacing copy with L 30 ends up as the last
    // entry. It is stamped with a date taken from now.
    EXPECT_EQ(analysis::ExportToDatabase(store, Lab(30, 3, 3, "A"), now, yes), measure::StoreOutcome::Overwritten);
    ASSERT_EQ(store.Count(2), 2u);
    EXPECT_EQ(records::RecordName(store.List(2)[1]), "A");
    EXPECT_EQ(store.List(2)[1].L, 30.f);
    EXPECT_GE(store.List(2)[1].year, 2025);
    EXPECT_LT(store.List(2)[1].hour, 24);
    std::filesystem::remove_all(folder);
}

}  // namespace
