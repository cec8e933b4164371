#pragma once
// "Read out or Delete Data": uploads a numbered range of the instrument's
// standards (mode "0") or of the samples of one standard (mode "1") into the PC
// file of that kind, or deletes all of them in the instrument.
#include <QDialog>
#include <QString>

#include "app/measure/TransferRunner.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CUploadRecordToPC : public QDialog {
    Q_OBJECT
public:
    explicit CUploadRecordToPC(QWidget* parent = nullptr);

    // Set by the opener.
    QString mode = QStringLiteral("0");
    QString numberLabel, startLabel;  // translated label texts

    QString countText, firstText, prefixText, fileText, recordsText;

    int exec() override;
    void UpdateData(bool save);
    void OnStart();
    void OnStop();
    void OnDeleteAll();
    // The instrument standard named by the selected PC standard (0 when none).
    int ComboStandardNumber() const;

    QLineEdit* CountEdit() const { return count_; }
    QLineEdit* FirstEdit() const { return first_; }
    QLineEdit* PrefixEdit() const { return prefix_; }
    QComboBox* StandardCombo() const { return standard_; }
    QProgressBar* Progress() const { return progress_; }
    QPushButton* Button(int id) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Build();
    bool Samples() const { return mode == QStringLiteral("1"); }
    // The file name and record count of the mode, as they are now.
    void RefreshFile();

    QLineEdit* count_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* file_ = nullptr;
    QLineEdit* records_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* firstLabel_ = nullptr;
    QLabel* prefixLabel_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* recordsLabel_ = nullptr;
    QLabel* standardLabel_ = nullptr;
    QComboBox* standard_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    TransferRunner runner_{nullptr, nullptr};
};
