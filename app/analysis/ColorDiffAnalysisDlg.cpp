/*
 * Shows one standard record against one sample record. The widgets are built once, and every
 * opening through exec runs InitDialog, which refills both record lists, selects a just-measured
 * record if there is one and may fetch the instrument's chromatic settings before calling Refresh.
 * Refresh is the one place that looks both records up by name and recomputes the figures, verdict,
 * shade words, table texts and swatches. The two drawn areas then paint from the stored records,
 * figures and texts through DrawTable and DrawDiagram. Selecting, searching, measuring and the
 * retrieve toggle each change the stored names or the list order, and each ends in Refresh.
 */
#include "app/analysis/ColorDiffAnalysisDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/IndexDialogParts.h"
#include "app/analysis/CellTable.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/DifferenceDiagram.h"
#include "app/analysis/DrawnArea.h"
#include "app/analysis/FindDlg.h"
#include "app/analysis/RecordCombo.h"
#include "app/analysis/RecordGroup.h"
#include "app/connection/ResultCodeText.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/measure/InstrumentCall.h"
#include "app/measure/MeasurementViews.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/AppRecords.h"
#include "app/shell/Commands.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MessageBox.h"
#include "app/shell/SettingViews.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "colour/Conversions.h"

using namespace analysis;

namespace {

// The resource's own caption names the dialog's translation scope.
constexpr const char* kResourceCaption = "Color Diff Measurement and Analysis";
constexpr const char* kMoveRecord = "Move Record";
constexpr const char* kRetrieve = "Retrieve Std.";
// Row labels indexed by colourSystem_. FillTableTexts reads the first ComponentCount entries of
// the row, so that count must stay within the labels given here: five for index 0 and three for
// the others.
constexpr const char* kRowLabels[4][5] = {{"L*", "a*", "b*", "C*", "h*"},
                                          {"L*", "a*", "b*"},
                                          {"X*", "Y*", "Z*"},
                                          {"HL*", "Ha*", "Hb*"}};

}  // namespace

CColorDiffAnalysisDlg::CColorDiffAnalysisDlg(CMainFrame& frame) : QDialog(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("CColorDiffAnalysisDlg"));
    // One find dialog is created here and reused by every search in either list.
    find_ = new CFindDlg(this);
    Build();
}

QPushButton* CColorDiffAnalysisDlg::Button(const char* id) const { return OwnButton(this, id); }

QWidget* CColorDiffAnalysisDlg::BuildRecordGroup(const char* title, int selector)
{
    const bool sample = selector == records::kSampleList;
    // The two groups differ only in their widget id sets. Any selector other than the sample list
    // builds the standard group.
    const RecordGroupIds ids = sample ? RecordGroupIds{"1073", "1074", "4", "3", {"5", "6", "7", "8", "1083"}}
                                      : RecordGroupIds{"1077", "1078", "16", "15", {"17", "18", "19", "20", "1088"}};
    // The group's file field, list and arrows go into either the sample members or the standard
    // members, so the rest of the dialog reaches each side through its own fields.
    const RecordGroup group = MakeRecordGroup(this, title, ids);
    (sample ? sampleFile_ : standardFile_) = group.file;
    (sample ? samples_ : standards_) = group.list;
    (sample ? sampleArrows_ : standardArrows_) = group.arrows;
    // Each lambda captures the selector, so one handler serves both groups.
    connect(group.measure, &QPushButton::clicked, this, [this, selector] { OnMeasure(selector); });
    connect(group.search, &QPushButton::clicked, this, [this, selector] { OnSearch(selector); });
    // Any index change reloads that side's name and refreshes, including a change made by code.
    // OnRetrieve blocks these signals while it reorders.
    connect(group.list, &QComboBox::currentIndexChanged, this, [this, selector] { TakeSelection(selector); });
    return group.widget;
}

