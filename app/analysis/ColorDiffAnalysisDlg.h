#pragma once
// "Color Diff Measurement and Analysis": one standard against one sample, their
// values and differences in the chosen colour system, the colour difference
// with the chosen formula and its verdict against the tolerance, the shade
// words, the difference diagram and two swatches. Kept by the main window and
// set up anew at every opening.
#include <QDialog>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/ChartScale.h"
#include "app/analysis/DifferenceFigures.h"
#include "app/analysis/RecordArrows.h"
#include "app/analysis/ReportButtons.h"

class CFindDlg;
class CMainFrame;
class ColourSwatch;
class DrawnArea;
class QComboBox;
class QLineEdit;
class QPainter;
class QPushButton;

class CColorDiffAnalysisDlg : public QDialog {
    Q_OBJECT
public:
    explicit CColorDiffAnalysisDlg(CMainFrame& frame);

    // Set by the menu command: the opening then fetches the colour system,
    // formula and tolerance from the instrument.
    bool openedFromMenu = false;

    int exec() override;

    // The names the window works with, as the records store them.
    const std::string& StandardName() const { return standardName_; }
    const std::string& SampleName() const { return sampleName_; }
    int ColourSystem() const { return colourSystem_; }
    bool InClosenessOrder() const { return closeness_; }
    // What the last refresh computed (zeros for a missing record), and the
    // texts of the result table row by row (none for an unknown system).
    const analysis::SampleFigures& Figures() const { return figures_; }
    using TableRow = std::array<QString, 4>;
    const std::vector<TableRow>& TableTexts() const { return tableTexts_; }

    const analysis::ConditionLists& Conditions() const { return conditions_; }
    QComboBox* StandardList() const { return standards_; }
    QComboBox* SampleList() const { return samples_; }
    const RecordArrows& StandardArrows() const { return standardArrows_; }
    const RecordArrows& SampleArrows() const { return sampleArrows_; }
    QLineEdit* VerdictField() const { return verdict_; }
    // Lightness, hue and chroma words.
    QLineEdit* ShadeField(int i) const { return shade_[i]; }
    QPushButton* Button(const char* id) const;
    CFindDlg* Find() const { return find_; }
    DrawnArea* Table() const { return table_; }
    DrawnArea* Diagram() const { return diagram_; }
    ColourSwatch* StandardSwatch() const { return standardSwatch_; }
    ColourSwatch* SampleSwatch() const { return sampleSwatch_; }

    // The request the report buttons hand over.
    reports::ReportRequest Request() const;

    void OnMeasure(int kind);
    void OnSearch(int selector);
    void OnRetrieve();
    void OnReport(ReportAction action);
    // Recomputes everything shown from the records and the settings.
    void Refresh();

private:
    void Build();
    QWidget* BuildRecordGroup(const char* title, int selector);
    QWidget* BuildResultPart();
    void InitDialog();
    void FetchInstrumentSettings();
    void TakeSelection(int selector);
    void FillTableTexts(int illuminant, int formula);
    void DrawTable(QPainter& painter, const QRect& area, const analysis::MessageSink& sink) const;
    void DrawDiagram(QPainter& painter, const QRect& area, const analysis::MessageSink& sink) const;

    CMainFrame& frame_;
    CFindDlg* find_ = nullptr;
    std::string standardName_, sampleName_;
    int colourSystem_ = 0;
    int justMeasured_ = -1;  // 0 a standard, 1 a sample was measured from here
    bool closeness_ = false;
    analysis::SampleFigures figures_;
    T_FILE_NODE standard_{}, sample_{};
    std::vector<TableRow> tableTexts_;

    QLineEdit* sampleFile_ = nullptr;
    QLineEdit* standardFile_ = nullptr;
    QComboBox* samples_ = nullptr;
    QComboBox* standards_ = nullptr;
    RecordArrows sampleArrows_, standardArrows_;
    analysis::ConditionLists conditions_;
    QLineEdit* verdict_ = nullptr;
    QLineEdit* shade_[3] = {};
    DrawnArea* table_ = nullptr;
    DrawnArea* diagram_ = nullptr;
    ColourSwatch* standardSwatch_ = nullptr;
    ColourSwatch* sampleSwatch_ = nullptr;
};

// The menu command: the main window's one dialog, opened as from the menu.
void RunColorDiffAnalysis(CMainFrame& frame);
