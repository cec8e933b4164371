/*
 * Compares one ticked standard with any number of ticked samples. At every opening, InitDialog
 * refills both record lists as unticked checkable items. Each tick change ends in RefreshSummary,
 * which computes each ticked sample's figures against the standard, caches them by sample row and
 * shows their summary. The cache is emptied whenever the standard's item changes, since every
 * entry depends on that standard. The simulation and table dialogs get copies of the ticks, while
 * the distribution and tendency windows and the report outputs read selection_, which
 * CollectSelection fills first.
 */
#include "app/analysis/ColorDiffCumulativeAnalysisDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/analysis/ColorDiffDistributionDlg.h"
#include "app/analysis/ColorDiffTableDlg.h"
#include "app/analysis/ColorDiffTendencyDlg.h"
#include "app/analysis/ColorSimulationDlg.h"
#include "app/analysis/CumulativeSelection.h"
#include "app/analysis/CumulativeSummaryView.h"
#include "app/analysis/CumulativeTexts.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/measure/WindowTexts.h"
#include "app/reports/ReportOutput.h"
#include "app/shell/AppRecords.h"
#include "app/shell/MainFrame.h"
#include "app/shell/RecordListControl.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"

namespace {

// The resource's caption names the dialog's translation scope.
constexpr const char* kResourceCaption = "Color Diff Cumulative Analysis";

// Each id is also its button's object name, which Button(int) matches.
enum ButtonId { kSimulation = 1, kExit = 2, kDistribution = 3, kDisplay = 4, kPrint = 5, kWord = 6, kPdf = 7 };

// Created disabled: these lists only show the stored conditions.
QComboBox* ConditionList(QWidget* parent, const char* id)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(id));
    combo->setEnabled(false);
    return combo;
}

// Fills the list with the names (after the window's texts are translated: names
// are no texts to translate) and shows the setting's text, added when the list
// does not hold it.
void ShowSetting(QComboBox* combo, const QStringList& names, SettingKey key)
{
    // MatchFixedString ignores case, so a stored "sci" selects "SCI". A text not found among the
    // names is appended and selected, so the stored value is always shown.
    combo->clear();
    combo->addItems(names);
    const QString text = QString::fromStdString(ReadSetting(key));
    int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

template <typename NameOf>
QStringList Names(int count, NameOf nameOf)
{
    QStringList names;
    // Each name is taken as UTF-8 with its explicit size.
    for (int i = 0; i < count; ++i) names << QString::fromUtf8(nameOf(i).data(), int(nameOf(i).size()));
    return names;
}

void SetAllTicks(QListWidget* list, Qt::CheckState state, QListWidgetItem* except = nullptr)
{
    // Signals are blocked so no itemChanged fires per item, and callers refresh once afterwards.
    // The except item keeps its state, as OnStandardTicked needs for the standard just ticked.
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i) != except) list->item(i)->setCheckState(state);
}

void MakeCheckable(QListWidget* list)
{
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Leaves no row current or selected, so the first click on any standard emits a selection
    // change.
    list->setCurrentRow(-1);
    list->clearSelection();
}

}  // namespace

CColorDiffCumulativeAnalysisDlg::CColorDiffCumulativeAnalysisDlg(CMainFrame& frame)
    : QDialog(&frame),
      frame_(frame),
      outputs_{PrintReport, SaveReportAsPdf, WriteWordReport},
      selection_(new CumulativeSelection(this)),
      simulation_(new CColorSimulationDlg(this)),
      table_(new CColorDiffTableDlg(this))
{
    setObjectName(QStringLiteral("CColorDiffCumulativeAnalysisDlg"));
    Build();
}

void CColorDiffCumulativeAnalysisDlg::Open(CMainFrame& frame)
{
    // Only a direct child of the frame is reused, so the dialog and its child dialogs persist
    // between openings.
    auto* dialog = frame.findChild<CColorDiffCumulativeAnalysisDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new CColorDiffCumulativeAnalysisDlg(frame);
    dialog->exec();
}

