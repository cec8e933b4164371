/*
 * Dispatches the main window's measurement command ids to dialogs. The calibration, measurement,
 * upload and download dialogs are created once, parented to the frame, and filled with fresh texts
 * before each exec. The record-management dialog is instead built anew on the stack at each
 * opening. A stored measurement is passed back through a callback that writes the record and a
 * flag into the frame, where other frame code can pick it up.
 */
#include "app/measure/MeasureCommands.h"

#include "app/i18n/QtTranslate.h"
#include "app/measure/CalibrationDlg.h"
#include "app/measure/DownloadStandardToInstrumentDlg.h"
#include "app/measure/InstrumentCall.h"
#include "app/measure/InstrumentRecordManagementDlg.h"
#include "app/measure/MeasurementDlg.h"
#include "app/measure/TipShow.h"
#include "app/measure/UploadRecordToPC.h"
#include "app/shell/Commands.h"
#include "app/shell/Instrument.h"
#include "app/shell/MainFrame.h"

// Hands the shell's single instrument to the measurement code.
Pelvar* MeasureInstrument() { return TheInstrument(); }

MeasureCommands::MeasureCommands(CMainFrame& frame)
    : QObject(&frame),
      frame_(frame),
      tip_(new TIP_SHOW(&frame)),
      calibration_(new CCalibrationDlg(&frame)),
      measurement_(new CMeasurementDlg(
          tip_,
          [&frame](const T_FILE_NODE& record) {
              // The frame is captured by reference. The dialog holding this lambda is owned by the
              // frame through Qt parenting, so the frame outlives it.
              frame.lastStoredRecord = record;
              // The flag is set to 1 on every store and never cleared here.
              frame.newRecordStored = 1;
          },
          &frame)),
      upload_(new CUploadRecordToPC(&frame)),
      download_(new CDownloadStandardToInstrumentDlg(&frame))
{
    setObjectName(QStringLiteral("MeasureCommands"));
}

bool MeasureCommands::Run(int id)
{
    switch (id) {
    // mode 0 means black calibration and 1 means white. For Measure, kind 0 means standards and 1
    // means samples.
    case cmd::BlackCalibration: Calibrate(0); return true;
    case cmd::WhiteCalibration: Calibrate(1); return true;
    case cmd::StandardMeasurement: Measure(0); return true;
    case cmd::SampleMeasurement: Measure(1); return true;
    case cmd::ManageInstrumentRecord: ManageRecords(); return true;
    case cmd::UploadSampleData: UploadRecords(true); return true;
    case cmd::UploadRecords: UploadRecords(false); return true;
    // The download dialog gets no texts set before it opens.
    case cmd::DownloadStandard: download_->exec(); return true;
    default: return false;
    }
}

void MeasureCommands::Calibrate(int mode)
{
    // Any mode other than 0 gets the white-calibration texts.
    const bool black = mode == 0;
    calibration_->instructionText = TrQ(black ? "Please perform black calibration" : "Please perform white calibration");
    calibration_->statusText = TrQ(black ? "Keep the measuring port more than 3m away from any lights and reflective items"
                                         : "Please place the white calibration plate");
    calibration_->caption = TrQ(black ? "Black Calibration" : "White Calibration");
    // The mode is given to the dialog as the same number.
    calibration_->mode = static_cast<uint8_t>(mode);
    calibration_->exec();
}

void MeasureCommands::Measure(int kind)
{
    measurement_->title = TrQ(kind == 0 ? "Standard Measurement" : "Sample Measurement");
    measurement_->kind = static_cast<uint8_t>(kind);
    measurement_->nameText.clear();
    // The dialog's exec runs its own setup, which fills nameText again from the record count.
    measurement_->exec();
}

void MeasureCommands::ManageRecords()
{
    // This dialog lives only for the call, so it re-reads the instrument's lists on every opening.
    CInstrumentRecordManagementDlg dialog(&frame_);
    dialog.exec();
}

void MeasureCommands::UploadRecords(bool samples)
{
    // The upload dialog gets its mode as the text "1" for samples or "0" for standards.
    upload_->mode = samples ? QStringLiteral("1") : QStringLiteral("0");
    upload_->numberLabel = TrQ(samples ? "Sample Number:" : "Std. Number:");
    upload_->startLabel = TrQ(samples ? "Starting Sample No.:" : "Starting Std. No.:");
    upload_->exec();
}