QWidget* CColorDiffAnalysisDlg::BuildResultPart()
{
    auto* part = new QWidget(this);
    auto* layout = new QHBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = new DrawnArea(part);
    table_->setObjectName(QStringLiteral("1093"));
    table_->setMinimumSize(440, 190);
    // The table paints only from tableTexts_, which Refresh fills before it calls Redraw.
    table_->SetDrawing([this](QPainter& p, const QRect& r, const MessageSink& s) { DrawTable(p, r, s); });
    // A stretch of 3 against the result group's 2 gives the table three fifths of the row's spare
    // width.
    layout->addWidget(table_, 3);

    auto* group = new QGroupBox(QString(), part);
    group->setObjectName(QStringLiteral("1090"));
    auto* form = new QFormLayout(group);
    verdict_ = ReadOnlyField(group, "1092");
    verdict_->setAlignment(Qt::AlignCenter);
    verdict_->setFont(ChartFont(16, QFont::Bold));
    verdict_->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    verdict_->setMinimumHeight(36);
    form->addRow(verdict_);
    const char* shadeLabels[3] = {"Color Shade:", "Hue:", "Chroma:"};
    for (int i = 0; i < 3; ++i) {
        // Each shade field gets its own object name. Index 0 is lightness, 1 is hue and 2 is
        // chroma, matching the labels above.
        shade_[i] = ReadOnlyField(group, i == 0 ? "shadeLightness" : i == 1 ? "shadeHue" : "shadeChroma");
        form->addRow(new QLabel(QString::fromLatin1(shadeLabels[i]), group), shade_[i]);
    }
    layout->addWidget(group, 2);
    return part;
}

void CColorDiffAnalysisDlg::Build()
{
    // Two-column grid. The left column spans rows 0 and 1. The result part sits in row 0 and the
    // diagram in row 1 of column 1. The bottom buttons span both columns in row 2. Column 1 and
    // row 1 take all spare space.
    auto* layout = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildRecordGroup("Sample", records::kSampleList));

    conditions_ = MakeConditionLists(this, "1084", "1085", "1086");
    left->addLayout(conditions_.layout);
    left->addWidget(BuildRecordGroup("Standard Database", records::kStandardList));

    auto* simulation = new QGroupBox(QStringLiteral("Color Simulation"), this);
    auto* swatches = new QGridLayout(simulation);
    standardSwatch_ = new ColourSwatch(simulation);
    standardSwatch_->setObjectName(QStringLiteral("1080"));
    sampleSwatch_ = new ColourSwatch(simulation);
    sampleSwatch_->setObjectName(QStringLiteral("1081"));
    for (ColourSwatch* swatch : {standardSwatch_, sampleSwatch_}) swatch->setMinimumSize(120, 90);
    swatches->addWidget(new QLabel(QStringLiteral("Standard Color"), simulation), 0, 0, Qt::AlignHCenter);
    swatches->addWidget(new QLabel(QStringLiteral("Sample Color"), simulation), 0, 1, Qt::AlignHCenter);
    swatches->addWidget(standardSwatch_, 1, 0);
    swatches->addWidget(sampleSwatch_, 1, 1);
    swatches->setRowStretch(1, 1);
    left->addWidget(simulation, 1);
    layout->addLayout(left, 0, 0, 2, 1);

    layout->addWidget(BuildResultPart(), 0, 1);
    auto* diagramGroup = new QGroupBox(QStringLiteral("Chromaticity Diagram"), this);
    diagramGroup->setObjectName(QStringLiteral("1079"));
    auto* diagramLayout = new QVBoxLayout(diagramGroup);
    diagram_ = new DrawnArea(diagramGroup);
    diagram_->setObjectName(QStringLiteral("diagram"));
    diagram_->setMinimumSize(640, 420);
    diagram_->SetDrawing([this](QPainter& p, const QRect& r, const MessageSink& s) { DrawDiagram(p, r, s); });
    diagramLayout->addWidget(diagram_);
    layout->addWidget(diagramGroup, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    auto* retrieve = MakeButton(this, "9", kRetrieve);
    connect(retrieve, &QPushButton::clicked, this, &CColorDiffAnalysisDlg::OnRetrieve);
    // Each report button hands its action to OnReport, which builds the request from the names
    // current at that moment.
    layout->addLayout(BottomButtons(this, retrieve,
                                    {{"1087", "Print", ReportAction::Print},
                                     {"pdf", "Save as PDF...", ReportAction::Pdf},
                                     {"1089", "Print to Word", ReportAction::Word}},
                                    [this](ReportAction action) { OnReport(action); }),
                      2, 0, 1, 2);
}