void CColorDiffCumulativeAnalysisDlg::Build()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildLists(), 1);
    left->addWidget(BuildConditions());
    summaryView_ = new CumulativeSummaryView(this);
    // Two lines of text plus 4 pixels of margin.
    summaryView_->setMinimumHeight(2 * summaryView_->fontMetrics().lineSpacing() + 4);
    left->addWidget(summaryView_);
    layout->addLayout(left, 1);

    auto* column = new QVBoxLayout;
    const std::pair<int, const char*> buttons[] = {
        {kSimulation, "Color Simulation"}, {kDistribution, "Color Diff Distribution"},
        {kDisplay, "Display Color Diff"},  {kPrint, "Print Color Diff"},
        {kPdf, "Save as PDF..."},          {kWord, "Print to Word"},
        {kExit, "Exit"}};
    for (const auto& [id, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        // With autoDefault off, Enter does not press one of these buttons.
        b->setAutoDefault(false);
        column->addWidget(b);
        buttons_.push_back(b);
    }
    column->addStretch(1);
    layout->addLayout(column);

    connect(Button(kSimulation), &QPushButton::clicked, this, &CColorDiffCumulativeAnalysisDlg::OnColorSimulation);
    connect(Button(kDistribution), &QPushButton::clicked, this, &CColorDiffCumulativeAnalysisDlg::OnDistribution);
    connect(Button(kDisplay), &QPushButton::clicked, this, &CColorDiffCumulativeAnalysisDlg::OnDisplayColorDiff);
    connect(Button(kPrint), &QPushButton::clicked, this, &CColorDiffCumulativeAnalysisDlg::OnPrint);
    connect(Button(kPdf), &QPushButton::clicked, this, &CColorDiffCumulativeAnalysisDlg::OnSavePdf);
    connect(Button(kWord), &QPushButton::clicked, this, &CColorDiffCumulativeAnalysisDlg::OnWord);
    // Exit rejects, which ends exec.
    connect(Button(kExit), &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 560);
}

