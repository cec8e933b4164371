// The chart and table arithmetic on the documented examples, in the C locale
// and under a decimal-comma locale.
#include "app/analysis/ChartScale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using analysis::AxisScale;
using analysis::IntPoint;
using analysis::IntRect;

// Each test feeds fixed inputs to the analysis functions and compares whole results with ==, so
// every field is checked at once. kScaleCases is shared: the parameterised suite runs one instance
// per entry, and the locale test reruns the whole table under LC_NUMERIC de_DE against the same
// expectations. The chart tests build one LayoutChart result and copy it before each SetChartMode,
// so every mode starts from the same mode-0 frame.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Values in x and y pair by index; expected reads as unit, columns, rows, the order the failure
// message prints them.
struct ScaleCase {
    std::vector<double> x, y;
    AxisScale expected;
};

// Across these cases the unit is the largest absolute value on either axis, rounded, with 0 raised
// to 1. Each count is int(2 × extent / unit + 1), where 1 and 2 give 4 and 3 gives 6. For 10 and
// -25.4: unit 25, columns int(20/25 + 1) = 1 → 4, rows int(50.8/25 + 1) = 3 → 6.
const ScaleCase kScaleCases[] = {
    {{0.4}, {-0.2}, {1, 4, 4}},                 // 0.4 rounds to 0, which becomes 1
    {{2.5}, {0}, {3, 4, 4}},                    // int(5/3 + 1) = 2 -> 4; int(0 + 1) = 1 -> 4
    {{0.4999996}, {0}, {1, 4, 4}},              // "0.500000" rounds up
    {{2.4999994}, {0}, {2, 6, 4}},              // "2.499999" stays 2; int(4.9999988/2 + 1) = 3 -> 6
    {{1.0}, {0.0}, {1, 6, 4}},                  // an odd count gets 3 more
    {{1.2, -3.7}, {0.5, 2.0}, {4, 4, 4}},       // the larger extent on both axes
    {{10.0}, {-25.4}, {25, 4, 6}},
    {{kNaN, 1.6}, {kInf, 0.2}, {2, 4, 4}},      // non-finite values count as 0
    {{kNaN}, {-kInf}, {1, 4, 4}},
    {{1, 100}, {1}, {1, 6, 6}},                 // only pairs count
};

class AutoscaleExamples : public testing::TestWithParam<ScaleCase> {};

TEST_P(AutoscaleExamples, GiveTheDocumentedGrid)
{
    const ScaleCase& c = GetParam();
    const auto scale = analysis::Autoscale(c.x, c.y);
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(*scale, c.expected) << "unit " << scale->unit << " columns " << scale->columns << " rows " << scale->rows;
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoscaleExamples, testing::ValuesIn(kScaleCases));

TEST(Autoscale, NoPointsLeaveTheCallersValues)
{
    EXPECT_FALSE(analysis::Autoscale({}, {}).has_value());
    const std::vector<double> x{3.0};
    EXPECT_FALSE(analysis::Autoscale(x, {}).has_value());
}

TEST(Autoscale, RoundsThroughTheSixDecimalText)
{
    // Halves go up even at 12345678.5. 2.4999994 gives 2 and 0.4999996 gives 1, so rounding
    // follows the six-decimal text, not the exact value. NaN and infinity give 0.
    const std::pair<double, double> cases[] = {{0, 0},       {0.4, 0},  {0.5, 1},        {2.5, 3},
                                               {2.4999994, 2}, {0.4999996, 1}, {12345678.5, 12345679},
                                               {kNaN, 0},    {kInf, 0}};
    for (const auto& [value, whole] : cases) EXPECT_EQ(analysis::RoundToWholeUnit(value), whole) << value;
}

// The rounding once went through the "%f" text, which a decimal-comma locale
// writes without a '.', so 2.5 gave 2.
TEST(Autoscale, IgnoresADecimalCommaLocale)
{
    // This is a copy because the string setlocale returns may be overwritten by the next setlocale
    // call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 missing (scripts/setup.sh makes it)";
    char text[32];
    std::snprintf(text, sizeof text, "%f", 2.5);
    const bool comma = std::string(text) == "2,500000";
    std::vector<AxisScale> got;
    for (const ScaleCase& c : kScaleCases) got.push_back(analysis::Autoscale(c.x, c.y).value());
    const double rounded = analysis::RoundToWholeUnit(2.5);
    // The locale is restored before any assertion, so a failing ASSERT cannot return early and
    // leave later tests in the comma locale.
    std::setlocale(LC_NUMERIC, saved.c_str());

    ASSERT_TRUE(comma) << "the locale should write " << text << " with a comma";
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], kScaleCases[i].expected) << "case " << i;
    EXPECT_EQ(rounded, 3);
}

