/*
 * Computes each sample's lightness and a/b differences from the standard and lays out the three
 * stacked tendency charts that plot them. SeriesOf walks the samples once and fills three parallel
 * vectors in sample order. LayoutTendency cuts the client area into thirds and hands each vector
 * to LayoutBand. LayoutBand scales its band on that vector alone, builds the chart geometry and
 * maps every value to a pixel.
 */
#include "app/analysis/CumulativeCharts.h"

#include "app/analysis/DifferenceFigures.h"

namespace analysis {

DifferenceSeries SeriesOf(int system, int illuminant, const T_FILE_NODE& standard,
                          std::span<const T_FILE_NODE> samples)
{
    // CIE L*a*b* unless the Hunter system is chosen.
    const int lab = system == 3 ? 3 : 1;
    DifferenceSeries s;
    for (const T_FILE_NODE& sample : samples) {
        // Every colour system other than 3 takes the CIE L*a*b* differences, so systems 0 and 2
        // plot the same values as system 1.
        const Components d = DifferencesIn(lab, standard, sample, illuminant);
        s.dL.push_back(d.value[0]);
        s.da.push_back(d.value[1]);
        s.db.push_back(d.value[2]);
    }
    return s;
}

namespace {

TendencyBand LayoutBand(IntRect rect, std::span<const double> values)
{
    TendencyBand band;
    band.rect = rect;
    // The x extent is the sample order, given by the column count: only the
    // plotted values decide the unit and the rows.
    const std::vector<double> none(values.size(), 0.0);
    // When Autoscale yields nothing, the band keeps a default AxisScale.
    if (auto scale = Autoscale(none, values)) band.scale = *scale;
    const int columns = static_cast<int>(values.size());
    const int unit = static_cast<int>(band.scale.unit);
    band.geometry = LayoutChart(columns, band.scale.rows, unit, unit, rect, kTendencyMargin, kTendencyMargin);
    // Without geometry the band is returned with its rect and scale but no points.
    if (!band.geometry) return band;
    SetChartMode(*band.geometry, kRightHalfPlane);
    for (std::size_t i = 0; i < values.size(); ++i)
        band.points.push_back(
            band.geometry->ToPixel(static_cast<int>(i) * unit * 1000, static_cast<int>(values[i] * 1000)));
    return band;
}

}  // namespace

std::array<TendencyBand, 3> LayoutTendency(IntRect client, const DifferenceSeries& series)
{
    // Integer division leaves any remainder unused at the bottom: a height of 301 gives three
    // bands of 100 rows each.
    const int h = client.Height() / 3;
    // The bands run dL, da, db from top to bottom.
    const std::array<std::span<const double>, 3> plotted{series.dL, series.da, series.db};
    std::array<TendencyBand, 3> bands;
    for (int i = 0; i < 3; ++i) {
        const IntRect rect{client.left, client.top + i * h, client.right, client.top + (i + 1) * h};
        bands[static_cast<std::size_t>(i)] = LayoutBand(rect, plotted[static_cast<std::size_t>(i)]);
    }
    return bands;
}

}  // namespace analysis
