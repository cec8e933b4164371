#pragma once
// The instrument's stored standards and the samples of one chosen standard, side
// by side: selected rows are stored into the PC files under generated names, and
// the instrument's lists can be cleared.
#include <QDialog>
#include <QString>
#include <vector>

#include "app/measure/TransferRunner.h"
#include "instrument/api/Pelvar.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class CInstrumentRecordManagementDlg : public QDialog {
    Q_OBJECT
public:
    explicit CInstrumentRecordManagementDlg(QWidget* parent = nullptr);

    std::vector<InstrumentRecord> standardRecords, sampleRecords;
    int standardTotal = 0, sampleTotal = 0;
    QString standardPrefix, samplePrefix;
    int currentStandard = 0;

    int exec() override;
    void UpdateData(bool save);

    void ReadStandards();
    void ReadSamples();
    void OnStandardClicked(int row);
    void OnStoreStandards();
    void OnStoreSamples();
    void OnDeleteStandards();
    void OnDeleteSamples();

    QTableWidget* StandardList() const { return standardList_; }
    QTableWidget* SampleList() const { return sampleList_; }
    QPushButton* Button(int id) const;
    QProgressBar* Progress() const { return progress_; }

protected:
    void done(int result) override;

private:
    void Build();
    // Reads one list of the instrument into its table and cache; silent on failure.
    void ReadList(int kind);
    void MarkCurrentStandard();
    // The cached records of the selected rows, in list order.
    std::vector<InstrumentRecord> SelectedRecords(QTableWidget* list, const std::vector<InstrumentRecord>& cache) const;
    bool StoreBatch(int kind, const std::vector<InstrumentRecord>& records, const QString& prefix, int standardNumber);

    QTableWidget* standardList_ = nullptr;
    QTableWidget* sampleList_ = nullptr;
    QLineEdit* standardTotalEdit_ = nullptr;
    QLineEdit* sampleTotalEdit_ = nullptr;
    QLineEdit* standardPrefixEdit_ = nullptr;
    QLineEdit* samplePrefixEdit_ = nullptr;
    QLineEdit* currentStandardEdit_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    TransferRunner runner_{nullptr, nullptr};
};
