#pragma once
// The a*b* scatter of every handed-over sample against the standard, with a
// lightness strip beside it; a modeless window that deletes itself on close.
#include "app/analysis/CumulativeChartWindow.h"

class CColorDiffDistributionDlg : public CumulativeChartWindow {
    Q_OBJECT
public:
    CColorDiffDistributionDlg(CumulativeSelection* selection, QWidget* parent);

    // Where the scatter's square and the strip go in a client area, for the
    // scatter's column count.
    static analysis::IntRect SquareFor(const QRect& client, int columns);
    static analysis::IntRect StripFor(const analysis::IntRect& square);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
