/*
 * Draws a chart frame on a caller's QPainter, using geometry that LayoutChart computes once in the
 * constructor. SetMode switches among four-quadrant, right-half-plane, first-quadrant and polar
 * layouts, and Draw paints the frame for that mode. PlotPoint then places markers through the
 * geometry's ToPixel. Captions, colours and label settings are plain state that Draw reads, so set
 * them before calling it. Both drawing calls return false without drawing when the layout was
 * rejected or no painter is set; both save and restore the painter, so the caller's pen, font and
 * hints survive.
 */
#include "app/analysis/AxisChart.h"

#include <QPainter>
#include <algorithm>

#include "app/analysis/ChartPainting.h"

using namespace analysis;

namespace {

// Fixed colours, in order: the fill behind shaded range labels, the polar circle, the polar grid
// lines and the point markers.
const QColor kLabelShade(236, 233, 216);
const QColor kCircle(112, 168, 148);
const QColor kPolarGrid(200, 200, 200);
const QColor kMarker(255, 0, 0);

void Line(QPainter& p, const QColor& colour, int width, int x1, int y1, int x2, int y2)
{
    // The pen is set for every line, so each call draws in its own colour and width regardless of
    // earlier calls.
    p.setPen(QPen(colour, width));
    p.drawLine(x1, y1, x2, y2);
}

}  // namespace

AxisChart::AxisChart(int legend, int columns, int rows, int xUnit, int yUnit, const QRect& rect, int xMargin,
                     int yMargin, MessageSink sink)
    : geometry_(LayoutChart(columns, rows, xUnit, yUnit, FromQRect(rect), xMargin, yMargin)), legend_(legend)
{
    // LayoutChart rejects columns or rows outside 1..kMaxChartCells; the chart then stays invalid
    // and every drawing call returns false.
    if (!geometry_ && sink) sink(kChartCellsMessage);
}

void AxisChart::SetAxisColours(const QColor& right, const QColor& left, const QColor& down, const QColor& up)
{
    axisColours_ = {right, left, down, up};
}

void AxisChart::SetCaptions(const QString& right, const QString& left, const QString& top, const QString& bottom)
{
    captions_ = {right, left, top, bottom};
}

void AxisChart::SetPolarCaptions(const QString& topLeft, const QString& topRight, const QString& bottomLeft,
                                 const QString& bottomRight)
{
    polarCaptions_ = {topLeft, topRight, bottomLeft, bottomRight};
}

void AxisChart::SetMode(int mode)
{
    // Nothing changes while the geometry is empty; entering polar mode also recomputes the cell
    // steps from the circle's radius.
    if (geometry_) SetChartMode(*geometry_, mode);
}

bool AxisChart::Draw()
{
    if (!geometry_ || !painter_) return false;
    QPainter& p = *painter_;
    p.save();
    // Antialiasing is off so that one-pixel lines stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Polar mode draws its own grid, circle, captions and labels; the other modes share the frame,
    // captions and range-label steps.
    if (geometry_->mode == kPolar) {
        DrawPolar(*geometry_);
    } else {
        DrawFrameAndAxes(*geometry_);
        DrawCaptions(*geometry_);
        if (legend_ != 1) DrawRangeLabels(*geometry_);
    }
    p.restore();
    return true;
}

bool AxisChart::PlotPoint(int xValue1000, int yValue1000)
{
    if (!geometry_ || !painter_) return false;
    // Example: origin (200,150), columnStep 60, xUnit 2 and xValue1000 3000 give 1.5 cells, so x =
    // 290; y is inverted, so positive values land above the origin.
    const IntPoint at = geometry_->ToPixel(xValue1000, yValue1000);
    QPainter& p = *painter_;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Two short diagonals form an X about eight pixels across, centred on the point.
    Line(p, kMarker, 1, at.x - 4, at.y - 4, at.x + 4, at.y + 4);
    Line(p, kMarker, 1, at.x - 4, at.y + 4, at.x + 3, at.y - 5);
    p.restore();
    return true;
}

