#pragma once
// The whiteness, yellowness and fastness index windows: one sample (fastness:
// a sample against a standard), the index value of the chosen index name, the
// colours, measuring, searching and the index report. The main window keeps
// one window per command; each opening sets it up anew for the index kind the
// command set.
#include <QDialog>
#include <string>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/RecordArrows.h"
#include "app/analysis/ReportButtons.h"
#include "records/FileNode.h"

class CFindDlg;
class CMainFrame;
class ColourSwatch;
class QComboBox;
class QLineEdit;
class QPushButton;

class CIndexDlg : public QDialog {
    Q_OBJECT
public:
    int exec() override;

    int Kind() const { return kind_; }
    const std::string& SampleName() const { return sampleName_; }
    const std::string& StandardName() const { return standardName_; }

    QComboBox* SampleList() const { return samples_; }
    // Null in the whiteness and yellowness windows.
    QComboBox* StandardList() const { return standards_; }
    QComboBox* IndexList() const { return indexNames_; }
    QLineEdit* ValueField() const { return value_; }
    const RecordArrows& SampleArrows() const { return sampleArrows_; }
    const RecordArrows& StandardArrows() const { return standardArrows_; }
    QPushButton* Button(const char* id) const;
    CFindDlg* Find() const { return find_; }
    ColourSwatch* SampleSwatch() const { return sampleSwatch_; }
    ColourSwatch* StandardSwatch() const { return standardSwatch_; }
    // The request the report buttons hand over.
    reports::ReportRequest Request() const;

    void OnMeasure();
    void OnSearch(int selector);
    void OnReport(ReportAction action);
    // Recomputes the index value and the colours.
    void Refresh();

protected:
    CIndexDlg(CMainFrame& frame, bool fastness);

private:
    void Build();
    QWidget* BuildSamplePart();
    QWidget* BuildStandardPart();
    void InitDialog();
    void TakeSelection(int selector);
    QComboBox* ListOf(int selector) const;

    CMainFrame& frame_;
    const bool fastness_;
    int kind_ = 0;
    CFindDlg* find_ = nullptr;
    std::string sampleName_, standardName_;

    QLineEdit* file_ = nullptr;
    QComboBox* samples_ = nullptr;
    QComboBox* standards_ = nullptr;
    RecordArrows sampleArrows_, standardArrows_;
    QComboBox* indexNames_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLineEdit* conditions_[3] = {};
    ColourSwatch* sampleSwatch_ = nullptr;
    ColourSwatch* standardSwatch_ = nullptr;
};

// Whiteness (index kind 2) or yellowness (1) of one sample.
class CYellownessIndexDlg : public CIndexDlg {
    Q_OBJECT
public:
    explicit CYellownessIndexDlg(CMainFrame& frame) : CIndexDlg(frame, false) {}
};

// Fastness (index kind 0) of a sample against a standard.
class CFastnessIndexDlg : public CIndexDlg {
    Q_OBJECT
public:
    explicit CFastnessIndexDlg(CMainFrame& frame) : CIndexDlg(frame, true) {}
};

// The three menu commands: the main window's window for the index kind it set.
void RunIndexDialog(CMainFrame& frame);
