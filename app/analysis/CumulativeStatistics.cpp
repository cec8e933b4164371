/*
 * Folds per-sample figures into the cumulative summary. The counts and the mean differences cover
 * every sample, while mean, deviation and maximum of dE cover only samples whose dE is a number.
 */
#include "app/analysis/CumulativeStatistics.h"

#include <algorithm>
#include <cmath>

namespace analysis {

std::optional<double> CumulativeSummary::passRate() const {
    // Without samples there is no rate rather than a division by zero.
    if (count == 0) return std::nullopt;
    return static_cast<double>(passed) / static_cast<double>(count);
}

namespace {

Components MeanOf(std::span<const SampleFigures> figures) {
    Components mean;
    // front() needs at least one figure, which Summarise guarantees by returning early on empty
    // input. The component count is taken from the first sample.
    mean.count = figures.front().differences.count;
    for (const SampleFigures& f : figures) {
        for (std::size_t i = 0; i < mean.count; ++i) mean.value[i] += f.differences.value[i];
    }
    // The divisor counts every sample, including those whose dE is not a number.
    for (std::size_t i = 0; i < mean.count; ++i) mean.value[i] /= static_cast<double>(figures.size());
    return mean;
}

}  // namespace

CumulativeSummary Summarise(std::span<const SampleFigures> figures) {
    CumulativeSummary s;
    s.count = figures.size();
    if (figures.empty()) return s;
    s.meanDifferences = MeanOf(figures);

    // Welford's running mean and squared deviations: one pass, no cancellation.
    std::size_t n = 0;
    double mean = 0, m2 = 0, max = 0;
    for (const SampleFigures& f : figures) {
        if (f.passes) ++s.passed;
        // A NaN sample has already been counted in passed when it is skipped here.
        if (std::isnan(f.dE)) continue;
        ++n;
        const double delta = f.dE - mean;
        mean += delta / static_cast<double>(n);
        m2 += delta * (f.dE - mean);
        // Seeding the maximum from the first valid dE keeps the initial 0 out of the result.
        max = n == 1 ? f.dE : std::max(max, f.dE);
    }
    // When every dE is NaN, the dE figures stay absent while meanDifferences is still set.
    if (n == 0) return s;
    s.meanDE = mean;
    s.maxDE = max;
    // Example: dE values 1 and 3 give mean 2 and m2 2, so the deviation is sqrt(2/1), about 1.414.
    if (n > 1) s.stdDevDE = std::sqrt(m2 / static_cast<double>(n - 1));
    return s;
}

}  // namespace analysis