void AxisChart::DrawFrameAndAxes(const ChartGeometry& g)
{
    QPainter& p = *painter_;
    const QRect plot = ToQRect(g.plot);
    // Every mode fills the plot, but only four-quadrant mode gets a black border; the rectangle is
    // shrunk by one so its right and bottom edges fall inside the fill.
    p.fillRect(plot, background_);
    if (g.mode == kFourQuadrants) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(plot.adjusted(0, 0, -1, -1));
    }
    const IntPoint o = g.Origin();
    // Four-quadrant axes run half the width each way from the centre; the other modes start at the
    // left edge, so their right axis spans the full width. Only first-quadrant mode, whose origin
    // is bottom-left, gives the up axis the full height. Example: halfWidth 180 gives a 180-pixel
    // right axis with four quadrants and 360 otherwise.
    const int across = g.mode == kFourQuadrants ? g.halfWidth : 2 * g.halfWidth;
    const int up = g.mode == kFirstQuadrant ? 2 * g.halfHeight : g.halfHeight;
    Line(p, axisColours_[kRight], 1, o.x, o.y, o.x + across, o.y);
    // The left axis exists only with four quadrants, and the down axis in every mode but
    // first-quadrant.
    if (g.mode == kFourQuadrants) Line(p, axisColours_[kLeft], 1, o.x, o.y, o.x - across, o.y);
    if (g.mode != kFirstQuadrant) Line(p, axisColours_[kDown], 1, o.x, o.y, o.x, o.y + up);
    Line(p, axisColours_[kUp], 1, o.x, o.y, o.x, o.y - up);
}

void AxisChart::DrawCaptions(const ChartGeometry& g)
{
    QPainter& p = *painter_;
    const IntPoint o = g.Origin();
    const int across = g.mode == kFourQuadrants ? g.halfWidth : 2 * g.halfWidth;
    const int up = g.mode == kFirstQuadrant ? 2 * g.halfHeight : g.halfHeight;
    const int height = TextHeight(p);
    // w is the wider of the right and top captions; the top and bottom captions are shifted by
    // half of it plus 8 to the left of the vertical axis.
    const int w = std::max(TextWidth(p, captions_[kRight]), TextWidth(p, captions_[2]));
    const QColor ink = Qt::black;
    DrawTextAt(p, o.x - w / 2 - 8, o.y - up - height - 2, captions_[2], ink);
    if (g.mode != kFirstQuadrant) DrawTextAt(p, o.x - w / 2 - 8, o.y + up + height - 10, captions_[3], ink);
    // Here the origin sits on the plot's left edge, so the right caption goes left of the vertical
    // axis instead of past the axis end.
    if (g.mode == kRightHalfPlane)
        DrawTextAt(p, o.x - TextWidth(p, captions_[kRight]) - 5, o.y - height / 2, captions_[kRight], ink);
    else
        DrawTextAt(p, o.x + across + 3, o.y - height / 2, captions_[kRight], ink);
    if (g.mode == kFourQuadrants) DrawTextAt(p, o.x - g.halfWidth - w, o.y, captions_[kLeft], ink);
    // First-quadrant mode marks the origin with an "O" just below and to the left of the corner.
    if (g.mode == kFirstQuadrant) DrawTextAt(p, o.x - TextWidth(p, QStringLiteral("O")) - 2, o.y + 2, "O", ink);
}

void AxisChart::DrawLabel(int x, int y, const QString& text, bool shaded)
{
    QPainter& p = *painter_;
    // The shade covers exactly the text's width and height from its top-left corner.
    if (shaded) p.fillRect(QRect(x, y, TextWidth(p, text), TextHeight(p)), kLabelShade);
    DrawTextAt(p, x, y, text, Qt::black);
}

