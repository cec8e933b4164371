/*
 * Paints two charts from the stored coordinates: a polar diagram of the second and third, then a
 * narrow four-quadrant strip of the first. paintEvent sets out a box, DrawPolar shrinks it to a
 * fit-square and may shift it, and DrawStrip places the strip from that adjusted box, so the two
 * calls must keep their order. Drawing errors go to messages_ rather than being shown inside the
 * paint.
 */
#include "app/analysis/ChromaticityDiagram.h"

#include <QPainter>

#include "app/analysis/AxisChart.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/IndexDialogParts.h"
#include "app/i18n/QtTranslate.h"

namespace {

constexpr int kPolarCells = 10;
constexpr int kXMargin = 55, kYMargin = 50;
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);

// A coordinate as the charts take it, times 1000 and truncated toward zero: 12.3456 gives 12345
// and -0.0009 gives 0.
int Thousandths(double value) { return static_cast<int>(value * 1000); }

}  // namespace

ChromaticityDiagram::ChromaticityDiagram(QWidget* parent) : QWidget(parent), messages_(this)
{
    setObjectName(QStringLiteral("ChromaticityDiagram"));
    setMinimumSize(560, 300);
}

void ChromaticityDiagram::SetCoordinates(std::optional<std::array<double, 3>> coordinates)
{
    coordinates_ = coordinates;
    messages_.Reset();
    update();
}

void ChromaticityDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(ArialFont(14));
    // Without coordinates neither chart is drawn; the message is only posted from here.
    if (!coordinates_) {
        messages_.Post("error bsx flag.");
        return;
    }
    // The box is the full height and two thirds of the width less 10 pixels; DrawPolar narrows it
    // further.
    QRect square(0, 0, width() * 2 / 3 - 10, height());
    DrawPolar(painter, square);
    DrawStrip(painter, square);
}

void ChromaticityDiagram::DrawPolar(QPainter& painter, QRect& square)
{
    const auto& c = *coordinates_;
    const double x[] = {c[1]}, y[] = {c[2]};
    // With one point Autoscale returns a grid sized for both coordinates, so the default 4 by 4
    // unit-1 grid is only a fallback; the unit is whole, so int() below loses nothing.
    const analysis::AxisScale scale = analysis::Autoscale(x, y).value_or(analysis::AxisScale{});
    analysis::IntRect fitted = analysis::FromQRect(square);
    analysis::FitSquare(fitted, kPolarCells, messages_.Sink());
    square = analysis::ToQRect(fitted);
    // The left caption sits left of the circle; keep it inside the box.
    const QString left = TrQ("-a*(Green)");
    // How far the left caption, plus 4 pixels, reaches past the margin left of the box: a 90-pixel
    // caption with the box at 0 gives 90 + 4 - 55 - 0 = 39, so the square moves 39 pixels right.
    const int overflow = analysis::TextWidth(painter, left) + 4 - kXMargin - square.left();
    if (overflow > 0) square.translate(overflow, 0);
    AxisChart chart(0, scale.columns, scale.rows, int(scale.unit), int(scale.unit), square, kXMargin, kYMargin, messages_.Sink());
    chart.SetPainter(&painter);
    chart.SetBackground(QColor(236, 233, 216));
    chart.SetAxisColours(kRed, kGreen, kBlue, kYellow);
    chart.SetMode(analysis::kPolar);
    chart.SetLabelHeight(14);
    chart.SetShadedLabels(true);
    chart.SetCaptions(TrQ("+a*(Red)"), left, TrQ("+b*(Yellow)"), TrQ("-b*(Blue)"));
    // The point is plotted only on a frame that drew.
    if (chart.Draw()) chart.PlotPoint(Thousandths(c[1]), Thousandths(c[2]));
}

void ChromaticityDiagram::DrawStrip(QPainter& painter, const QRect& square)
{
    const auto& c = *coordinates_;
    const double x[] = {c[1]}, y[] = {c[0]};
    // The first coordinate is on y; the second on x makes the shared unit fit it as well.
    const analysis::AxisScale scale = analysis::Autoscale(x, y).value_or(analysis::AxisScale{});
    // The strip starts 160 pixels right of the polar square's right edge, 30 pixels wide and as
    // tall as that square.
    const int left = square.left() + square.width() + 160;
    const QRect strip(left, square.top(), 30, square.height());
    AxisChart chart(1, scale.columns, scale.rows, int(scale.unit), int(scale.unit), strip, kXMargin, kYMargin, messages_.Sink());
    chart.SetPainter(&painter);
    chart.SetBackground(QColor(112, 168, 148));
    chart.SetAxisColours(kRed, kGreen, kBlue, kYellow);
    chart.SetMode(analysis::kFourQuadrants);
    chart.SetShadedLabels(true);
    chart.SetCaptions(QString(), QString(), TrQ("+dL*(Light)"), TrQ("-dL*(Dark)"));
    // x of 0 puts the point on the vertical axis.
    if (chart.Draw()) chart.PlotPoint(0, Thousandths(c[0]));
}
