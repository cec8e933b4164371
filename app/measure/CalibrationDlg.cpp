/*
 * Builds the calibration dialog and runs one calibration per "Start" press. exec applies the texts
 * the opener set, and OnStart replaces the status text with the running, failed or completed
 * message while the blocking instrument call runs in between. The dialog stays open after each
 * attempt, and "Exit" rejects it.
 */
#include "app/measure/CalibrationDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/i18n/QtTranslate.h"
#include "app/measure/InstrumentCall.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/MessageBox.h"
#include "instrument/api/Pelvar.h"

CCalibrationDlg::CCalibrationDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CCalibrationDlg"));
    // The resource's caption, which names the translation scope in both modes.
    setWindowTitle(QStringLiteral("Black Calibration"));
    Build();
}

void CCalibrationDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    instruction_ = new QLabel(this);
    instruction_->setObjectName(QStringLiteral("1038"));
    instruction_->setAlignment(Qt::AlignCenter);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("1036"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    status_->setMinimumSize(320, 60);
    // Blue text on a white text background; the rest of the control keeps its colours.
    status_->setTextFormat(Qt::PlainText);
    status_->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 255); }"));
    layout->addWidget(instruction_);
    layout->addWidget(status_);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    start_ = new QPushButton(QStringLiteral("Start"), this);
    start_->setObjectName(QStringLiteral("1"));
    // Start is the default button and Exit is kept from becoming one, so Enter presses Start.
    start_->setDefault(true);
    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("2"));
    exit_->setAutoDefault(false);
    row->addWidget(start_);
    row->addWidget(exit_);
    row->addStretch(1);
    layout->addLayout(row);
    connect(start_, &QPushButton::clicked, this, &CCalibrationDlg::OnStart);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

int CCalibrationDlg::exec()
{
    // The resource texts are translated afresh; the member texts come translated.
    RestoreWindowTexts(this);
    TranslateWindow(this);
    instruction_->setText(instructionText);
    status_->setText(statusText);
    start_->setEnabled(true);
    // TranslateWindow takes its scope from the current window title, so the opener's caption is
    // set only after the translation.
    setWindowTitle(caption);
    return QDialog::exec();
}

void CCalibrationDlg::OnStart()
{
    // Any mode other than 0 gets the white texts, the unset value 255 included.
    const bool black = mode == 0;
    statusText = TrQ(black ? "The black calibration is ongoing" : "The white calibration is ongoing");
    // Disabled while the blocking call runs and enabled again after either outcome.
    start_->setEnabled(false);
    const ResultCode rc = InstrumentOperation(status_, [this](Pelvar& instrument) {
        return instrument.Calibrate(mode, nullptr);
    }, statusText);
    if (rc != PV_SUCCESS) {
        statusText = TrQ(black ? "Black calibration failed" : "White calibration failed");
        status_->setText(statusText);
        ShowTrMessage(this, "Operation failed, please try it again after a while.");
    } else {
        statusText = TrQ(black ? "Black calibration completed" : "White calibration completed");
    }
    status_->setText(statusText);
    start_->setEnabled(true);
}
