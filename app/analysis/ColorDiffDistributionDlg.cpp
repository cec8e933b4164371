/*
 * Draws the a*b* scatter and the lightness strip of the shared selection, recomputing the series
 * on every paint so a changed hand-over shows at the next repaint. SquareFor puts the scatter's
 * square in the left part of the client area, and StripFor puts a narrow strip to its right. Both
 * charts are AxisChart four-quadrant plots fed integer values, so each difference is multiplied by
 * 1000 and truncated before plotting. Drawing errors go to the window's message sink.
 */
#include "app/analysis/ColorDiffDistributionDlg.h"

#include <QPainter>

#include "app/analysis/AxisChart.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/CumulativeTexts.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"

namespace {

constexpr const char* kResourceCaption = "Color Diff Distribution";
constexpr int kMargin = 60;

}  // namespace

CColorDiffDistributionDlg::CColorDiffDistributionDlg(CumulativeSelection* selection, QWidget* parent)
    : CumulativeChartWindow(selection, kResourceCaption, parent)
{
    setObjectName(QStringLiteral("CColorDiffDistributionDlg"));
    // The system-specific title is set only for a known colour system; otherwise the caption set
    // by the base class stays.
    if (KnownSystem())
        setWindowTitle(Q(i18n::trf("%s Color Diff Distribution %s/%s",
                                   analysis::ColourSystemTitle(system_).toStdString().c_str(),
                                   analysis::LightText().toStdString().c_str(),
                                   analysis::ApertureText().toStdString().c_str())));
    resize(900, 600);
}

analysis::IntRect CColorDiffDistributionDlg::SquareFor(const QRect& client, int columns)
{
    // The square is first bounded by the left two-thirds of the client width less 50 px and by the
    // full height, then FitSquare adjusts it for the column count; for a 900x600 client at the
    // origin the bound is (0, 0, 550, 600).
    analysis::IntRect square{client.left(), client.top(), client.left() + client.width() * 2 / 3 - 50,
                             client.top() + client.height()};
    analysis::FitSquare(square, columns);
    return square;
}

analysis::IntRect CColorDiffDistributionDlg::StripFor(const analysis::IntRect& square)
{
    // The strip is 30 px wide and starts 250 px right of the square, leaving room for the square's
    // captions; it spans the square's full height.
    return {square.right + 250, square.top, square.right + 280, square.bottom};
}

void CColorDiffDistributionDlg::resizeEvent(QResizeEvent*) { update(); }

void CColorDiffDistributionDlg::paintEvent(QPaintEvent*)
{
    const analysis::DifferenceSeries series = Series();
    const auto scale = analysis::Autoscale(series.da, series.db);
    // With no scale from the a*b* values, paintEvent returns before the painter is made, so
    // neither chart is drawn.
    if (!scale) return;
    QPainter painter(this);
    painter.setFont(CaptionFont());
    const colour::DirectionLabels words = analysis::ChartDirections(system_, Standard());

    const analysis::IntRect square = SquareFor(rect(), scale->columns);
    const int unit = static_cast<int>(scale->unit);
    // Rows and columns share one unit, so a* and b* keep the same pixel scale.
    AxisChart chart(0, scale->columns, scale->rows, unit, unit, analysis::ToQRect(square), kMargin, kMargin,
                    messages_.Sink());
    chart.SetPainter(&painter);
    chart.SetLabelHeight(14);
    chart.SetShadedLabels(false);
    chart.SetBackground(kBackground);
    chart.SetAxisColours(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    chart.SetMode(analysis::kFourQuadrants);
    chart.SetCaptions(Q(words.positiveA), Q(words.negativeA), Q(words.positiveB), Q(words.negativeB));
    if (chart.Draw())
        for (std::size_t i = 0; i < series.Size(); ++i)
            chart.PlotPoint(static_cast<int>(series.da[i] * 1000), static_cast<int>(series.db[i] * 1000));

    // The strip has its own scale, taken from the a* and L* differences, so its rows need not
    // match the square's.
    const auto stripScale = analysis::Autoscale(series.da, series.dL);
    const int stripUnit = static_cast<int>(stripScale->unit);
    AxisChart strip(1, stripScale->columns, stripScale->rows, stripUnit, stripUnit,
                    analysis::ToQRect(StripFor(square)), kMargin, kMargin, messages_.Sink());
    strip.SetPainter(&painter);
    strip.SetBackground(kBackground);
    strip.SetAxisColours(Qt::green, Qt::green, Qt::blue, Qt::yellow);
    strip.SetMode(analysis::kFourQuadrants);
    strip.SetCaptions({}, {}, Q(words.positiveL), Q(words.negativeL));
    if (strip.Draw())
        for (double dL : series.dL) strip.PlotPoint(0, static_cast<int>(dL * 1000));
}
