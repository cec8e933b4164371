#pragma once
// What the distribution and tendency windows share: a modeless window that
// deletes itself on close, reads the hand-over of the cumulative analysis at
// every paint, and shows its drawing errors once, outside the paint.
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "app/analysis/CumulativeCharts.h"
#include "app/analysis/PaintMessages.h"
#include "app/analysis/CumulativeSelection.h"

class CumulativeChartWindow : public QWidget {
    Q_OBJECT
public:
    CumulativeChartWindow(CumulativeSelection* selection, QWidget* parent);

    int ColourSystem() const { return system_; }
    // The current hand-over's differences; empty when it holds no sample.
    analysis::DifferenceSeries Series() const;
    const T_FILE_NODE& Standard() const;

protected:
    // "Arial" 14, weight 400, with CJK fallbacks for translated captions.
    static QFont CaptionFont();

    QPointer<CumulativeSelection> selection_;
    PaintMessages messages_;
    int system_ = 0;
    int illuminant_ = 0;
};
