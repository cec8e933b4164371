#pragma once
// "Color Diff Grading Setting": the nine grade limits, stored as typed, and the
// reference "Grade Table".
#include <QDialog>
#include <array>

class QLineEdit;

class CColorDiffGradeSettingDlg : public QDialog {
    Q_OBJECT
public:
    explicit CColorDiffGradeSettingDlg(QWidget* parent = nullptr);

    // Edits 1035 (grade 1) ... 1043 (grade 5).
    QLineEdit* Limit(int i) const { return limits_[static_cast<std::size_t>(i)]; }

public slots:
    void OnDefaultValue();
    void OnGradeTable();
    void OnOK();

private:
    std::array<QLineEdit*, 9> limits_{};
};

// "Grade Table": the grey-scale ratings and their colour differences, for reference.
class CColorDiffGradeTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit CColorDiffGradeTableDlg(QWidget* parent = nullptr);
};
