#pragma once
// "Retrieve Database": a sample against the records of the database file, the
// three differences and the colour difference, the difference diagram, both
// colours and the database record's creation date; the database names can be
// ordered by closeness to the sample. Kept by the main window and set up anew
// at every opening.
#include <QDialog>
#include <string>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/ChartScale.h"
#include "app/analysis/RecordArrows.h"
#include "app/analysis/ReportButtons.h"
#include "records/FileNode.h"

class CFindDlg;
class CMainFrame;
class ColourSwatch;
class DrawnArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

class CDatabaseRetrievalDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDatabaseRetrievalDlg(CMainFrame& frame);

    int exec() override;

    // The names the window works with, as the records store them.
    const std::string& SampleName() const { return sampleName_; }
    const std::string& DatabaseName() const { return databaseName_; }
    bool InClosenessOrder() const { return closeness_; }

    QComboBox* SampleList() const { return samples_; }
    QComboBox* DatabaseList() const { return database_; }
    const RecordArrows& SampleArrows() const { return sampleArrows_; }
    const RecordArrows& DatabaseArrows() const { return databaseArrows_; }
    QLineEdit* CreationDate() const { return created_; }
    // dL, da, db (or the system's own) and the colour difference.
    QLineEdit* ValueField(int i) const { return values_[i]; }
    QLabel* ValueLabel(int i) const { return labels_[i]; }
    QPushButton* Button(const char* id) const;
    CFindDlg* Find() const { return find_; }
    DrawnArea* Diagram() const { return diagram_; }
    ColourSwatch* DatabaseSwatch() const { return databaseSwatch_; }
    ColourSwatch* SampleSwatch() const { return sampleSwatch_; }

    // The request the report buttons hand over.
    reports::ReportRequest Request() const;

    void OnMeasure();
    void OnSearch(int selector);
    void OnRetrieve();
    void OnReport(ReportAction action);
    void Refresh();

private:
    void Build();
    QWidget* BuildSampleGroup();
    QWidget* BuildDatabaseGroup();
    QWidget* BuildValues();
    void InitDialog();
    void TakeSelection(int selector);
    QComboBox* ListOf(int selector) const;
    void DrawDiagram(QPainter& painter, const QRect& area, const analysis::MessageSink& sink) const;

    CMainFrame& frame_;
    CFindDlg* find_ = nullptr;
    std::string sampleName_, databaseName_;
    int colourSystem_ = 0;
    bool closeness_ = false;
    T_FILE_NODE sample_{}, stored_{};

    QLineEdit* sampleFile_ = nullptr;
    QComboBox* samples_ = nullptr;
    QComboBox* database_ = nullptr;
    RecordArrows sampleArrows_, databaseArrows_;
    analysis::ConditionLists conditions_;
    QLabel* labels_[4] = {};
    QLineEdit* values_[4] = {};
    QLineEdit* created_ = nullptr;
    DrawnArea* diagram_ = nullptr;
    ColourSwatch* databaseSwatch_ = nullptr;
    ColourSwatch* sampleSwatch_ = nullptr;
};

// The menu and toolbar command: the main window's one dialog.
void RunDatabaseRetrieval(CMainFrame& frame);