int CColorDiffAnalysisDlg::exec()
{
    // InitDialog runs before the modal loop, so a kept dialog shows the records and settings as
    // they are at each opening.
    InitDialog();
    return QDialog::exec();
}

void CColorDiffAnalysisDlg::InitDialog()
{
    setWindowTitle(QString::fromLatin1(kResourceCaption));
    RestoreWindowTexts(this);  // also "Retrieve Std.": the lists come back in name order
    ClearFieldsAndLists(this);
    TranslateWindow(this);
    // Reset together with the restored button text and the name-ordered refill below, so the
    // toggle starts in name order.
    closeness_ = false;
    ShowConditions(conditions_);
    FillRecordCombo(standards_, records::kStandardList);
    FillRecordCombo(samples_, records::kSampleList);
    const std::string stored = RecordNameOf(frame_.lastStoredRecord);
    // justMeasured_ differs from -1 only during OnMeasure's call. In that case the record the
    // frame just stored is selected in the list that was measured.
    if (justMeasured_ == records::kStandardList) SelectJustStored(standards_, records::kStandardList, stored);
    if (justMeasured_ == records::kSampleList) SelectJustStored(samples_, records::kSampleList, stored);
    // The names are read after any selection, so both follow the lists' current entries.
    standardName_ = CurrentRecordName(standards_, records::kStandardList);
    sampleName_ = CurrentRecordName(samples_, records::kSampleList);
    standardArrows_.caption->setText(TrQ(kMoveRecord));
    sampleArrows_.caption->setText(TrQ(kMoveRecord));
    standardFile_->setText(QString::fromStdString(AppRecords().Path(records::kStandardList)));
    sampleFile_->setText(QString::fromStdString(AppRecords().Path(records::kSampleList)));
    verdict_->setText(QString::fromStdString(ReadSetting(SettingKey::m_static_ret)));
    colourSystem_ = ReadChromaticSettings().colorSystem;
    // The system read above stays until the next opening, as it always has.
    if (openedFromMenu) FetchInstrumentSettings();
    Refresh();
}

void CColorDiffAnalysisDlg::FetchInstrumentSettings()
{
    // Cleared first, so the InitDialog that OnMeasure runs does not query the instrument again.
    // RunColorDiffAnalysis sets it again on the next menu opening.
    openedFromMenu = false;
    ChromaticParameters params{};
    const ResultCode result =
        InstrumentOperation(nullptr, [&params](Pelvar& instrument) { return instrument.GetChromaticParameters(&params); });
    if (result == PV_SUCCESS) {
        StoreChromaticSettings(params.colorSystem, params.formula, params.tolerance);
        return;
    }
    ShowMessage(this, QString::fromStdString(i18n::trf(
                          "Update Color System, Chromatic Aberration Formual and Tolerance Failed: %s",
                          ResultCodeText(result).c_str())));
}

void CColorDiffAnalysisDlg::TakeSelection(int selector)
{
    // Only the side whose list changed is updated, and its arrows' caption is reset to the plain
    // text.
    const bool sample = selector == records::kSampleList;
    QComboBox* list = sample ? samples_ : standards_;
    (sample ? sampleName_ : standardName_) = CurrentRecordName(list, selector);
    (sample ? sampleArrows_ : standardArrows_).caption->setText(TrQ(kMoveRecord));
    Refresh();
}

void CColorDiffAnalysisDlg::OnMeasure(int kind)
{
    frame_.RunCommand(kind == records::kStandardList ? cmd::StandardMeasurement : cmd::SampleMeasurement);
    // Nothing changes unless the frame's newRecordStored flag is 1 after the command.
    if (frame_.newRecordStored != 1) return;
    // Set before InitDialog so it selects the stored record in the measured list, and reset
    // afterwards so later openings do not. The frame flag is cleared so the same record is not
    // taken again.
    justMeasured_ = kind;
    InitDialog();
    frame_.newRecordStored = 0;
    justMeasured_ = -1;
    Refresh();
}

