#pragma once
// The simulated colours of the ticked samples (upper half, one strip each in
// list order) above the ticked standard's (lower half).
#include <QDialog>
#include <optional>
#include <vector>

#include "records/FileNode.h"

class CColorSimulationDlg : public QDialog {
    Q_OBJECT
public:
    explicit CColorSimulationDlg(QWidget* parent = nullptr);

    // Set by the opener before each run.
    std::optional<T_FILE_NODE> standard;
    std::vector<T_FILE_NODE> samples;

    int exec() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The left edges of count strips across width: equal whole pixels, the last
// strip reaching the right edge (an entry per strip plus the right edge). With
// more strips than pixels each pixel column shows one of them.
std::vector<int> StripEdges(int width, int count);
