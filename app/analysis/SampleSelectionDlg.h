#pragma once
// "Select Samples": ticks the samples the chromaticity index window lists.
// Every opening lists all samples, none ticked.
#include <QDialog>
#include <cstddef>
#include <vector>

class QListWidget;

class CSampleSelectionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSampleSelectionDlg(QWidget* parent = nullptr);

    int exec() override;
    // After OK: the record positions of the ticked entries, top to bottom.
    const std::vector<std::size_t>& Chosen() const { return chosen_; }
    QListWidget* List() const { return list_; }

private:
    void OnOk();

    QListWidget* list_ = nullptr;
    std::vector<std::size_t> chosen_;
};
