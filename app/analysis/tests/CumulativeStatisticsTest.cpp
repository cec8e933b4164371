/*
 * Checks how analysis::Summarise reduces per-sample figures to a summary. Each sample carries a
 * dE, a pass flag and a set of differences. The summary holds a count, the mean, sample standard
 * deviation and maximum of dE, a pass count and rate, and mean differences. Figures builds each
 * sample, and the cases cover no input, one sample, four samples, a dE that is not a number, and
 * large close values.
 */
#include "app/analysis/CumulativeStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using analysis::SampleFigures;

namespace {

SampleFigures Figures(double dE, bool passes, double dL = 0) {
    SampleFigures f;
    f.dE = dE;
    f.passes = passes;
    f.differences.count = 3;
    // Three differences (dL, −dL, 2·dL) let each column's mean be checked; for example dL 3 gives
    // a third value of 6.
    f.differences.value = {dL, -dL, 2 * dL};
    return f;
}

}  // namespace

TEST(CumulativeStatistics, NoSamplesGiveNoFigures) {
    const auto s = analysis::Summarise({});
    EXPECT_EQ(s.count, 0u);
    // With no samples, every optional figure is empty, including the pass rate, so there is never
    // a division by zero.
    EXPECT_FALSE(s.meanDE || s.stdDevDE || s.maxDE || s.meanDifferences || s.passRate());
}

TEST(CumulativeStatistics, OneSampleHasNoStandardDeviation) {
    const std::vector<SampleFigures> one{Figures(1.25, true, 3)};
    const auto s = analysis::Summarise(one);
    EXPECT_EQ(*s.meanDE, 1.25);
    EXPECT_EQ(*s.maxDE, 1.25);
    // One sample leaves n−1 = 0, so no standard deviation is given.
    EXPECT_FALSE(s.stdDevDE);
    EXPECT_EQ(*s.passRate(), 1.0);
    EXPECT_EQ(s.meanDifferences->value[2], 6);
}

TEST(CumulativeStatistics, MeanSpreadMaximumAndPassRate) {
    const std::vector<SampleFigures> four{Figures(1, true, 1), Figures(4, false, 2), Figures(2, true, 3),
                                          Figures(3, false, 6)};
    const auto s = analysis::Summarise(four);
    EXPECT_EQ(s.count, 4u);
    EXPECT_DOUBLE_EQ(*s.meanDE, 2.5);
    // dE values 1, 4, 2 and 3 have mean 2.5. Their squared deviations add to 5, and dividing by
    // n−1 = 3 gives sqrt(5/3). The mean dL is (1+2+3+6)/4 = 3.
    EXPECT_NEAR(*s.stdDevDE, std::sqrt(5.0 / 3), 1e-12);
    EXPECT_EQ(*s.maxDE, 4);
    EXPECT_EQ(s.passed, 2u);
    EXPECT_EQ(*s.passRate(), 0.5);
    EXPECT_EQ(s.meanDifferences->count, 3u);
    EXPECT_DOUBLE_EQ(s.meanDifferences->value[0], 3);
    EXPECT_DOUBLE_EQ(s.meanDifferences->value[1], -3);
}

TEST(CumulativeStatistics, ADifferenceThatIsNotANumberFailsAndStaysOutOfTheDeFigures) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<SampleFigures> mixed{Figures(nan, false), Figures(2, true), Figures(4, true)};
    const auto s = analysis::Summarise(mixed);
    // The NaN sample counts in the pass rate, 2 of 3, but not in the mean (2+4)/2 = 3 or in the
    // maximum.
    EXPECT_EQ(*s.meanDE, 3);
    EXPECT_EQ(*s.maxDE, 4);
    EXPECT_NEAR(*s.passRate(), 2.0 / 3, 1e-12);
    const std::vector<SampleFigures> onlyNan{Figures(nan, false)};
    EXPECT_FALSE(analysis::Summarise(onlyNan).meanDE);
}

TEST(CumulativeStatistics, LargeEqualValuesKeepTheirSpreadExact) {
    // A naive sum of squares loses the spread of values near 1e8.
    std::vector<SampleFigures> many;
    for (double v : {1e8 + 1, 1e8 + 2, 1e8 + 3}) many.push_back(Figures(v, false));
    // The values 1e8+1, 1e8+2 and 1e8+3 deviate by ±1 from their mean, so the spread is sqrt(2/2)
    // = 1.
    EXPECT_NEAR(*analysis::Summarise(many).stdDevDE, 1.0, 1e-6);
}
