/*
 * Modal dialog that compares a sample record with a database record. It shows difference fields,
 * two colour swatches and a chromaticity diagram. Each list selection stores the record's name,
 * and Refresh reloads both records by name, recomputes the figures and swatches and redraws the
 * diagram through the DrawDiagram callback. The Retrieve button toggles the database list between
 * closeness to the sample and name order. exec reruns InitDialog each time, so the one dialog
 * RunDatabaseRetrieval keeps under the frame re-reads lists and settings on every opening.
 */
#include "app/analysis/DatabaseRetrievalDlg.h"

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

#include "app/analysis/CreationDate.h"
#include "app/analysis/DifferenceDiagram.h"
#include "app/analysis/DifferenceFigures.h"
#include "app/analysis/DrawnArea.h"
#include "app/analysis/FindDlg.h"
#include "app/analysis/IndexDialogParts.h"
#include "app/analysis/RecordCombo.h"
#include "app/analysis/RecordGroup.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/Translator.h"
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

// The dialog's resource caption, which names its translation scope.
constexpr const char* kResourceCaption = "Retrieve Database";
constexpr const char* kMoveRecord = "Move Record";
constexpr const char* kRetrieve = "Retrieve Database";
// Rows are indexed by colour system 0..3. Rows 0 and 1 match because both CIE systems show L*, a*,
// b* differences.
constexpr const char* kDifferenceCaptions[4][3] = {{"dL*:", "da*:", "db*:"},
                                                   {"dL*:", "da*:", "db*:"},
                                                   {"dX*:", "dY*:", "dZ*:"},
                                                   {"dHL*:", "dHa*:", "dHb*:"}};
const QColor kBoxColour(236, 233, 216);

// A record whose name starts with a NUL counts as no record.
bool Named(const T_FILE_NODE& r) { return r.name[0] != '\0'; }

}  // namespace

CDatabaseRetrievalDlg::CDatabaseRetrievalDlg(CMainFrame& frame) : QDialog(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("CDatabaseRetrievalDlg"));
    // A single find dialog is created and owned by this dialog, and every search reuses it.
    find_ = new CFindDlg(this);
    Build();
}

QPushButton* CDatabaseRetrievalDlg::Button(const char* id) const { return OwnButton(this, id); }

QComboBox* CDatabaseRetrievalDlg::ListOf(int selector) const
{
    // Every selector other than the sample list maps to the database list.
    return selector == records::kSampleList ? samples_ : database_;
}

QWidget* CDatabaseRetrievalDlg::BuildSampleGroup()
{
    const RecordGroup group =
        MakeRecordGroup(this, "Sample", {"1155", "1157", "1181", "1156", {"1166", "1167", "1168", "1169", "1158"}});
    sampleFile_ = group.file;
    samples_ = group.list;
    sampleArrows_ = group.arrows;
    // The condition lists go below the group's own rows.
    conditions_ = MakeConditionLists(group.widget, "1170", "1171", "1172");
    group.layout->addLayout(conditions_.layout, group.nextRow, 0, 1, 3);
    connect(group.measure, &QPushButton::clicked, this, &CDatabaseRetrievalDlg::OnMeasure);
    connect(group.search, &QPushButton::clicked, this, [this] { OnSearch(records::kSampleList); });
    // Changing the sample selection refreshes the whole dialog.
    connect(samples_, &QComboBox::currentIndexChanged, this, [this] { TakeSelection(records::kSampleList); });
    return group.widget;
}

QWidget* CDatabaseRetrievalDlg::BuildDatabaseGroup()
{
    // Two of the parts are null here, and this group uses neither group.file nor group.measure.
    RecordGroupIds ids{nullptr, "1173", "7", nullptr, {"1177", "1178", "1179", "1180", "1149"}};
    ids.paddedArrows = true;
    const RecordGroup group = MakeRecordGroup(this, "Database", ids);
    database_ = group.list;
    databaseArrows_ = group.arrows;
    created_ = ReadOnlyField(group.widget, "1174");
    group.layout->addWidget(new QLabel(QStringLiteral("Creation Date:"), group.widget), group.nextRow, 0);
    group.layout->addWidget(created_, group.nextRow, 1, 1, 2);
    connect(group.search, &QPushButton::clicked, this, [this] { OnSearch(records::kDatabaseList); });
    connect(database_, &QComboBox::currentIndexChanged, this, [this] { TakeSelection(records::kDatabaseList); });
    return group.widget;
}

