/*
 * Builds and fills the paged difference table of the cumulative analysis. The opener sets standard
 * and samples, then exec calls Load, which computes the rules from the settings, every sample's
 * figures, the summary, the name list and the headings, and shows the first page. ShowPage hands
 * ColorDiffPageView the rows of the current page, and the Prev and Next buttons move the paging
 * and show again. Closing through done empties the samples and all derived data, so the opener
 * must set the samples again before each run.
 */
#include "app/analysis/ColorDiffTableDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/analysis/CellTable.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/CumulativeSummaryView.h"
#include "app/analysis/CumulativeTexts.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "colour/ColourDifference.h"
#include "colour/Evaluation.h"

namespace {

constexpr const char* kResourceCaption = "Display Color Diff";
const QColor kSilver(192, 192, 192);
const QColor kRowBackground(236, 233, 216);

QStringList ToQStrings(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& t : texts) list << QString::fromStdString(t);
    return list;
}

}  // namespace

analysis::FigureRules CumulativeRules()
{
    // std::atoi yields 0 for a setting that is not a number, so such a setting selects system 0.
    const int system = std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str());
    const double tolerance = colour::ParseTolerance(ReadSetting(SettingKey::m_toleranceDeltaE));
    return analysis::RulesFrom(system, SettingsColourSettings(), tolerance, analysis::VerdictRule::Screen);
}

ColorDiffPageView::ColorDiffPageView(QWidget* parent) : QWidget(parent), messages_(this)
{
    setObjectName(QStringLiteral("page"));
    // The height fits the standard's line, the heading row and one page of rows; with 20 rows a
    // page that is 50 + 21 × 26 + 10 = 606 px.
    setMinimumSize(860, kTableTop + (analysis::kTableRowsPerPage + 1) * kRowHeight + 10);
}

void ColorDiffPageView::SetPage(ColorDiffPage page)
{
    page_ = std::move(page);
    update();
}

void ColorDiffPageView::DrawRow(QPainter& painter, int top, const QString& ordinal, const QString& name,
                                const QStringList& values, const QColor& background)
{
    // Columns run ordinal from 60 to 110 px, name from 110 to 310 px, and values from 310 px to 60
    // px short of the right edge.
    const int bottom = top + kRowHeight;
    const int nameLeft = kEdge + kOrdinalWidth;
    const int valuesLeft = nameLeft + kNameWidth;
    // Each piece is a one-row CellTable with one column per text; when Init fails, that piece is
    // left undrawn and the other pieces still draw. Rows and columns are 1-based in WriteText.
    auto piece = [&](int left, int right, const QStringList& texts) {
        CellTable table(messages_.Sink());
        if (!table.Init(1, static_cast<int>(texts.size()), QRect(QPoint(left, top), QPoint(right, bottom)))) return;
        table.SetPainter(&painter);
        table.SetWindow(this);
        table.SetColours(background, Qt::black);
        table.DrawGrid();
        for (int c = 0; c < texts.size(); ++c) table.WriteText(1, c + 1, texts[c], Qt::black);
    };
    piece(kEdge, nameLeft, {ordinal});
    piece(nameLeft, valuesLeft, {name});
    piece(valuesLeft, width() - kEdge, values);
}

void ColorDiffPageView::paintEvent(QPaintEvent*)
{
    // A system outside the known range posts a message to the page's sink and draws nothing, not
    // even the standard's line.
    if (page_.system < 0 || page_.system >= analysis::kColourSystemCount) {
        messages_.Post("error bsx flag in show se ca.");
        return;
    }
    QPainter painter(this);
    painter.setFont(analysis::ChartFont(14));
    const QRect line(kEdge, 10, width() - 2 * kEdge, kRowHeight);
    painter.fillRect(line, kSilver);
    painter.setPen(Qt::black);
    painter.drawText(line.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     TrQ("Standard Name: ") + page_.standardLine);

    // System 3 takes a different text key for the ordinal heading.
    const QString ordinalHead = page_.system == 3 ? TrQ("No.") : TrQ("No. ");
    int top = kTableTop;
    DrawRow(painter, top, ordinalHead, TrQ("Sample Name"), page_.heads, kSilver);
    // The heading row sits at kTableTop, and each sample row sits one kRowHeight below the row
    // before.
    for (const analysis::TableRowTexts& row : page_.rows) {
        top += kRowHeight;
        DrawRow(painter, top, QString::fromStdString(row.ordinal), QString::fromStdString(row.name),
                ToQStrings(row.values), kRowBackground);
    }
}

CColorDiffTableDlg::CColorDiffTableDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CColorDiffTableDlg"));
    Build();
}