void CColorDiffAnalysisDlg::OnSearch(int selector)
{
    const std::optional<std::string> name = SearchRecordName(find_, this, selector);
    QComboBox* list = selector == records::kSampleList ? samples_ : standards_;
    // Nothing changes when the search returns no name or the name is not found in the list.
    if (name && SelectRecordName(list, selector, *name)) TakeSelection(selector);
}

void CColorDiffAnalysisDlg::OnRetrieve()
{
    const T_FILE_NODE sample = RecordNamed(records::kSampleList, sampleName_);
    // Needs a sample record found by its name and at least one standard. Otherwise the press does
    // nothing and the order and button text are kept.
    if (sample.name[0] == '\0' || standards_->count() == 0) return;
    // Blocks currentIndexChanged while the list is reordered or refilled. This keeps TakeSelection
    // from taking whatever entry ends up current, so standardName_ still holds the chosen
    // standard.
    const QSignalBlocker quiet(standards_);
    if (!closeness_) {
        // The first press orders the standards by closeness to the sample under the current colour
        // settings. The second press refills them in name order and reselects the remembered
        // standard. closeness_ records which order is shown.
        OrderByCloseness(standards_, records::kStandardList, sample, SettingsColourSettings());
        Button("9")->setText(TrQ("Sort by name"));
    } else {
        Button("9")->setText(TrQ(kRetrieve));
        FillRecordCombo(standards_, records::kStandardList);
        SelectRecordName(standards_, records::kStandardList, standardName_);
    }
    closeness_ = !closeness_;
    standardArrows_.caption->setText(TrQ(kMoveRecord));
    Refresh();
}

reports::ReportRequest CColorDiffAnalysisDlg::Request() const
{
    reports::ReportRequest request;
    request.kind = reports::ReportKind::Difference;
    request.standardName = ReportName(standardName_);
    request.sampleName = ReportName(sampleName_);
    return request;
}

void CColorDiffAnalysisDlg::OnReport(ReportAction action) { RunReport(this, frame_, action, Request()); }

void CColorDiffAnalysisDlg::Refresh()
{
    const SettingsColourSettings settings;
    standard_ = RecordNamed(records::kStandardList, standardName_);
    sample_ = RecordNamed(records::kSampleList, sampleName_);
    // The tolerance comes from its stored text. FiguresOf judges the colour difference against it
    // under the screen verdict rule, giving figures_.passes.
    const double tolerance = colour::ParseTolerance(ReadSetting(SettingKey::m_toleranceDeltaE));
    const FigureRules rules = RulesFrom(colourSystem_, settings, tolerance, VerdictRule::Screen);
    figures_ = FiguresOf(rules, standard_, sample_);
    verdict_->setText(figures_.passes ? TrQ("Pass") : QStringLiteral("Fail"));

    colour::ColourValue standardValue = colour::ValueOf(standard_), sampleValue = colour::ValueOf(sample_);
    if (colourSystem_ == 3) {
        // Hunter values with the records' own C* and h.
        const Components s = ValuesIn(3, standard_, rules.illuminant), t = ValuesIn(3, sample_, rules.illuminant);
        standardValue = {float(s.value[0]), float(s.value[1]), float(s.value[2]), standard_.C, standard_.h};
        sampleValue = {float(t.value[0]), float(t.value[1]), float(t.value[2]), sample_.C, sample_.h};
    }
    // The words come from the translated vocabulary. In system 3 they compare the Hunter
    // components set just above.
    const colour::DifferenceWords words = colour::DescribeDifference(standardValue, sampleValue, GlobalTranslate());
    shade_[0]->setText(QString::fromStdString(words.lightness));
    shade_[1]->setText(QString::fromStdString(words.hue));
    shade_[2]->setText(QString::fromStdString(words.chroma));

    // Texts are rebuilt before the redraws below, because DrawTable only reads them.
    FillTableTexts(rules.illuminant, rules.formula);
    standardSwatch_->SetColour(SwatchColour(standard_));
    sampleSwatch_->SetColour(SwatchColour(sample_));
    table_->Redraw();
    diagram_->Redraw();
}