QWidget* CDatabaseRetrievalDlg::BuildValues()
{
    auto* part = new QWidget(this);
    auto* layout = new QGridLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    const char* labelIds[4] = {"1207", "1200", "1201", "1208"};
    const char* valueIds[4] = {"1182", "1183", "1184", "1185"};
    const char* captions[4] = {"dL*:", "da*:", "db*:", "dE*:"};
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new QLabel(QString::fromLatin1(captions[i]), part);
        labels_[i]->setObjectName(QString::fromLatin1(labelIds[i]));
        values_[i] = ReadOnlyField(part, valueIds[i]);
        // The four pairs fill a 2x2 grid: dL and da in row 0, db and dE in row 1, each with its
        // label right-aligned before its field.
        layout->addWidget(labels_[i], i / 2, (i % 2) * 2, Qt::AlignRight);
        layout->addWidget(values_[i], i / 2, (i % 2) * 2 + 1);
    }
    return part;
}

void CDatabaseRetrievalDlg::Build()
{
    auto* layout = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildSampleGroup());
    left->addWidget(BuildValues());
    left->addWidget(BuildDatabaseGroup());
    auto* colours = new QGridLayout;
    databaseSwatch_ = new ColourSwatch(this);
    databaseSwatch_->setObjectName(QStringLiteral("1187"));
    sampleSwatch_ = new ColourSwatch(this);
    sampleSwatch_->setObjectName(QStringLiteral("1188"));
    for (ColourSwatch* swatch : {databaseSwatch_, sampleSwatch_}) swatch->setMinimumSize(120, 90);
    colours->addWidget(new QLabel(QStringLiteral("Standard Color"), this), 0, 0, Qt::AlignHCenter);
    colours->addWidget(new QLabel(QStringLiteral("Sample Color"), this), 0, 1, Qt::AlignHCenter);
    colours->addWidget(databaseSwatch_, 1, 0);
    colours->addWidget(sampleSwatch_, 1, 1);
    colours->setRowStretch(1, 1);
    left->addLayout(colours, 1);
    layout->addLayout(left, 0, 0);

    auto* diagramGroup = new QGroupBox(QStringLiteral("Chromaticity Diagram"), this);
    diagramGroup->setObjectName(QStringLiteral("1196"));
    auto* diagramLayout = new QVBoxLayout(diagramGroup);
    diagram_ = new DrawnArea(diagramGroup);
    diagram_->setObjectName(QStringLiteral("diagram"));
    diagram_->setMinimumSize(640, 440);
    // The diagram is painted through this callback, which passes the painter, the area and a sink
    // for drawing messages.
    diagram_->SetDrawing([this](QPainter& p, const QRect& r, const MessageSink& s) { DrawDiagram(p, r, s); });
    diagramLayout->addWidget(diagram_);
    layout->addWidget(diagramGroup, 0, 1);
    layout->setColumnStretch(1, 1);

    auto* retrieve = MakeButton(this, "3", kRetrieve);
    connect(retrieve, &QPushButton::clicked, this, &CDatabaseRetrievalDlg::OnRetrieve);
    // Print and PDF both go through OnReport, on a row spanning both columns under the groups and
    // the diagram.
    layout->addLayout(BottomButtons(this, retrieve,
                                    {{"1", "Print", ReportAction::Print}, {"pdf", "Save as PDF...", ReportAction::Pdf}},
                                    [this](ReportAction action) { OnReport(action); }),
                      1, 0, 1, 2);
}

int CDatabaseRetrievalDlg::exec()
{
    // Running InitDialog before every exec lets a reused dialog pick up new records and settings.
    InitDialog();
    return QDialog::exec();
}

