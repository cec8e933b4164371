#pragma once
// The summary under the cumulative analysis table and in its reports: how
// many samples, the mean, standard deviation and maximum of dE, the mean of
// each difference and the pass rate.
#include <cstddef>
#include <optional>
#include <span>

#include "app/analysis/DifferenceFigures.h"

namespace analysis {

struct CumulativeSummary {
    std::size_t count = 0;
    std::size_t passed = 0;
    // Absent without samples: there is no mean of nothing, and nothing is shown.
    std::optional<double> meanDE;
    // Sample standard deviation (n - 1); absent below two samples.
    std::optional<double> stdDevDE;
    std::optional<double> maxDE;
    std::optional<Components> meanDifferences;

    // Share of passing samples, 0..1; absent without samples.
    std::optional<double> passRate() const;
};

// A dE that is not a number counts as a failed sample and stays out of the dE
// figures, which then describe the samples that have a difference.
CumulativeSummary Summarise(std::span<const SampleFigures> figures);

}  // namespace analysis
