#pragma once
// "Delete Standard Record" / "Delete Sample Record": tick records of the PC's
// standard or sample list and delete them. The dialog stays open and refills.
#include <QDialog>

class QCheckBox;
class QListWidget;

class CRecordDeleteDlg : public QDialog {
    Q_OBJECT
public:
    // selector 0 standards, 1 samples.
    explicit CRecordDeleteDlg(int selector, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QCheckBox* SelectAll() const { return selectAll_; }
    // Ticks the entries of these list positions (rows chosen elsewhere).
    void Tick(const std::vector<std::size_t>& positions);

public slots:
    void OnOK();

private:
    void Refill();
    void OnSelectAllClicked(bool checked);
    void OnItemChanged();

    int selector_;
    QListWidget* list_;
    QCheckBox* selectAll_;
};
