/*
 * Font, text placement and coordinate mapping shared by AxisChart and CellTable. Text is placed by
 * its top-left corner and measured in the painter's current font, so callers set the font before
 * measuring or drawing.
 */
#include "app/analysis/ChartPainting.h"

#include <QFontMetrics>
#include <QPainter>

namespace analysis {

QStringList ChartFontFamilies()
{
    return {QStringLiteral("SimHei"), QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei")};
}

QFont ChartFont(int pixelHeight, int weight)
{
    QFont font;
    font.setFamilies(ChartFontFamilies());
    // A height of zero or less becomes 1, because QFont needs a positive pixel size.
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void MapLogicalArea(QPainter& painter, const QRect& logical, const QRect& device)
{
    // The viewport is the device rectangle and the window the logical one, so logical coordinates
    // stretch onto the device.
    painter.setViewport(device);
    painter.setWindow(logical);
}

void DrawTextAt(QPainter& painter, int x, int y, const QString& text, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::TransparentMode);
    // QPainter::drawText takes the baseline, so adding the ascent puts the text's top at y.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

int TextWidth(const QPainter& painter, const QString& text) { return painter.fontMetrics().horizontalAdvance(text); }

int TextHeight(const QPainter& painter) { return painter.fontMetrics().height(); }

}  // namespace analysis