void AxisChart::DrawRangeLabels(const ChartGeometry& g)
{
    QPainter& p = *painter_;
    // The width is measured before the label font is set, so it is in the caption font; Draw's
    // restore later undoes the font change.
    const int captionWidth = std::max(TextWidth(p, captions_[kRight]), TextWidth(p, captions_[2]));
    p.setFont(ChartFont(labelHeight_));
    const IntPoint o = g.Origin();
    const int height = TextHeight(p);
    if (g.mode == kFourQuadrants) {
        const int quarter = g.plot.Width() / 4;
        // The plus label starts at least a quarter of the plot width right of the origin, further
        // when half the caption width is larger, so it clears the top caption; the minus label
        // goes below the plot.
        DrawLabel(o.x + std::max(quarter, captionWidth / 2), g.plot.top - height - 1,
                  QStringLiteral("+%1").arg(g.xHalfRange), shaded_);
        DrawLabel(o.x + quarter, g.plot.bottom + 1, QStringLiteral("-%1").arg(g.xHalfRange), shaded_);
    } else if (g.mode == kFirstQuadrant) {
        const QString xText = QStringLiteral("X轴：%1/格").arg(g.xUnit);
        const QString yText = QStringLiteral("Y轴：%1/格").arg(g.yUnit);
        DrawLabel(g.plot.left + (g.plot.Width() - TextWidth(p, xText)) / 2, o.y + 2, xText, false);
        DrawLabel(o.x + 4, g.plot.top + 2, yText, false);
    }
}

void AxisChart::DrawPolar(const ChartGeometry& g)
{
    QPainter& p = *painter_;
    const IntRect& sq = g.polar;
    const IntPoint c = g.polarCentre;
    const int r = g.radius;
    p.fillRect(ToQRect(sq), background_);
    p.setBrush(Qt::NoBrush);
    // Grid lines span columns times the step from the square's top-left, which can stop short of
    // the far edge after integer division.
    const int gridEnd = g.columns * g.columnStep;
    for (int x : g.PolarGridX()) Line(p, kPolarGrid, 1, x, sq.top, x, sq.top + gridEnd);
    for (int y : g.PolarGridY()) Line(p, kPolarGrid, 1, sq.left, y, sq.left + gridEnd, y);
    p.setPen(QPen(kCircle, 1));
    p.drawEllipse(QPoint(c.x, c.y), r, r);

    const int height = TextHeight(p);
    const QColor ink = Qt::black;
    // Axis captions sit outside the circle on its four sides; the polar captions go into the
    // square's four corners, three units in.
    DrawTextAt(p, c.x - TextWidth(p, captions_[2]) / 2, c.y - r - height - 2, captions_[2], ink);
    DrawTextAt(p, c.x - TextWidth(p, captions_[3]) / 2, c.y + r + 2, captions_[3], ink);
    DrawTextAt(p, c.x + r + 4, c.y - height / 2, captions_[kRight], ink);
    DrawTextAt(p, c.x - r - 4 - TextWidth(p, captions_[kLeft]), c.y - height / 2, captions_[kLeft], ink);
    DrawTextAt(p, sq.left + 3, sq.top + 3, polarCaptions_[0], ink);
    DrawTextAt(p, sq.right - 3 - TextWidth(p, polarCaptions_[1]), sq.top + 3, polarCaptions_[1], ink);
    DrawTextAt(p, sq.left + 3, sq.bottom - 3 - height, polarCaptions_[2], ink);
    DrawTextAt(p, sq.right - 3 - TextWidth(p, polarCaptions_[3]), sq.bottom - 3 - height, polarCaptions_[3], ink);

    if (legend_ != 1) {
        // The caption font is put back after the range labels.
        const QFont captionFont = p.font();
        p.setFont(ChartFont(labelHeight_));
        const QString plus = QStringLiteral("+%1").arg(g.xHalfRange);
        const QString minus = QStringLiteral("-%1").arg(g.xHalfRange);
        DrawLabel(c.x + r + 4, sq.top, plus, true);
        DrawLabel(c.x - r - 4 - TextWidth(p, minus), sq.bottom - TextHeight(p), minus, true);
        p.setFont(captionFont);
    }

    // The coloured half-axes come last and twice as thick, so they lie over the grid and circle:
    // red right, green left, blue down, yellow up.
    Line(p, Qt::red, 2, c.x, c.y, c.x + r, c.y);
    Line(p, Qt::green, 2, c.x, c.y, c.x - r, c.y);
    Line(p, Qt::blue, 2, c.x, c.y, c.x, c.y + r);
    Line(p, Qt::yellow, 2, c.x, c.y, c.x, c.y - r);
}