QWidget* CColorDiffCumulativeAnalysisDlg::BuildLists()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    standards_ = new QListWidget(box);
    standards_->setObjectName(QStringLiteral("1105"));
    samples_ = new QListWidget(box);
    samples_->setObjectName(QStringLiteral("1107"));
    // Only the sample list allows extended selection. The standard list keeps the default single
    // selection.
    samples_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    count_ = new QLineEdit(box);
    count_->setObjectName(QStringLiteral("1106"));
    count_->setReadOnly(true);
    selectAll_ = new QCheckBox(QStringLiteral("Select All"), box);
    selectAll_->setObjectName(QStringLiteral("1213"));
    grid->addWidget(new QLabel(QStringLiteral("Please select a standard:"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Select Samples:"), box), 0, 1, 1, 2);
    grid->addWidget(standards_, 1, 0, 2, 1);
    grid->addWidget(samples_, 1, 1, 1, 2);
    grid->addWidget(selectAll_, 2, 1);
    grid->addWidget(count_, 2, 2);

    connect(standards_, &QListWidget::itemSelectionChanged, this,
            &CColorDiffCumulativeAnalysisDlg::OnStandardSelected);
    connect(standards_, &QListWidget::itemChanged, this, &CColorDiffCumulativeAnalysisDlg::OnStandardTicked);
    connect(samples_, &QListWidget::itemChanged, this, &CColorDiffCumulativeAnalysisDlg::OnSamplesChanged);
    // A change in the sample selection only updates the count and summary; the ticks decide what
    // is counted.
    connect(samples_, &QListWidget::itemSelectionChanged, this, &CColorDiffCumulativeAnalysisDlg::ShowCount);
    connect(selectAll_, &QCheckBox::clicked, this, &CColorDiffCumulativeAnalysisDlg::OnSelectAll);
    return box;
}

QWidget* CColorDiffCumulativeAnalysisDlg::BuildConditions()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    light_ = ConditionList(box, "1084");
    aperture_ = ConditionList(box, "1085");
    mode_ = ConditionList(box, "1086");
    const std::pair<const char*, QComboBox*> fields[] = {
        {"Light:", light_}, {"Measuring Aperture:", aperture_}, {"SCI/SCE:", mode_}};
    for (const auto& [label, combo] : fields) {
        row->addWidget(new QLabel(QString::fromUtf8(label), box));
        row->addWidget(combo, 1);
    }
    return box;
}

QPushButton* CColorDiffCumulativeAnalysisDlg::Button(int id) const
{
    // Linear search by object name. Returns nullptr when no button has the id.
    for (QPushButton* b : buttons_)
        if (b->objectName() == QString::number(id)) return b;
    return nullptr;
}

int CColorDiffCumulativeAnalysisDlg::exec()
{
    InitDialog();
    return QDialog::exec();
}

void CColorDiffCumulativeAnalysisDlg::InitDialog()
{
    // A kept dialog: texts, lists and ticks start afresh on every opening.
    setWindowTitle(QString::fromLatin1(kResourceCaption));
    RestoreWindowTexts(this);
    TranslateWindow(this);
    FillConditions();
    {
        // Signals are blocked while refilling, so the tick and selection handlers do not run on
        // half-filled lists against a cache of the old size.
        const QSignalBlocker blockStandards(standards_), blockSamples(samples_);
        FillRecordList(samples_, records::kSampleList);
        FillRecordList(standards_, records::kStandardList);
    }
    MakeCheckable(samples_);
    MakeCheckable(standards_);
    // setChecked does not emit clicked, so OnSelectAll does not run. MakeCheckable has already
    // cleared the ticks.
    selectAll_->setChecked(false);
    // One empty slot per sample row; for example, 12 samples give 12 nullopt entries.
    figureCache_.assign(static_cast<std::size_t>(samples_->count()), std::nullopt);
    // Shows a count of 0 and, with no standard ticked, the prompt in the summary.
    ShowCount();
}

void CColorDiffCumulativeAnalysisDlg::FillConditions()
{
    ShowSetting(light_, Names(colour::kIlluminantCount, colour::IlluminantName), SettingKey::main_source);
    ShowSetting(aperture_, Names(colour::kApertureCount, colour::ApertureName), SettingKey::biaozhunguancha);
    // The resource's sorted list: "SCE" comes first.
    ShowSetting(mode_, {QStringLiteral("SCE"), QStringLiteral("SCI")}, SettingKey::hg_mode);
}

void CColorDiffCumulativeAnalysisDlg::OnStandardSelected()
{
    const QList<QListWidgetItem*> selected = standards_->selectedItems();
    if (selected.isEmpty()) return;
    // Ticking emits itemChanged, which runs OnStandardTicked.
    selected.front()->setCheckState(Qt::Checked);  // OnStandardTicked unticks the others
}

void CColorDiffCumulativeAnalysisDlg::OnStandardTicked(QListWidgetItem* item)
{
    // One standard at a time, however the tick was made.
    if (item && item->checkState() == Qt::Checked) SetAllTicks(standards_, Qt::Unchecked, item);
    // Any change to a standard item, tick or untick, empties every slot but keeps the size.
    figureCache_.assign(figureCache_.size(), std::nullopt);
    RefreshSummary();
}

void CColorDiffCumulativeAnalysisDlg::OnSamplesChanged() { ShowCount(); }

void CColorDiffCumulativeAnalysisDlg::OnSelectAll(bool checked)
{
    // SetAllTicks blocks itemChanged, so the count and summary are updated once here.
    SetAllTicks(samples_, checked ? Qt::Checked : Qt::Unchecked);
    ShowCount();
}

void CColorDiffCumulativeAnalysisDlg::ShowCount()
{
    // "%4d" pads the count to four characters.
    count_->setText(QString::fromStdString(i18n::trf("%4d selected", TickedSampleCount())));
    RefreshSummary();
}

void CColorDiffCumulativeAnalysisDlg::RefreshSummary()
{
    const std::optional<T_FILE_NODE> standard = TickedStandard();
    std::vector<analysis::SampleFigures> figures;
    if (standard) {
        const analysis::FigureRules rules = CumulativeRules();
        figures.reserve(static_cast<std::size_t>(samples_->count()));
        // Bounded by both the list and the cache. A ticked sample whose record is not found is
        // skipped and stays uncached, so it is looked up again next time.
        for (int i = 0; i < samples_->count() && i < static_cast<int>(figureCache_.size()); ++i) {
            QListWidgetItem* item = samples_->item(i);
            if (item->checkState() != Qt::Checked) continue;
            auto& cached = figureCache_[static_cast<std::size_t>(i)];
            if (!cached) {
                const T_FILE_NODE* sample =
                    AppRecords().At(records::kSampleList, item->data(kRecordIndexRole).toULongLong());
                if (!sample) continue;
                // Only ticked rows are computed. Unticking a sample keeps its entry for a later
                // tick with the same standard.
                cached = analysis::FiguresOf(rules, *standard, *sample);
            }
            figures.push_back(*cached);
        }
        // Summarises the ticked samples in list order.
        summary_ = analysis::Summarise(figures);
        summaryView_->Show(summary_, rules.system);
    } else {
        // With no standard ticked, the summary is reset and a prompt replaces the figures.
        summary_ = {};
        summaryView_->setText(TrQ("Tick a standard to see the figures of the ticked samples."));
    }
}

std::vector<const T_FILE_NODE*> CColorDiffCumulativeAnalysisDlg::TickedRecords(QListWidget* list, int selector) const
{
    std::vector<const T_FILE_NODE*> ticked;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // Items map to records through kRecordIndexRole. Items whose record is not found are left
        // out.
        if (const T_FILE_NODE* r = AppRecords().At(selector, item->data(kRecordIndexRole).toULongLong()))
            ticked.push_back(r);
    }
    return ticked;
}

