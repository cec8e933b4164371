#pragma once
// Black and white calibration of the instrument: "Start" sends the calibration
// and reports the outcome; the dialog stays open for another attempt.
#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;

class CCalibrationDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCalibrationDlg(QWidget* parent = nullptr);

    // Set by the opener before each run; every opening shows them afresh.
    QString statusText;
    QString instructionText;
    QString caption;
    uint8_t mode = 255;  // 0 black, 1 white

    int exec() override;
    void OnStart();

    QPushButton* StartButton() const { return start_; }
    QLabel* StatusLabel() const { return status_; }

private:
    void Build();

    QLabel* instruction_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* exit_ = nullptr;
};
