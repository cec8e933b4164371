#pragma once
// dL*, da* and db* of the handed-over samples against their order, in three
// stacked charts; a modeless window that deletes itself on close.
#include "app/analysis/CumulativeChartWindow.h"

class CColorDiffTendencyDlg : public CumulativeChartWindow {
    Q_OBJECT
public:
    CColorDiffTendencyDlg(CumulativeSelection* selection, QWidget* parent);

    // The bands, scales and point pixels of the current hand-over.
    std::array<analysis::TendencyBand, 3> Layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
