#pragma once
// Cumulative analysis: one ticked standard against many ticked samples, with
// the colour simulation, the paged difference table, the distribution and
// tendency windows, the reports and the summary of the ticked samples.
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "app/analysis/CumulativeStatistics.h"
#include "app/reports/ReportRequest.h"
#include "records/FileNode.h"

class CMainFrame;
class QCheckBox;
class QPrinter;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class CColorDiffTableDlg;
class CColorSimulationDlg;
class CumulativeSelection;
class CumulativeSummaryView;

class CColorDiffCumulativeAnalysisDlg : public QDialog {
    Q_OBJECT
public:
    explicit CColorDiffCumulativeAnalysisDlg(CMainFrame& frame);

    // The main window's kept dialog, made at its first opening, run modally.
    static void Open(CMainFrame& frame);

    // Where the report buttons send their request (the report layer unless replaced).
    struct ReportOutputs {
        std::function<void(QWidget*, QPrinter&, const reports::ReportRequest&)> print;
        std::function<void(QWidget*, const reports::ReportRequest&)> pdf;
        std::function<void(QWidget*, const reports::ReportRequest&)> word;
    };
    void SetReportOutputs(ReportOutputs outputs) { outputs_ = std::move(outputs); }

    int exec() override;

    // The buttons.
    void OnColorSimulation();
    void OnDistribution();
    void OnDisplayColorDiff();
    void OnPrint();
    void OnSavePdf();
    void OnWord();
    void OnSelectAll(bool checked);

    // The ticked standard's record (absent when none is ticked) and the ticked
    // samples' records, in list order.
    std::optional<T_FILE_NODE> TickedStandard() const;
    std::vector<T_FILE_NODE> TickedSamples() const;
    int TickedSampleCount() const;
    // Empties the hand-over and fills it from the ticks.
    void CollectSelection();
    reports::ReportRequest Request() const;

    CumulativeSelection* Selection() const { return selection_; }
    const analysis::CumulativeSummary& Summary() const { return summary_; }
    QListWidget* StandardList() const { return standards_; }
    QListWidget* SampleList() const { return samples_; }
    QLineEdit* CountEdit() const { return count_; }
    QCheckBox* SelectAllBox() const { return selectAll_; }
    QPushButton* Button(int id) const;
    CColorSimulationDlg* Simulation() const { return simulation_; }
    CColorDiffTableDlg* Table() const { return table_; }
    CumulativeSummaryView* SummaryView() const { return summaryView_; }

private:
    void Build();
    QWidget* BuildLists();
    QWidget* BuildConditions();
    void InitDialog();
    void FillConditions();
    void OnStandardSelected();
    void OnStandardTicked(QListWidgetItem* item);
    void OnSamplesChanged();
    void ShowCount();
    void RefreshSummary();
    std::vector<const T_FILE_NODE*> TickedRecords(QListWidget* list, int selector) const;

    CMainFrame& frame_;
    ReportOutputs outputs_;
    CumulativeSelection* selection_;
    CColorSimulationDlg* simulation_;
    CColorDiffTableDlg* table_;
    QListWidget* standards_ = nullptr;
    QListWidget* samples_ = nullptr;
    QLineEdit* count_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QComboBox* light_ = nullptr;
    QComboBox* aperture_ = nullptr;
    QComboBox* mode_ = nullptr;
    CumulativeSummaryView* summaryView_ = nullptr;
    std::vector<QPushButton*> buttons_;
    // The figures of each sample entry against the ticked standard, made when
    // first ticked and kept until the standard changes.
    std::vector<std::optional<analysis::SampleFigures>> figureCache_;
    analysis::CumulativeSummary summary_;
};
