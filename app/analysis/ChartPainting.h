#pragma once
// What the charts and tables share on a QPainter: the label font, rectangles
// between the layout and Qt, text placed by its top-left corner, and the
// mapping of logical units onto a device, so the same drawing calls serve a
// window, an image, a printer and a PDF page.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include "app/analysis/ChartScale.h"

class QPainter;

namespace analysis {

// "黑体" first, then the CJK families a Linux desktop has, so Chinese labels
// render and PDFs embed a font that holds them.
QStringList ChartFontFamilies();
// The label font at a height in logical units (a GDI font height, not points),
// weight 400 unless told.
QFont ChartFont(int pixelHeight, int weight = QFont::Normal);

// Logical coordinates of the area logical shown on the device rectangle
// device (stretched independently in x and y, like an anisotropic mapping).
void MapLogicalArea(QPainter& painter, const QRect& logical, const QRect& device);

inline QRect ToQRect(const IntRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline IntRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Draws text with its top-left corner at (x, y) in the painter's font, on a
// transparent background.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text, const QColor& colour);
// Width and height of text in the painter's font.
int TextWidth(const QPainter& painter, const QString& text);
int TextHeight(const QPainter& painter);

}  // namespace analysis
