#pragma once
// Standard (kind 0) and sample (kind 1) measurement: readings from the
// instrument, shown as a swatch and a value table, stored by hand, automatically
// or as the mean of several readings into the standard or sample file.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/measure/Reading.h"
#include "records/FileNode.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ColourSwatch;
class ValueTable;
class TIP_SHOW;

class CMeasurementDlg : public QDialog {
    Q_OBJECT
public:
    // Told every record this dialog has stored.
    using StoredHandler = std::function<void(const T_FILE_NODE&)>;

    CMeasurementDlg(TIP_SHOW* tip, StoredHandler stored, QWidget* parent = nullptr);

    // Set by the opener before each run.
    QString title;
    uint8_t kind = 0;  // 0 standard, 1 sample
    QString nameText;

    QString dateText, fileText, recordsText;
    int modeIndex = 0;  // 0 "SCE", 1 "SCI"
    int colorSystem = 0;
    bool averaging = false;
    std::vector<MeasureResult> averageReadings;

    int exec() override;
    // Moves members to controls (save false) or controls to members (save true).
    void UpdateData(bool save);

    void OnMeasure();
    void OnStore();
    void OnAverage();
    void OnAutoStoreClicked();

    QPushButton* MeasureButton() const { return measure_; }
    QPushButton* StoreButton() const { return store_; }
    QPushButton* AverageButton() const { return average_; }
    QCheckBox* AutoStoreBox() const { return autoStore_; }
    QLineEdit* PrefixEdit() const { return prefix_; }
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* RecordsEdit() const { return records_; }
    QComboBox* ModeCombo() const { return mode_; }
    ColourSwatch* Swatch() const { return swatch_; }
    ValueTable* Table() const { return table_; }
    QLabel* StatusLabel() const { return status_; }

protected:
    void done(int result) override;

private:
    void Build();
    void InitDialog();
    void ResetControls();
    // The reading of the settings into swatch and table.
    void Refresh();
    void TakeReading(const MeasureResult& reading);
    void WriteReading(const measure::ReadingTexts& texts);
    measure::ReadingTexts CurrentReading() const;
    int KindCount() const;

    TIP_SHOW* tip_;
    StoredHandler stored_;
    bool unsupportedShown_ = false;

    QLineEdit* file_ = nullptr;
    QLineEdit* records_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* mode_ = nullptr;
    ColourSwatch* swatch_ = nullptr;
    ValueTable* table_ = nullptr;
    QCheckBox* autoStore_ = nullptr;
    QPushButton* measure_ = nullptr;
    QPushButton* store_ = nullptr;
    QPushButton* average_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* status_ = nullptr;
};
