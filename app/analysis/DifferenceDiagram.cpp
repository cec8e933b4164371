/*
 * Draws the difference diagram into a box. The box is filled and clipped, then an a*b* AxisChart
 * is scaled to the sample's (da, db) and plots that point. A narrower lightness AxisChart to its
 * right is scaled by (da, dL) and plots (0, dL). Both charts take their position from one square,
 * so the strip always lines up with the chart's top and height. The painter is saved first and
 * restored last, so the caller's clip and font come back unchanged.
 */
#include "app/analysis/DifferenceDiagram.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "app/analysis/AxisChart.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/IndexDialogParts.h"

namespace analysis {
namespace {

// One background shared by the a*b* chart and the lightness strip.
const QColor kChartBackground(112, 168, 148);

// Autoscale is given a single point. When it yields no scale, a default AxisScale is used, so
// drawing still goes ahead.
AxisScale ScaleOf(double x, double y)
{
    const std::array<double, 1> xs{x}, ys{y};
    return Autoscale(xs, ys).value_or(AxisScale{});
}

// When lengthening, a 300×200 area becomes 300×300 at the same top-left corner and may reach past
// the box, where the clip cuts it. Otherwise FitSquare shrinks the area for the column count and
// reports its errors to sink.
QRect SquareArea(const QRect& area, const DiagramStyle& style, int columns, const MessageSink& sink)
{
    if (style.lengthenToSquare) {
        const int side = std::max(area.width(), area.height());
        return QRect(area.left(), area.top(), side, side);
    }
    IntRect square = FromQRect(area);
    FitSquare(square, columns, sink);
    return ToQRect(square);
}

// The cast truncates toward zero: 1.2345 gives 1234 and -0.0009 gives 0.
int Thousandths(double v) { return static_cast<int>(v * 1000); }

}  // namespace

// For a box at left 0 and 600 wide, the area starts at 40 and is 600*2/3 - 10 - 40 = 350 wide. Its
// right edge is therefore at 390.
QRect DiagramChartArea(const QRect& box)
{
    // A little room left of the chart, so a long left caption is not cut by the box.
    constexpr int kCaptionRoom = 40;
    return QRect(box.left() + kCaptionRoom, box.top(), box.width() * 2 / 3 - 10 - kCaptionRoom, box.height());
}

void DrawDifferenceDiagram(QPainter& painter, const QRect& box, const DiagramStyle& style, const DiagramPoint& point,
                           const MessageSink& sink)
{
    painter.save();
    painter.fillRect(box, style.boxColour);
    painter.setClipRect(box);
    painter.setFont(ArialFont(14));

    // The a*b* chart's columns, rows and unit all come from da and db alone.
    const AxisScale scale = ScaleOf(point.da, point.db);
    const QRect square = SquareArea(DiagramChartArea(box), style, scale.columns, sink);
    const int unit = static_cast<int>(scale.unit);
    AxisChart chart(0, scale.columns, scale.rows, unit, unit, square, style.xMargin, style.yMargin, sink);
    chart.SetPainter(&painter);
    chart.SetMode(kFourQuadrants);
    chart.SetBackground(kChartBackground);
    chart.SetAxisColours(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    chart.SetLabelHeight(14);
    chart.SetShadedLabels(true);
    chart.SetCaptions(style.right, style.left, style.top, style.bottom);
    // The point is plotted only when the chart reports that it drew.
    if (chart.Draw()) chart.PlotPoint(Thousandths(point.da), Thousandths(point.db));

    // The font is set again before the strip, whatever the first chart's drawing left on the
    // painter.
    painter.setFont(ArialFont(14));
    const AxisScale stripScale = ScaleOf(point.da, point.dL);
    const int stripUnit = static_cast<int>(stripScale.unit);
    // The strip starts stripGap pixels past the square's right edge and shares the square's top
    // and height.
    const QRect strip(square.right() + 1 + style.stripGap, square.top(), style.stripWidth, square.height());
    AxisChart lightness(1, stripScale.columns, stripScale.rows, stripUnit, stripUnit, strip, style.xMargin,
                        style.yMargin, sink);
    lightness.SetPainter(&painter);
    lightness.SetMode(kFourQuadrants);
    lightness.SetBackground(kChartBackground);
    lightness.SetAxisColours(Qt::green, Qt::green, Qt::blue, Qt::yellow);
    // The strip gets no right or left captions, only top and bottom.
    lightness.SetCaptions({}, {}, style.stripTop, style.stripBottom);
    // The strip's x is fixed at 0, so only dL places the point.
    if (lightness.Draw()) lightness.PlotPoint(0, Thousandths(point.dL));
    painter.restore();
}

}  // namespace analysis