void CDatabaseRetrievalDlg::InitDialog()
{
    setWindowTitle(QString::fromLatin1(kResourceCaption));
    RestoreWindowTexts(this);
    ClearFieldsAndLists(this);
    TranslateWindow(this);
    Button("3")->setText(TrQ(kRetrieve));
    closeness_ = false;  // the list below comes back in name order
    ShowConditions(conditions_);
    FillRecordCombo(database_, records::kDatabaseList);
    FillRecordCombo(samples_, records::kSampleList);
    // After a measurement stored a record, the sample list preselects that record.
    if (frame_.newRecordStored == 1)
        SelectJustStored(samples_, records::kSampleList, RecordNameOf(frame_.lastStoredRecord));
    // Names are read after the lists are filled, so Refresh loads whatever the combos now show.
    sampleName_ = CurrentRecordName(samples_, records::kSampleList);
    databaseName_ = CurrentRecordName(database_, records::kDatabaseList);
    sampleArrows_.caption->setText(TrQ(kMoveRecord));
    databaseArrows_.caption->setText(TrQ(kMoveRecord));
    sampleFile_->setText(QString::fromStdString(AppRecords().Path(records::kSampleList)));
    const ChromaticSettings chromatic = ReadChromaticSettings();
    colourSystem_ = chromatic.colorSystem;
    // A colour system outside the known range falls back to the captions of row 0, which keeps the
    // table index in bounds.
    const int captions = colourSystem_ >= 0 && colourSystem_ < kColourSystemCount ? colourSystem_ : 0;
    for (int i = 0; i < 3; ++i) labels_[i]->setText(TrQ(kDifferenceCaptions[captions][i]));
    // The fourth caption is the colour difference formula's name followed by a colon.
    labels_[3]->setText(TrQ(colour::FormulaName(chromatic.formula)) + QStringLiteral(":"));
    Refresh();
}

void CDatabaseRetrievalDlg::TakeSelection(int selector)
{
    const bool sample = selector == records::kSampleList;
    (sample ? sampleName_ : databaseName_) = CurrentRecordName(ListOf(selector), selector);
    (sample ? sampleArrows_ : databaseArrows_).caption->setText(TrQ(kMoveRecord));
    Refresh();
}

void CDatabaseRetrievalDlg::OnMeasure()
{
    frame_.RunCommand(cmd::SampleMeasurement);
    // InitDialog reads newRecordStored to select the new record, so the flag is cleared only after
    // it runs.
    if (frame_.newRecordStored != 1) return;
    InitDialog();
    frame_.newRecordStored = 0;
}

void CDatabaseRetrievalDlg::OnSearch(int selector)
{
    const std::optional<std::string> name = SearchRecordName(find_, this, selector);
    // Nothing changes when the search is cancelled or the name is not in the list.
    if (name && SelectRecordName(ListOf(selector), selector, *name)) TakeSelection(selector);
}

void CDatabaseRetrievalDlg::OnRetrieve()
{
    const T_FILE_NODE sample = RecordNamed(records::kSampleList, sampleName_);
    // Without a named sample or with an empty database list, the button keeps its state.
    if (!Named(sample) || database_->count() == 0) return;
    if (!closeness_) {
        // Blocking signals keeps the reorder from calling TakeSelection. databaseName_ is left as
        // it was, so the stored record shown stays the one chosen before the sort.
        const QSignalBlocker quiet(database_);
        OrderByCloseness(database_, records::kDatabaseList, sample, SettingsColourSettings());
        Button("3")->setText(TrQ("Sort by name"));
    } else {
        Button("3")->setText(TrQ(kRetrieve));
        FillRecordCombo(database_, records::kDatabaseList);
        // After refilling in name order, the stored name is read again from the combo.
        databaseName_ = CurrentRecordName(database_, records::kDatabaseList);
    }
    // The flag flips only after one of the two branches has run, so each press alternates the
    // order.
    closeness_ = !closeness_;
    Refresh();
}