void CColorDiffTableDlg::Build()
{
    // The page view takes the stretch, so the summary and the button row keep their natural height
    // at the bottom.
    auto* layout = new QVBoxLayout(this);
    view_ = new ColorDiffPageView(this);
    layout->addWidget(view_, 1);
    summaryView_ = new CumulativeSummaryView(this);
    auto* summaryRow = new QHBoxLayout;
    // The summary and the bottom row are inset by kEdge - 10 px, so they line up close to the
    // table's left edge.
    summaryRow->addSpacing(ColorDiffPageView::kEdge - 10);
    summaryRow->addWidget(summaryView_, 1);
    layout->addLayout(summaryRow);

    auto* bottom = new QHBoxLayout;
    countText_ = new QLabel(this);
    countText_->setObjectName(QStringLiteral("1195"));
    pageText_ = new QLabel(this);
    pageText_->setObjectName(QStringLiteral("1194"));
    prev_ = new QPushButton(QStringLiteral("Prev Page"), this);
    prev_->setObjectName(QStringLiteral("1146"));
    next_ = new QPushButton(QStringLiteral("Next Page"), this);
    next_->setObjectName(QStringLiteral("1144"));
    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("1138"));
    bottom->addSpacing(ColorDiffPageView::kEdge - 10);
    bottom->addWidget(countText_);
    bottom->addSpacing(20);
    bottom->addWidget(pageText_);
    bottom->addStretch(1);
    for (QPushButton* b : {prev_, next_, exit_}) {
        // With autoDefault off, pressing Enter does not page the table or close it.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    bottom->addSpacing(ColorDiffPageView::kEdge - 10);
    layout->addLayout(bottom);

    connect(next_, &QPushButton::clicked, this, &CColorDiffTableDlg::OnNextPage);
    connect(prev_, &QPushButton::clicked, this, &CColorDiffTableDlg::OnPrevPage);
    connect(exit_, &QPushButton::clicked, this, &CColorDiffTableDlg::OnExit);
}

int CColorDiffTableDlg::exec()
{
    // Load runs before the modal loop, so the first paint already shows the samples set for this
    // run.
    Load();
    return QDialog::exec();
}

void CColorDiffTableDlg::Load()
{
    // The plain caption is restored and translated first; for a known system it is then replaced
    // by a title with the system, light and aperture.
    setWindowTitle(QString::fromLatin1(kResourceCaption));
    RestoreWindowTexts(this);
    TranslateWindow(this);
    // The view's shown errors are forgotten, so a problem drawing in this run is reported again.
    view_->ResetMessages();
    const analysis::FigureRules rules = CumulativeRules();
    system_ = rules.system;
    if (system_ >= 0 && system_ < analysis::kColourSystemCount) {
        setWindowTitle(QString::fromStdString(
            i18n::trf("%s display color diff. %s, \u03A6%s", analysis::ColourSystemTitle(system_).toStdString().c_str(),
                      analysis::LightText().toStdString().c_str(), analysis::ApertureSize().toStdString().c_str())));
    }
    // figures_, names_ and samples share one order, and PageRows pairs them by position.
    figures_ = analysis::FiguresOfAll(rules, standard, samples);
    summary_ = analysis::Summarise(figures_);
    names_.clear();
    names_.reserve(samples.size());
    for (const T_FILE_NODE& s : samples) names_.push_back(analysis::RecordNameText(s).toStdString());
    standardLine_ = analysis::StandardLine(system_, standard, rules.illuminant);
    heads_ = analysis::DifferenceHeadTexts(system_);
    // The formula's name is appended as the last heading, after the system's difference headings.
    heads_ << TrQ(colour::FormulaName(rules.formula));
    // Resetting the paging to the sample count sets the record count shown below and starts again
    // at the first page.
    paging_.Reset(static_cast<int>(samples.size()));
    countText_->setText(QString::fromStdString(i18n::trf("There are %d records", paging_.Count())));
    summaryView_->Show(summary_, system_);
    ShowPage();
}

void CColorDiffTableDlg::ShowPage()
{
    pageText_->setText(QString::fromStdString(i18n::trf("Page %d/%d", paging_.Page(), paging_.Pages())));
    // The buttons follow the paging, so Prev is disabled on the first page and Next on the last.
    prev_->setEnabled(paging_.CanGoPrev());
    next_->setEnabled(paging_.CanGoNext());
    view_->SetPage({system_, standardLine_, heads_, analysis::PageRows(paging_, names_, figures_)});
}

void CColorDiffTableDlg::OnNextPage()
{
    // When Next or Prev reports no move, the page is not rebuilt.
    if (paging_.Next()) ShowPage();
}

void CColorDiffTableDlg::OnPrevPage()
{
    if (paging_.Prev()) ShowPage();
}

void CColorDiffTableDlg::OnExit() { reject(); }

void CColorDiffTableDlg::done(int result)
{
    // Closing in any way empties the array and returns to the first page.
    samples.clear();
    figures_.clear();
    names_.clear();
    paging_.Reset(0);
    QDialog::done(result);
}
