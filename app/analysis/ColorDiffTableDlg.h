#pragma once
// The paged table of the cumulative analysis: the standard's line, then 20
// samples a page with their differences and dE, and the summary under it.
#include <QDialog>
#include <QStringList>
#include <vector>

#include "app/analysis/CumulativeStatistics.h"
#include "app/analysis/CumulativeTable.h"
#include "app/analysis/PaintMessages.h"
#include "records/FileNode.h"

class QLabel;
class QPushButton;
class CumulativeSummaryView;

// What one page shows.
struct ColorDiffPage {
    int system = 0;
    QString standardLine;
    QStringList heads;  // the differences, then the formula name
    std::vector<analysis::TableRowTexts> rows;
};

// Draws a page: each row is three tables side by side (ordinal, name, values).
class ColorDiffPageView : public QWidget {
public:
    explicit ColorDiffPageView(QWidget* parent = nullptr);

    void SetPage(ColorDiffPage page);
    const ColorDiffPage& Page() const { return page_; }
    // Forget the drawing errors shown, so a new opening shows them again.
    void ResetMessages() { messages_.Reset(); }

    static constexpr int kEdge = 60;
    static constexpr int kOrdinalWidth = 50;
    static constexpr int kNameWidth = 200;
    static constexpr int kRowHeight = 26;
    static constexpr int kTableTop = 50;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawRow(QPainter& painter, int top, const QString& ordinal, const QString& name, const QStringList& values,
                 const QColor& background);

    ColorDiffPage page_;
    PaintMessages messages_;
};

class CColorDiffTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit CColorDiffTableDlg(QWidget* parent = nullptr);

    // Set by the opener before each run: the ticked standard and samples.
    T_FILE_NODE standard{};
    std::vector<T_FILE_NODE> samples;

    int exec() override;
    // Takes the standard and samples given: figures, summary and the first
    // page (exec does this before showing the window).
    void Load();
    void OnNextPage();
    void OnPrevPage();
    void OnExit();

    const analysis::TablePaging& Paging() const { return paging_; }
    const std::vector<analysis::SampleFigures>& Figures() const { return figures_; }
    const analysis::CumulativeSummary& Summary() const { return summary_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* PrevButton() const { return prev_; }
    QPushButton* ExitButton() const { return exit_; }
    QLabel* PageLabel() const { return pageText_; }
    QLabel* CountLabel() const { return countText_; }
    ColorDiffPageView* PageView() const { return view_; }
    CumulativeSummaryView* SummaryView() const { return summaryView_; }

protected:
    void done(int result) override;

private:
    void Build();
    void ShowPage();

    int system_ = 0;
    analysis::TablePaging paging_;
    std::vector<std::string> names_;
    std::vector<analysis::SampleFigures> figures_;
    analysis::CumulativeSummary summary_;
    QString standardLine_;
    QStringList heads_;
    QPushButton* next_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* exit_ = nullptr;
    QLabel* pageText_ = nullptr;
    QLabel* countText_ = nullptr;
    ColorDiffPageView* view_ = nullptr;
    CumulativeSummaryView* summaryView_ = nullptr;
};

// The rules the cumulative analysis computes its figures with, from the
// settings: colour system, formula, light and the tolerance (screen rule).
analysis::FigureRules CumulativeRules();