void CColorDiffAnalysisDlg::FillTableTexts(int illuminant, int formula)
{
    // Builds one head row, one row per component and one formula row. With a count of 3 that gives
    // 5 rows of 4 cells. A count of 0 leaves the vector empty, which DrawTable reports instead of
    // drawing.
    tableTexts_.clear();
    const std::size_t count = ComponentCount(colourSystem_);
    if (count == 0) return;
    const Components standard = ValuesIn(colourSystem_, standard_, illuminant);
    const Components sample = ValuesIn(colourSystem_, sample_, illuminant);
    tableTexts_.push_back({QString(), TrQ("Standard"), TrQ("Sample"), QStringLiteral("d")});
    for (std::size_t i = 0; i < count; ++i)
        tableTexts_.push_back({QString::fromLatin1(kRowLabels[colourSystem_][i]), FixedText(standard.value[i]),
                               FixedText(sample.value[i]), FixedText(figures_.differences.value[i])});
    // The formula row holds only the formula's name and dE. Its two empty cells are the ones
    // DrawTable strikes through.
    tableTexts_.push_back({TrQ(colour::FormulaName(formula)), QString(), QString(), FixedText(figures_.dE)});
}

void CColorDiffAnalysisDlg::DrawTable(QPainter& painter, const QRect& area, const MessageSink& sink) const
{
    // With no texts, the message goes to the sink and no grid is drawn.
    if (tableTexts_.empty()) {
        sink("error bsx flag.");
        return;
    }
    const int rows = static_cast<int>(tableTexts_.size());
    painter.setFont(ChartFont(14));
    CellTable table(sink);
    // The area loses one pixel at the right and bottom, so the grid's last lines stay inside it. A
    // failed Init draws nothing.
    if (!table.Init(rows, 4, area.adjusted(0, 0, -1, -1))) return;
    table.SetPainter(&painter);
    table.SetWindow(table_);
    table.SetColours(Qt::white, Qt::black);
    table.DrawGrid();
    // Rows and columns are 1-based and map to tableTexts_[row - 1][column - 1]. For example, cell
    // (1, 4) is the head "d" in black and cell (2, 4) is the first difference in red.
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= 4; ++column) {
            // The differences and the colour difference are red, below the heads.
            const QColor ink = row > 1 && column == 4 ? Qt::red : Qt::black;
            table.WriteText(row, column, tableTexts_[row - 1][column - 1], ink);
        }
    // In the last row (the formula row), the standard and sample cells are struck through.
    table.StrikeCell(rows, 2);
    table.StrikeCell(rows, 3);
}

void CColorDiffAnalysisDlg::DrawDiagram(QPainter& painter, const QRect& area, const MessageSink& sink) const
{
    // The illuminant is read from the current settings at paint time, not taken from the rules
    // Refresh used.
    const int illuminant = colour::CurrentIlluminant(SettingsColourSettings());
    const bool hunter = colourSystem_ == 3;
    // Differences are taken in system 3 when the chosen system is 3 and in system 1 otherwise.
    // Only their first three components feed the diagram.
    const Components d = DifferencesIn(hunter ? 3 : 1, standard_, sample_, illuminant);
    // The axis words depend on where the standard lies, through its own a and b values.
    const colour::DirectionLabels labels = colour::DirectionLabelsFor(standard_.a, standard_.b, hunter, GlobalTranslate());
    DiagramStyle style;
    style.boxColour = palette().color(QPalette::Button);
    style.right = QString::fromStdString(labels.positiveA);
    style.left = QString::fromStdString(labels.negativeA);
    style.top = QString::fromStdString(labels.positiveB);
    style.bottom = QString::fromStdString(labels.negativeB);
    style.stripTop = QString::fromStdString(labels.positiveL);
    style.stripBottom = QString::fromStdString(labels.negativeL);
    DrawDifferenceDiagram(painter, area, style, {d.value[0], d.value[1], d.value[2]}, sink);
}

void RunColorDiffAnalysis(CMainFrame& frame)
{
    // Only a direct child of the frame is reused, so each main window keeps one dialog and its
    // find dialog between openings.
    auto* dialog = frame.findChild<CColorDiffAnalysisDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new CColorDiffAnalysisDlg(frame);
    // Set on every menu opening, so that opening fetches the instrument's settings.
    // FetchInstrumentSettings clears it.
    dialog->openedFromMenu = true;
    dialog->exec();
}
