// The creation date of a record's stamp and the index value texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>

#include "app/analysis/CreationDate.h"
#include "app/analysis/IndexFigures.h"
#include "colour/ColourDifference.h"
#include "colour/Indices.h"

namespace {

// A record named R (one byte copied into a zeroed name) with the given stamp. Month to second are
// narrowed to eight bits, so 255 stays 255.
T_FILE_NODE Stamped(int year, int month, int day, int hour, int minute, int second)
{
    T_FILE_NODE r{};
    std::memcpy(r.name, "R", 1);
    r.year = static_cast<uint16_t>(year);
    r.month = static_cast<uint8_t>(month);
    r.day = static_cast<uint8_t>(day);
    r.hour = static_cast<uint8_t>(hour);
    r.minute = static_cast<uint8_t>(minute);
    r.second = static_cast<uint8_t>(second);
    return r;
}

// tm_isdst -1 lets mktime decide daylight saving for the date itself.
std::int64_t Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900, tm.tm_mon = month - 1, tm.tm_mday = day;
    tm.tm_hour = hour, tm.tm_min = minute, tm.tm_sec = second, tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST(CreationDateTest, AStampThatIsNoCalendarTimeGivesTheFirstOfJanuary2000)
{
    const std::int64_t fallback = Local(2000, 1, 1, 0, 0, 0);
    // The fallback is local midnight on 1 January 2000, not a UTC time.
    EXPECT_EQ(analysis::FallbackCreationTime(), fallback);
    EXPECT_EQ(analysis::CreationTime(Stamped(2024, 6, 5, 7, 8, 9)), Local(2024, 6, 5, 7, 8, 9));
    // 1970-01-02 is still accepted while 1965 is not, so the lower year bound lies between them.
    EXPECT_EQ(analysis::CreationTime(Stamped(1970, 1, 2, 0, 0, 0)), Local(1970, 1, 2, 0, 0, 0));
    const T_FILE_NODE invalid[] = {
        Stamped(2024, 13, 5, 7, 8, 9),   // month above 12
        Stamped(2024, 0, 5, 7, 8, 9),    // month 0 would become December before
        Stamped(1965, 6, 5, 7, 8, 9),    // before 1970
        Stamped(1899, 6, 5, 7, 8, 9),
        Stamped(2024, 6, 0, 7, 8, 9),    // day outside 1..31
        Stamped(2024, 6, 32, 7, 8, 9),
        Stamped(2024, 6, 5, 24, 8, 9),
        Stamped(2024, 6, 5, 7, 60, 9),
        Stamped(2024, 6, 5, 7, 8, 60),
        Stamped(0, 0, 0, 255, 255, 255),  // the clock could not be read
        T_FILE_NODE{},                    // no record
    };
    // Each bad stamp must fail StampTime and fall back in CreationTime; the message prints the
    // date that slipped through.
    for (const T_FILE_NODE& r : invalid) {
        EXPECT_FALSE(analysis::StampTime(r).has_value()) << int(r.year) << "-" << int(r.month) << "-" << int(r.day);
        EXPECT_EQ(analysis::CreationTime(r), fallback);
    }
}

TEST(IndexFiguresTest, ValuesAreTheEnginesAndEmptyWithoutARecordOrAValue)
{
    colour::FixedColourSettings settings;
    // Formula text 0 matches the 0 passed to ColourDifference below, so the staining rating is
    // checked against the same difference.
    settings.formulaText = "0";
    // Both start from the same stamped record named R; only their Lab values differ.
    T_FILE_NODE standard = Stamped(2024, 1, 1, 0, 0, 0), sample = standard;
    standard.L = 90, standard.a = 1, standard.b = 2;
    sample.L = 88, sample.a = 1.5f, sample.b = 4;
    // Three decimals, the precision IndexValueText is expected to give.
    auto text = [](double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%.3f", v);
        return std::string(s);
    };
    using analysis::IndexValueText;
    // Group 2 has two indices, group 1 has one, and group 0 has two that need a standard; the name
    // counts are checked through IndexNames below.
    EXPECT_EQ(IndexValueText(2, 0, {}, sample, settings), text(colour::HunterWhiteness(88, 1.5, 4)));
    EXPECT_EQ(IndexValueText(2, 1, {}, sample, settings), text(colour::IsoBrightnessR457(88, 1.5, 4)));
    EXPECT_EQ(IndexValueText(1, 0, {}, sample, settings), text(colour::Yellowness(88, 1.5, 4)));
    EXPECT_EQ(IndexValueText(0, 0, standard, sample, settings), text(colour::GreyScaleRating(standard, sample)));
    float dE = 0;
    colour::ColourDifference(0, 0, standard, sample, dE);
    EXPECT_EQ(IndexValueText(0, 1, standard, sample, settings), text(colour::StainingRating(dE)));
    EXPECT_EQ(analysis::IndexNames(2).size(), 2u);
    EXPECT_EQ(analysis::IndexNames(1).size(), 1u);

    EXPECT_EQ(IndexValueText(2, 0, {}, T_FILE_NODE{}, settings), "");  // no sample
    EXPECT_EQ(IndexValueText(0, 0, T_FILE_NODE{}, sample, settings), "");  // fastness without a standard
    EXPECT_EQ(IndexValueText(1, 1, {}, sample, settings), "");  // yellowness has one name
    T_FILE_NODE black = sample;
    black.L = black.a = black.b = 0;  // Y = 0
    // The engine gives NaN for black, and the text for it must be empty rather than a spelling of
    // NaN.
    ASSERT_TRUE(std::isnan(colour::Yellowness(0, 0, 0)));
    EXPECT_EQ(IndexValueText(1, 0, {}, black, settings), "");
}

}  // namespace