std::optional<T_FILE_NODE> CColorDiffCumulativeAnalysisDlg::TickedStandard() const
{
    const auto ticked = TickedRecords(standards_, records::kStandardList);
    if (ticked.empty()) return std::nullopt;
    // The first ticked standard in list order. OnStandardTicked keeps at most one ticked.
    return *ticked.front();
}

std::vector<T_FILE_NODE> CColorDiffCumulativeAnalysisDlg::TickedSamples() const
{
    std::vector<T_FILE_NODE> samples;
    for (const T_FILE_NODE* r : TickedRecords(samples_, records::kSampleList)) samples.push_back(*r);
    return samples;
}

int CColorDiffCumulativeAnalysisDlg::TickedSampleCount() const
{
    int n = 0;
    // Counts ticks without looking records up, so it can exceed TickedSamples().size() when a
    // record is not found.
    for (int i = 0; i < samples_->count(); ++i) n += samples_->item(i)->checkState() == Qt::Checked;
    return n;
}

void CColorDiffCumulativeAnalysisDlg::CollectSelection()
{
    selection_->samples = TickedSamples();
    // With no ticked standard this is a default node, whose name OnDistribution checks.
    selection_->standard = TickedStandard().value_or(T_FILE_NODE{});
}

reports::ReportRequest CColorDiffCumulativeAnalysisDlg::Request() const
{
    reports::ReportRequest request;
    request.kind = reports::ReportKind::Cumulative;
    // Reads selection_, so each caller runs CollectSelection first.
    request.standardName = analysis::RecordNameText(selection_->standard).toStdString();
    for (const T_FILE_NODE& s : selection_->samples)
        request.sampleNames.push_back(analysis::RecordNameText(s).toStdString());
    return request;
}

void CColorDiffCumulativeAnalysisDlg::OnColorSimulation()
{
    // The simulation gets the optional standard and the samples even when nothing is ticked.
    simulation_->standard = TickedStandard();
    simulation_->samples = TickedSamples();
    simulation_->exec();
}

void CColorDiffCumulativeAnalysisDlg::OnDisplayColorDiff()
{
    const std::optional<T_FILE_NODE> standard = TickedStandard();
    // Needs a ticked standard and at least one ticked sample.
    if (!standard || TickedSampleCount() == 0) return;
    table_->standard = *standard;
    table_->samples = TickedSamples();
    table_->exec();
}

void CColorDiffCumulativeAnalysisDlg::OnDistribution()
{
    CollectSelection();
    // Returns without a standard name or samples. Otherwise both windows are created anew, shown
    // without blocking, and share selection_.
    if (analysis::RecordNameText(selection_->standard).isEmpty() || selection_->samples.empty()) return;
    (new CColorDiffDistributionDlg(selection_, &frame_))->show();
    (new CColorDiffTendencyDlg(selection_, &frame_))->show();
}

void CColorDiffCumulativeAnalysisDlg::OnPrint()
{
    CollectSelection();
    // Printing also gets the frame's printer.
    outputs_.print(this, frame_.Printer(), Request());
}

void CColorDiffCumulativeAnalysisDlg::OnSavePdf()
{
    CollectSelection();
    outputs_.pdf(this, Request());
}

void CColorDiffCumulativeAnalysisDlg::OnWord()
{
    CollectSelection();
    outputs_.word(this, Request());
}
