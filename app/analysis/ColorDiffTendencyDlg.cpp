/*
 * Draws the tendency charts: dL*, da* and db* of the shared selection against sample order, in
 * three bands stacked by LayoutTendency. Every paint recomputes the series and the layout from the
 * current rect, and Layout() gives the same bands for the current size. The x axis has one column
 * per sample, and each band has its own row scale. A band whose chart fails to draw is skipped,
 * and the other bands still draw.
 */
#include "app/analysis/ColorDiffTendencyDlg.h"

#include <QPainter>

#include "app/analysis/AxisChart.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/CumulativeTexts.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"

namespace {

// The resource's caption, with its spaces, is the window's translation scope.
constexpr const char* kResourceCaption = " Color Diff Distribution ";

}  // namespace

CColorDiffTendencyDlg::CColorDiffTendencyDlg(CumulativeSelection* selection, QWidget* parent)
    : CumulativeChartWindow(selection, kResourceCaption, parent)
{
    setObjectName(QStringLiteral("CColorDiffTendencyDlg"));
    // The title puts the translated "Color Diff Distribution" between the system's title and the
    // light and aperture texts, and is set only for a known system.
    if (KnownSystem())
        setWindowTitle(Q(i18n::trf("%s %s %s, \u03A6%s", analysis::ColourSystemTitle(system_).toStdString().c_str(),
                                   TrQ("Color Diff Distribution").toStdString().c_str(),
                                   analysis::LightText().toStdString().c_str(),
                                   analysis::ApertureSize().toStdString().c_str())));
    resize(800, 720);
}

std::array<analysis::TendencyBand, 3> CColorDiffTendencyDlg::Layout() const
{
    return analysis::LayoutTendency(analysis::FromQRect(rect()), Series());
}

void CColorDiffTendencyDlg::resizeEvent(QResizeEvent*) { update(); }

void CColorDiffTendencyDlg::paintEvent(QPaintEvent*)
{
    const analysis::DifferenceSeries series = Series();
    // With no samples the window shows just its background, since no band is laid out.
    if (series.Size() == 0) return;
    const std::array<analysis::TendencyBand, 3> bands = analysis::LayoutTendency(analysis::FromQRect(rect()), series);
    const colour::DirectionLabels words = analysis::ChartDirections(system_, Standard());
    // Captions and plotted series are in band order: lightness, then a*, then b*.
    const std::array<std::pair<std::string, std::string>, 3> captions{
        std::pair{words.positiveL, words.negativeL}, std::pair{words.positiveA, words.negativeA},
        std::pair{words.positiveB, words.negativeB}};
    const std::array<const std::vector<double>*, 3> plotted{&series.dL, &series.da, &series.db};

    QPainter painter(this);
    painter.setFont(CaptionFont());
    const int columns = static_cast<int>(series.Size());
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const analysis::TendencyBand& band = bands[b];
        const int unit = static_cast<int>(band.scale.unit);
        // More than 50 samples: the chart reports it (once per window) and draws nothing.
        AxisChart chart(1, columns, band.scale.rows, unit, unit, analysis::ToQRect(band.rect),
                        analysis::kTendencyMargin, analysis::kTendencyMargin, messages_.Sink());
        chart.SetPainter(&painter);
        chart.SetLabelHeight(12);
        chart.SetBackground(kBackground);
        chart.SetAxisColours(Qt::black, Qt::green, Qt::blue, Qt::yellow);
        // The right half-plane mode puts x from zero upward, which suits sample indices, with y
        // both above and below the axis.
        chart.SetMode(analysis::kRightHalfPlane);
        chart.SetCaptions({}, {}, Q(captions[b].first), Q(captions[b].second));
        if (!chart.Draw()) continue;
        for (std::size_t i = 0; i < plotted[b]->size(); ++i)
            chart.PlotPoint(static_cast<int>(i) * unit * 1000, static_cast<int>((*plotted[b])[i] * 1000));
    }
}
