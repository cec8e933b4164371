#pragma once
// "Opacity Measurement": a reading over a white base and one over a black base,
// each picked from the standards or the samples (or measured), shown in the
// colour system of the settings with their swatches and the opacity. Made
// afresh for every opening; it keeps its own copies of the two readings.
#include <QDialog>
#include <optional>

#include "app/reports/ReportRequest.h"
#include "records/FileNode.h"

class CMainFrame;
class ColourSwatch;
class OpacityTable;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class OpacityMeasurementDlg : public QDialog {
    Q_OBJECT
public:
    // One base group: white (0) or black (1).
    struct Group {
        QLineEdit* path = nullptr;
        QComboBox* kind = nullptr;   // item data 0 standards, 1 samples
        QComboBox* names = nullptr;  // sorted alphabetically
        QPushButton* search = nullptr;
        QPushButton* measure = nullptr;
        ColourSwatch* swatch = nullptr;
        std::optional<T_FILE_NODE> record;  // nothing when no name is chosen
    };

    explicit OpacityMeasurementDlg(CMainFrame& frame);

    void OnListChange(int group);
    void OnNameChange(int group);
    void OnMeasure(int group);
    void OnSearch(int group);
    void OnPrint();
    void OnSavePdf();
    void OnWord();

    reports::ReportRequest Request() const;

    const Group& GroupAt(int group) const { return groups_[group]; }
    OpacityTable* Table() const { return table_; }
    QPushButton* Button(const char* id) const;

private:
    QGroupBox* BuildGroup(int group, const char* title, const char* const ids[5]);
    void InitDialog();
    // The selector of the group's list: 0 standards, 1 samples.
    int KindOf(int group) const;

    CMainFrame& frame_;
    Group groups_[2];
    OpacityTable* table_ = nullptr;
};

// The "Opacity Measurement" command: a fresh dialog, run modally.
void ShowOpacityMeasurement(CMainFrame& frame);
