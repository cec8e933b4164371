#pragma once
// The difference diagram of the colour difference and database retrieval
// windows: an a*b* chart with the sample's (da, db) and, right of it, a
// lightness strip with (0, dL). The two windows frame and caption it
// differently; the differences come from the caller.
#include <QColor>
#include <QRect>
#include <QString>

#include "app/analysis/ChartScale.h"

class QPainter;

namespace analysis {

struct DiagramStyle {
    QColor boxColour;
    // True: the chart area is squared by lengthening its shorter side (it may
    // then reach past the box and is clipped); false: it is reduced to the
    // fit-square for the chart's column count.
    bool lengthenToSquare = false;
    int xMargin = 60;
    int yMargin = 60;
    // The strip's left edge lies stripGap right of the chart's square.
    int stripGap = 100;
    int stripWidth = 30;
    // Chart captions: right, left, top, bottom; strip captions: top, bottom.
    QString right, left, top, bottom, stripTop, stripBottom;
};

struct DiagramPoint {
    double dL = 0, da = 0, db = 0;
};

// The chart area: from near the box's left edge to 2/3 of its width less 10, full height.
QRect DiagramChartArea(const QRect& box);

void DrawDifferenceDiagram(QPainter& painter, const QRect& box, const DiagramStyle& style, const DiagramPoint& point,
                           const MessageSink& sink);

}  // namespace analysis