reports::ReportRequest CDatabaseRetrievalDlg::Request() const
{
    reports::ReportRequest request;
    request.kind = reports::ReportKind::Retrieval;
    request.sampleName = ReportName(sampleName_);
    request.storedName = ReportName(databaseName_);
    return request;
}

void CDatabaseRetrievalDlg::OnReport(ReportAction action) { RunReport(this, frame_, action, Request()); }

void CDatabaseRetrievalDlg::Refresh()
{
    // Records are looked up by name on every refresh, so changes to the lists are picked up.
    sample_ = RecordNamed(records::kSampleList, sampleName_);
    stored_ = RecordNamed(records::kDatabaseList, databaseName_);
    created_->setText(QString::fromStdString(Translator::FormatDateTime(CreationTime(stored_))));
    const bool both = Named(sample_) && Named(stored_);
    const SettingsColourSettings settings;
    const FigureRules rules = RulesFrom(colourSystem_, settings, 0, VerdictRule::Screen);
    // Wherever systems 0 and 1 meet here, the same L*, a*, b* differences are computed.
    const int system = colourSystem_ == 0 ? 1 : colourSystem_;  // L*, a*, b* in both CIE systems
    // Figures are computed even when a record is missing; the loop below hides them.
    const SampleFigures figures = FiguresOf({system, rules.formula, rules.illuminant, 0, VerdictRule::Screen},
                                            stored_, sample_);
    for (int i = 0; i < 4; ++i) {
        const double value = i < 3 ? figures.differences.value[i] : figures.dE;
        // dE is shown whenever both records exist. The three components also need a system with
        // components.
        const bool shown = both && (i == 3 || ComponentCount(system) > 0);
        values_[i]->setText(shown ? FixedText(value) : QString());
    }
    databaseSwatch_->SetColour(SwatchColour(stored_));
    sampleSwatch_->SetColour(SwatchColour(sample_));
    // Redraw repaints the diagram from the records just loaded.
    diagram_->Redraw();
}

void CDatabaseRetrievalDlg::DrawDiagram(QPainter& painter, const QRect& area, const MessageSink& sink) const
{
    // An unknown colour system only reports a message; the diagram is still drawn.
    if (ComponentCount(colourSystem_) == 0) sink("error bsx flag.");
    const bool hunter = colourSystem_ == 3;
    DiagramPoint point;
    // A missing record has no differences, rather than the other record's own values.
    if (Named(sample_) && Named(stored_)) {
        const int illuminant = colour::CurrentIlluminant(SettingsColourSettings());
        // Hunter differences for system 3, CIE L*a*b* differences for every other system.
        const Components d = DifferencesIn(hunter ? 3 : 1, stored_, sample_, illuminant);
        point = {d.value[0], d.value[1], d.value[2]};
    }
    DiagramStyle style;
    style.boxColour = kBoxColour;
    style.lengthenToSquare = true;
    style.xMargin = 65;
    style.yMargin = 60;
    style.stripGap = 0;
    style.stripWidth = 180;
    style.right = TrQ(hunter ? "+dHa*(Red)" : "+da*(Red)");
    style.left = TrQ(hunter ? "-dHa*(Green)" : "-da*(Green)");
    style.top = TrQ(hunter ? "+dHb*(Yellow)" : "+db*(Yellow)");
    style.bottom = TrQ(hunter ? "-dHb*(Blue)" : "-db*(Blue)");
    style.stripTop = TrQ(hunter ? "+dHL*(Light)" : "+dL*(Light)");
    style.stripBottom = TrQ(hunter ? "-dHL*(Dark)" : "-dL*(Dark)");
    DrawDifferenceDiagram(painter, area, style, point, sink);
}

void RunDatabaseRetrieval(CMainFrame& frame)
{
    // Only a direct child of the frame is looked for. Once created, the dialog is kept under the
    // frame and reused.
    auto* dialog = frame.findChild<CDatabaseRetrievalDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new CDatabaseRetrievalDlg(frame);
    dialog->exec();
}
