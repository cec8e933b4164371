/*
 * Draws each toolbar command's picture at run time onto a transparent 32-by-32 pixmap and wraps it
 * in a QIcon. ToolbarIcon picks one drawing helper by command id. Each helper paints in the same
 * 32-unit square with its own pens and brushes. Several helpers take a colour or direction
 * argument, so one shape serves more than one command. Ids without a picture get an empty QIcon.
 */
#include "app/shell/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/shell/Commands.h"

namespace {

// Every helper's coordinates are written for this 32-unit square; changing it without rescaling
// them would crop or shrink the shapes.
constexpr int kSize = 32;  // drawn at twice the shown size for sharp scaling

// A page with a folded corner and a coloured band naming the kind of records.
void Document(QPainter& p, const QColor& band)
{
    // The diagonal from (20,3) to (26,9) cuts off the top-right corner; the two lines drawn after
    // the page outline give the fold its inner edges.
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(20, 3, 20, 9);
    p.drawLine(20, 9, 26, 9);
    // The band is filled after the page so it lies on top of the white fill; fillRect uses no pen,
    // so the band has no outline.
    p.fillRect(QRectF(10, 14, 13, 10), band);
}

// A rounded grey-blue body with a light screen near the top and a pale round button below; each
// setBrush changes only the next shape's fill, and the dark pen outlines all three.
void Instrument(QPainter& p)
{
    p.setPen(QPen(QColor(50, 50, 60), 1.5));
    p.setBrush(QColor(90, 110, 140));
    p.drawRoundedRect(QRectF(9, 3, 14, 26), 4, 4);
    p.setBrush(QColor(170, 230, 255));
    p.drawRect(QRectF(12, 7, 8, 7));
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(QRectF(13, 19, 6, 6));
}

// Three tracks 8 units apart, at y 8, 16 and 24, each with an orange knob; knob i has its 6-unit
// box starting at 5 + i*8, so it is centred on its own track.
void Sliders(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 2));
    for (int i = 0; i < 3; ++i) p.drawLine(6, 8 + i * 8, 26, 8 + i * 8);
    p.setBrush(QColor(230, 120, 40));
    const int knobs[3] = {10, 20, 14};
    // Subtracting 3 centres the 6-wide knob on its x value, e.g. the first knob spans x 7 to 13
    // around 10.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(knobs[i] - 3, 5 + i * 8, 6, 6));
}

// One circle of diameter 22 centred at (16,16); the black and white calibration pictures differ
// only in this fill.
void Disc(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(5, 5, 22, 22));
}

// Two overlapping colour patches and a difference mark.
void Difference(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(200, 60, 60));
    p.drawRect(QRectF(4, 6, 14, 14));
    p.setBrush(QColor(220, 110, 90));
    // The lighter square is drawn second, so it covers the overlap at x 13 to 18, y 12 to 20.
    p.drawRect(QRectF(13, 12, 14, 14));
}

void Chromaticity(QPainter& p)
{
    // The gradient runs from red at the bottom left, through green, to blue at the top right; it
    // is set as the brush so the closed curve is filled with it.
    QLinearGradient g(4, 28, 28, 4);
    g.setColorAt(0, QColor(220, 40, 40));
    g.setColorAt(0.5, QColor(60, 200, 60));
    g.setColorAt(1, QColor(50, 80, 230));
    // Two cubic curves rise from (6,28) to a peak near (16,4) and fall to (27,28); closeSubpath
    // joins the two ends along the bottom.
    QPainterPath horseshoe;
    horseshoe.moveTo(6, 28);
    horseshoe.cubicTo(2, 12, 10, 2, 16, 4);
    horseshoe.cubicTo(24, 8, 28, 22, 27, 28);
    horseshoe.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(g);
    p.drawPath(horseshoe);
}

void Search(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(4, 4, 16, 16));
    // A wider, round-capped pen draws the handle from the lens edge to the corner; the brush set
    // for the lens has no effect on a line.
    p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(18, 18, 27, 27);
}

// An arrow between the instrument (top) and the PC (bottom).
void Transfer(QPainter& p, bool down)
{
    // The instrument box sits at the top left and the PC screen at the bottom right, with a stand
    // line under it; only the arrow depends on down.
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(90, 110, 140));
    p.drawRoundedRect(QRectF(4, 2, 10, 12), 2, 2);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(16, 18, 13, 9));
    p.drawLine(19, 29, 26, 29);
    QPainterPath arrow;
    if (down) {  // PC to instrument
        // The shaft spans x 22 to 24 and rises from y 16 to 9; the head widens to x 18 to 28, with
        // its tip at (23,3), so this arrow points up beside the PC.
        arrow.moveTo(22, 16); arrow.lineTo(22, 9); arrow.lineTo(18, 9); arrow.lineTo(23, 3);
        arrow.lineTo(28, 9); arrow.lineTo(24, 9); arrow.lineTo(24, 16);
    } else {     // instrument to PC
        // This is the mirror case: the shaft spans x 7 to 11 and runs from y 16 down to 22, and
        // the head spans x 3 to 15 with its tip at (9,29).
        arrow.moveTo(7, 16); arrow.lineTo(7, 22); arrow.lineTo(3, 22); arrow.lineTo(9, 29);
        arrow.lineTo(15, 22); arrow.lineTo(11, 22); arrow.lineTo(11, 16);
    }
    // Closing the path joins the last shaft corner back to the first one, which closes the base of
    // the shaft.
    arrow.closeSubpath();
    p.setBrush(QColor(40, 150, 60));
    p.drawPath(arrow);
}

}  // namespace

QIcon ToolbarIcon(int id)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing smooths the diagonal and curved edges, which would look jagged at 32 pixels.
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
    case cmd::SpecifyStandardFile: Document(p, QColor(40, 110, 200)); break;
    case cmd::SpecifySampleFile: Document(p, QColor(230, 140, 30)); break;
    case cmd::SpecifyDatabaseFile: Document(p, QColor(60, 160, 80)); break;
    case cmd::InstrumentStatus: Instrument(p); break;
    case cmd::MeasurementParameters: Sliders(p); break;
    case cmd::BlackCalibration: Disc(p, Qt::black); break;
    case cmd::WhiteCalibration: Disc(p, Qt::white); break;
    case cmd::ColorDiffAnalysis: Difference(p); break;
    case cmd::ChromaticityIndex: Chromaticity(p); break;
    case cmd::RetrieveDatabaseTool: Search(p); break;
    case cmd::UploadSampleData: Transfer(p, false); break;
    case cmd::DownloadStandard: Transfer(p, true); break;
    // Unknown ids return a null QIcon; on this path the painter's destructor ends the painting.
    default: return QIcon();
    }
    // Painting is ended before QIcon takes the pixmap, so all drawing is complete in it.
    p.end();
    return QIcon(pixmap);
}
