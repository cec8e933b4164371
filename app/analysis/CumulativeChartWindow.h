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
    // Titled with the resource's caption, translated in its scope.
    CumulativeChartWindow(CumulativeSelection* selection, const char* resourceCaption, QWidget* parent);

    int ColourSystem() const { return system_; }
    // The current hand-over's differences; empty when it holds no sample.
    analysis::DifferenceSeries Series() const;
    const T_FILE_NODE& Standard() const;

protected:
    // "Arial" 14, weight 400, with CJK fallbacks for translated captions.
    static QFont CaptionFont();
    static QString Q(const std::string& text) { return QString::fromStdString(text); }
    // True when the colour system names a caption (0..3).
    bool KnownSystem() const { return system_ >= 0 && system_ <= 3; }

    inline static const QColor kBackground{112, 168, 148};

    QPointer<CumulativeSelection> selection_;
    PaintMessages messages_;
    int system_ = 0;
    int illuminant_ = 0;
};
