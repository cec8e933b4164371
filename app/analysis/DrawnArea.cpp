/*
 * Paints by handing the whole widget rect and the message sink to the drawing; until a drawing is
 * set, nothing is painted.
 */
#include "app/analysis/DrawnArea.h"

#include <QPainter>

void DrawnArea::paintEvent(QPaintEvent*)
{
    if (!drawing_) return;
    QPainter painter(this);
    drawing_(painter, rect(), messages_.Sink());
}