TEST(FitSquare, TakesTheLargestMultipleInTheTopLeftCorner)
{
    // The rect is 100 wide and 70 tall. The smaller side gives 70/4*4 = 68, so the square runs
    // from (10, 20) to (78, 88).
    IntRect r{10, 20, 110, 90};
    EXPECT_TRUE(analysis::FitSquare(r, 4));
    EXPECT_EQ(r, (IntRect{10, 20, 78, 88}));  // 70 / 4 * 4 = 68

    IntRect tall{0, 0, 30, 200};
    EXPECT_TRUE(analysis::FitSquare(tall, 50));
    EXPECT_EQ(tall, (IntRect{0, 0, 0, 0}));

    std::vector<std::string> messages;
    for (int n : {51, 0, -3}) {
        IntRect unchanged{1, 2, 300, 400};
        EXPECT_FALSE(analysis::FitSquare(unchanged, n, [&](std::string_view m) { messages.emplace_back(m); })) << n;
        EXPECT_EQ(unchanged, (IntRect{1, 2, 300, 400})) << n;
    }
    EXPECT_EQ(messages, std::vector<std::string>(3, "line or col is wrong.(line or col must =<50)"));
}

TEST(ChartLayout, PlacesFrameOriginsAndPolarSquare)
{
    // Four by four cells, unit 1, a 400 by 300 area and 20-pixel margins leave an inner frame of
    // 360 by 260. The steps are 360/4 = 90 and 260/4 = 65. The polar square takes the shorter side
    // of 260 from the left, so the radius is 130 and the centre is 20 + 130 = 150 on both axes.
    const auto g = analysis::LayoutChart(4, 4, 1, 1, {0, 0, 400, 300}, 20, 20);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->inner, (IntRect{20, 20, 380, 280}));
    EXPECT_EQ(g->columnStep, 90);
    EXPECT_EQ(g->rowStep, 65);
    EXPECT_EQ(g->plot, (IntRect{20, 20, 380, 280}));
    EXPECT_EQ(g->polar, (IntRect{20, 20, 280, 280}));
    EXPECT_EQ(g->radius, 130);
    EXPECT_EQ(g->polarCentre, (IntPoint{150, 150}));
    EXPECT_EQ(g->xHalfRange, 2);
    EXPECT_EQ(g->Origin(), (IntPoint{20, 280}));  // mode 0: bottom-left

    auto four = *g;
    analysis::SetChartMode(four, analysis::kFourQuadrants);
    EXPECT_EQ(four.Origin(), (IntPoint{200, 150}));
    // Inputs are thousandths of a unit, so 1000 is one step: x = 200 + 90 = 290 and y = 150 − 65 =
    // 85, with y growing upward. -1500 gives 200 − 135 = 65.
    EXPECT_EQ(four.ToPixel(1000, 1000), (IntPoint{290, 85}));
    EXPECT_EQ(four.ToPixel(-1500, 500), (IntPoint{65, 117}));  // 117.5 truncated
    EXPECT_EQ(four.ToPixel(9000, 0), (IntPoint{1010, 150}));   // outside the frame, still plotted

    auto half = *g;
    analysis::SetChartMode(half, analysis::kRightHalfPlane);
    EXPECT_EQ(half.Origin(), (IntPoint{20, 150}));

    auto polar = *g;
    analysis::SetChartMode(polar, analysis::kPolar);
    EXPECT_EQ(polar.columnStep, 65);
    EXPECT_EQ(polar.rowStep, 65);
    EXPECT_EQ(polar.Origin(), (IntPoint{150, 150}));
    EXPECT_EQ(polar.PolarGridX(), (std::vector<int>{20, 85, 150, 215, 280}));
}

