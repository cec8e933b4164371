#pragma once
// The main window's measurement commands: calibration, standard and sample
// measurement, the instrument's records, and writing a standard into it. The
// dialogs it keeps are reused for every opening.
#include <QObject>

class CMainFrame;
class CCalibrationDlg;
class CMeasurementDlg;
class CUploadRecordToPC;
class CDownloadStandardToInstrumentDlg;
class TIP_SHOW;

class MeasureCommands : public QObject {
    Q_OBJECT
public:
    explicit MeasureCommands(CMainFrame& frame);

    // Runs one of the measurement commands; false for any other id.
    bool Run(int id);

    CCalibrationDlg* Calibration() const { return calibration_; }
    CMeasurementDlg* Measurement() const { return measurement_; }
    CUploadRecordToPC* Upload() const { return upload_; }
    CDownloadStandardToInstrumentDlg* Download() const { return download_; }
    TIP_SHOW* Tip() const { return tip_; }

private:
    void Calibrate(int mode);
    void Measure(int kind);
    void ManageRecords();
    void UploadRecords(bool samples);

    CMainFrame& frame_;
    TIP_SHOW* tip_;
    CCalibrationDlg* calibration_;
    CMeasurementDlg* measurement_;
    CUploadRecordToPC* upload_;
    CDownloadStandardToInstrumentDlg* download_;
};
