#pragma once
// The figures under the cumulative analysis table: count, mean, standard
// deviation and maximum of dE, the mean of each difference and the pass rate.
#include <QLabel>

#include "app/analysis/CumulativeStatistics.h"

class CumulativeSummaryView : public QLabel {
public:
    explicit CumulativeSummaryView(QWidget* parent = nullptr);

    // The summary for the colour system's difference heads.
    void Show(const analysis::CumulativeSummary& summary, int system);
};

// The summary as the view shows it, one line of dE figures and one of means.
QString SummaryText(const analysis::CumulativeSummary& summary, int system);