TEST(ChartLayout, OddSizesCentreByIntegerHalvesAndPixelsTruncateTowardZero)
{
    // A 41 by 40 area less 2-pixel margins leaves 37 by 36. The plot keeps whole steps of 37/4 =
    // 9, so it is 36 wide and ends at 38.
    auto g = analysis::LayoutChart(4, 4, 1, 1, {0, 0, 41, 40}, 2, 2).value();
    EXPECT_EQ(g.inner, (IntRect{2, 2, 39, 38}));  // 37 wide: half width 18
    EXPECT_EQ(g.plot, (IntRect{2, 2, 38, 38}));
    analysis::SetChartMode(g, analysis::kFourQuadrants);
    EXPECT_EQ(g.Origin(), (IntPoint{20, 20}));
    // 20 + 9 * -2.6 = -3.4: toward zero gives -3, not -4.
    EXPECT_EQ(g.ToPixel(-2600, 0).x, -3);
}

TEST(ChartLayout, RejectsGridsOutsideOneToFifty)
{
    for (auto [columns, rows] : {std::pair{51, 4}, {4, 51}, {0, 4}, {4, -1}})
        EXPECT_FALSE(analysis::LayoutChart(columns, rows, 1, 1, {0, 0, 400, 300}, 0, 0).has_value());
    EXPECT_TRUE(analysis::LayoutChart(50, 50, 1, 1, {0, 0, 400, 300}, 0, 0).has_value());
}

TEST(ChartLayout, ZeroUnitsAndHugeValuesStayFinite)
{
    auto g = analysis::LayoutChart(4, 4, 0, 0, {0, 0, 400, 300}, 0, 0).value();
    analysis::SetChartMode(g, analysis::kFourQuadrants);
    const IntPoint p = g.ToPixel(1000, -1000);  // 1 / 0: a point far off, never undefined
    EXPECT_GT(std::abs(p.x), 100000);
    const auto big = analysis::LayoutChart(4, 4, 1, 1, {0, 0, 400, 300}, 0, 0).value();
    // 2,000,000,000 thousandths is 2,000,000 units at 100 pixels a step, which is 200,000,000.
    // That stays below 1 << 29 = 536,870,912.
    EXPECT_LT(big.ToPixel(2000000000, 0).x, 1 << 29);
}

TEST(TableLayout, AddressesCellsFillsAndBlocks)
{
    // Three rows by four columns over 401 by 91 give cells of 100 by 30. Addresses are 1-based
    // (row, column), so (2, 3) starts at 10 + 2 × 100 = 210 and 10 + 30 = 40, and its fill is
    // inset by one pixel at the top and left.
    const auto t = analysis::LayoutTable(3, 4, {10, 10, 411, 101});
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->cellWidth, 100);
    EXPECT_EQ(t->cellHeight, 30);
    EXPECT_EQ(t->CellOrigin(2, 3), (IntPoint{210, 40}));
    EXPECT_EQ(t->CellFill(2, 3), (IntRect{211, 41, 310, 70}));
    EXPECT_EQ(t->CellFill(2, 4), (IntRect{311, 41, 412, 70}));   // last column: two wider
    // The arguments read as row, column, row count, column count. One row of two columns from (1,
    // 1) stops one pixel before the next cell, at 209 and 39. A 40 by 10 text centred in cell (1,
    // 1) starts at 10 + 30 and 10 + 10.
    EXPECT_EQ(t->BlockFill(1, 1, 1, 2), (IntRect{11, 11, 209, 39}));
    EXPECT_EQ(t->BlockFill(2, 3, 2, 2), (IntRect{211, 41, 410, 100}));  // ends at the table edge
    EXPECT_EQ(analysis::CentredText(t->Cell(1, 1), 40, 10), (IntPoint{40, 20}));

    EXPECT_TRUE(analysis::TableLayout::ValidAddress(20, 20));
    for (auto [r, c] : {std::pair{0, 1}, {1, 21}, {21, 1}, {1, 0}})
        EXPECT_FALSE(analysis::TableLayout::ValidAddress(r, c));
    for (auto [rows, columns] : {std::pair{21, 4}, {4, 21}, {0, 4}})
        EXPECT_FALSE(analysis::LayoutTable(rows, columns, {0, 0, 100, 100}).has_value());
}

}  // namespace
