#pragma once
// What the distribution and tendency charts of the cumulative analysis plot:
// the lightness and a/b differences of every sample, and where the three
// stacked tendency charts put their frames and points.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "app/analysis/ChartScale.h"
#include "records/FileNode.h"

namespace analysis {

// Sample minus standard on CIE L*, a*, b*, or on Hunter L, a, b in colour
// system 3 (under the illuminant code), in the samples' order.
struct DifferenceSeries {
    std::vector<double> dL, da, db;
    std::size_t Size() const { return dL.size(); }
};

DifferenceSeries SeriesOf(int system, int illuminant, const T_FILE_NODE& standard,
                          std::span<const T_FILE_NODE> samples);

inline constexpr int kTendencyMargin = 40;

// One tendency chart: its band of the window, the grid it was built with and
// the pixel of every sample. The geometry is absent when the chart cannot be
// drawn (more than 50 samples).
struct TendencyBand {
    IntRect rect;
    AxisScale scale;
    std::optional<ChartGeometry> geometry;
    std::vector<IntPoint> points;
};

// The three bands (dL, da, db) of a client area split into equal thirds. Each
// band is scaled on the quantity it plots, so every point lies inside its frame;
// sample i sits i columns right of the vertical axis.
std::array<TendencyBand, 3> LayoutTendency(IntRect client, const DifferenceSeries& series);

}  // namespace analysis
