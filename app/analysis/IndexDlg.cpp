/*
 * One dialog class serves the whiteness, yellowness and fastness index windows. The fastness form
 * adds a standard record group and a standard swatch. The widgets are built once in the
 * constructor. Each exec runs InitDialog, which refills the record lists, the measuring conditions
 * and the index names for the current kind and ends in one Refresh. A selection change stores the
 * record name and runs Refresh, which recomputes the index value and the swatches from records
 * looked up by name. OnMeasure runs the sample measurement and reinitialises when a record was
 * stored. RunIndexDialog keeps one dialog per kind as a named child of the main window.
 */
#include "app/analysis/IndexDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/analysis/FindDlg.h"
#include "app/analysis/IndexDialogParts.h"
#include "app/analysis/IndexFigures.h"
#include "app/analysis/RecordCombo.h"
#include "app/analysis/RecordGroup.h"
#include "app/i18n/QtTranslate.h"
#include "app/measure/MeasurementViews.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/AppRecords.h"
#include "app/shell/Commands.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MessageBox.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"

using namespace analysis;

namespace {

// The resource captions, which name the translation scopes: the whiteness
// window is the yellowness resource.
constexpr const char* kYellownessResource = "Yellowness Index";
constexpr const char* kFastnessResource = "Fastness Index";
// The caption both arrow groups show, translated.
constexpr const char* kMoveRecord = "Move Record";

// Any kind other than whiteness or yellowness gets the fastness caption.
const char* CaptionOf(int kind)
{
    return kind == kWhitenessIndex ? "Whiteness Index" : kind == kYellownessIndex ? "Yellowness Index" : "Fastness Index";
}

}  // namespace

// One search dialog, owned by this window, serves both the sample and the standard group.
CIndexDlg::CIndexDlg(CMainFrame& frame, bool fastness) : QDialog(&frame), frame_(frame), fastness_(fastness)
{
    setObjectName(QString::fromLatin1(fastness ? "CFastnessIndexDlg" : "CYellownessIndexDlg"));
    find_ = new CFindDlg(this);
    Build();
}

QPushButton* CIndexDlg::Button(const char* id) const { return OwnButton(this, id); }

// Any selector other than the sample list gives the standards combo.
QComboBox* CIndexDlg::ListOf(int selector) const
{
    return selector == records::kSampleList ? samples_ : standards_;
}

QWidget* CIndexDlg::BuildSamplePart()
{
    // The search button is "6" in the fastness window and "4" otherwise; the other ids are the
    // same in both.
    RecordGroupIds ids{"1137", "1154", fastness_ ? "6" : "4", nullptr, {"1147", "1146", "1144", "1145", "1149"}};
    ids.paddedArrows = true;
    const RecordGroup group = MakeRecordGroup(this, nullptr, ids);
    file_ = group.file;
    samples_ = group.list;
    sampleArrows_ = group.arrows;
    indexNames_ = new QComboBox(group.widget);
    indexNames_->setObjectName(QStringLiteral("1140"));
    value_ = new QLineEdit(group.widget);
    value_->setObjectName(QStringLiteral("1148"));
    value_->setReadOnly(true);
    // The field is read-only but keeps black text on white, so the value does not look greyed out.
    value_->setStyleSheet(QStringLiteral("QLineEdit { color: black; background-color: white; }"));
    const char* labels[5] = {"Name of Index:", "Index Value:", "Light:", "Measuring Aperture:", "SCI/SCE:"};
    const char* ids3[3] = {"1142", "1143", "1138"};
    for (int i = 0; i < 3; ++i) {
        conditions_[i] = new QLineEdit(group.widget);
        conditions_[i]->setObjectName(QString::fromLatin1(ids3[i]));
        // The condition fields only display the measuring settings, which InitDialog writes into
        // them.
        conditions_[i]->setEnabled(false);
    }
    // The five rows start below the group's own rows at nextRow, and each field spans columns 1
    // and 2.
    QWidget* fields[5] = {indexNames_, value_, conditions_[0], conditions_[1], conditions_[2]};
    for (int i = 0; i < 5; ++i) {
        group.layout->addWidget(new QLabel(QString::fromLatin1(labels[i]), group.widget), group.nextRow + i, 0);
        group.layout->addWidget(fields[i], group.nextRow + i, 1, 1, 2);
    }
    connect(group.search, &QPushButton::clicked, this, [this] { OnSearch(records::kSampleList); });
    connect(samples_, &QComboBox::currentIndexChanged, this, [this] { TakeSelection(records::kSampleList); });
    // A different index name is recomputed at once against the same records.
    connect(indexNames_, &QComboBox::currentIndexChanged, this, &CIndexDlg::Refresh);
    return group.widget;
}

QWidget* CIndexDlg::BuildStandardPart()
{
    RecordGroupIds ids{nullptr, "1206", "7", nullptr, {"1156", "1155", "1151", "1152", "1150"}};
    ids.paddedArrows = true;
    ids.nameLabel = "Standard Name:";
    const RecordGroup group = MakeRecordGroup(this, nullptr, ids);
    standards_ = group.list;
    standardArrows_ = group.arrows;
    connect(group.search, &QPushButton::clicked, this, [this] { OnSearch(records::kStandardList); });
    connect(standards_, &QComboBox::currentIndexChanged, this, [this] { TakeSelection(records::kStandardList); });
    return group.widget;
}

void CIndexDlg::Build()
{
    auto* layout = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    // Only the fastness window has a standard part, placed above the sample part.
    if (fastness_) left->addWidget(BuildStandardPart());
    left->addWidget(BuildSamplePart());
    layout->addLayout(left, 0, 0);

    auto* simulation = new QGroupBox(QStringLiteral("Color Simulation"), this);
    simulation->setObjectName(QStringLiteral("1153"));
    auto* swatches = new QGridLayout(simulation);
    sampleSwatch_ = new ColourSwatch(simulation);
    sampleSwatch_->setObjectName(QStringLiteral("1141"));
    sampleSwatch_->setMinimumSize(160, 160);
    if (fastness_) {
        // In the fastness window, id "1153" moves from the group box to the standard swatch.
        simulation->setObjectName(QStringLiteral("simulation"));
        standardSwatch_ = new ColourSwatch(simulation);
        standardSwatch_->setObjectName(QStringLiteral("1153"));
        standardSwatch_->setMinimumSize(160, 160);
        swatches->addWidget(new QLabel(QStringLiteral("Standard Color"), simulation), 0, 0, Qt::AlignHCenter);
        swatches->addWidget(new QLabel(QStringLiteral("Sample Color"), simulation), 0, 1, Qt::AlignHCenter);
        swatches->addWidget(standardSwatch_, 1, 0);
        swatches->addWidget(sampleSwatch_, 1, 1);
        swatches->setRowStretch(1, 1);
    } else {
        // Without a standard swatch, standardSwatch_ stays null, which Refresh checks.
        swatches->addWidget(sampleSwatch_, 0, 0);
    }
    layout->addWidget(simulation, 0, 1);

    auto* measure = MakeButton(this, fastness_ ? "5" : "3", fastness_ ? "Measure" : "Measurement");
    connect(measure, &QPushButton::clicked, this, &CIndexDlg::OnMeasure);
    layout->addLayout(BottomButtons(this, measure,
                                    {{"1", "Print", ReportAction::Print}, {"pdf", "Save as PDF...", ReportAction::Pdf}},
                                    [this](ReportAction action) { OnReport(action); }),
                      1, 0, 1, 2);
}

int CIndexDlg::exec()
{
    // InitDialog runs before every opening, so the kind, the records and the settings are read
    // anew each time.
    InitDialog();
    return QDialog::exec();
}

void CIndexDlg::InitDialog()
{
    // A fastness dialog is always the fastness kind; the other form takes whiteness or yellowness
    // from the main window.
    kind_ = fastness_ ? kFastnessIndex : frame_.IndexKind();
    // The resource caption, which names the translation scope, is the title while the texts are
    // restored and translated. Only afterwards is the title replaced by the translated caption of
    // the kind.
    setWindowTitle(QString::fromLatin1(fastness_ ? kFastnessResource : kYellownessResource));
    RestoreWindowTexts(this);
    ClearFieldsAndLists(this);
    TranslateWindow(this);
    setWindowTitle(TrQ(CaptionOf(kind_)));

    // The blocker lasts to the end of the function, so filling and reselecting fire no
    // TakeSelection. The single Refresh at the end computes the figures once.
    const QSignalBlocker quietSamples(samples_);
    FillRecordCombo(samples_, records::kSampleList);
    if (fastness_) {
        const QSignalBlocker quietStandards(standards_);
        FillRecordCombo(standards_, records::kStandardList);
        // With signals blocked, the standard name has to be read here instead of through
        // TakeSelection.
        standardName_ = CurrentRecordName(standards_, records::kStandardList);
        standardArrows_.caption->setText(TrQ(kMoveRecord));
    }
    // A record just stored (here or in another window) is the one shown; when
    // the list does not hold it, no sample is.
    if (frame_.newRecordStored == 1 &&
        !SelectJustStored(samples_, records::kSampleList, RecordNameOf(frame_.lastStoredRecord)))
        samples_->setCurrentIndex(-1);
    // The name is read after the possible reselection, so it is empty when the just-stored record
    // was not found.
    sampleName_ = CurrentRecordName(samples_, records::kSampleList);
    sampleArrows_.caption->setText(TrQ(kMoveRecord));
    const SettingKey keys[3] = {SettingKey::main_source, SettingKey::biaozhunguancha, SettingKey::hg_mode};
    for (int i = 0; i < 3; ++i) conditions_[i]->setText(QString::fromStdString(ReadSetting(keys[i])));
    file_->setText(QString::fromStdString(AppRecords().Path(records::kSampleList)));

    // Rebuilding the index names would otherwise trigger a Refresh for each item added.
    const QSignalBlocker quietNames(indexNames_);
    indexNames_->clear();
    for (std::string_view name : IndexNames(kind_)) indexNames_->addItem(TrQ(name));
    // Every opening starts at the first index name.
    indexNames_->setCurrentIndex(0);
    // Refresh must be called by hand, because every change above was made with signals blocked.
    Refresh();
}

void CIndexDlg::TakeSelection(int selector)
{
    const bool sample = selector == records::kSampleList;
    (sample ? sampleName_ : standardName_) = CurrentRecordName(ListOf(selector), selector);
    Refresh();
}

void CIndexDlg::Refresh()
{
    // The records are looked up by the kept names, not by the combo index. The non-fastness form
    // uses an empty standard.
    const T_FILE_NODE sample = RecordNamed(records::kSampleList, sampleName_);
    const T_FILE_NODE standard = fastness_ ? RecordNamed(records::kStandardList, standardName_) : T_FILE_NODE{};
    value_->setText(QString::fromStdString(
        IndexValueText(kind_, indexNames_->currentIndex(), standard, sample, SettingsColourSettings())));
    sampleSwatch_->SetColour(SwatchColour(sample));
    if (standardSwatch_) standardSwatch_->SetColour(SwatchColour(standard));
}

void CIndexDlg::OnMeasure()
{
    frame_.RunCommand(cmd::SampleMeasurement);
    // The window is rebuilt only when the measurement stored a record. The flag is cleared after
    // InitDialog, because InitDialog reads it to select that record.
    if (frame_.newRecordStored != 1) return;
    InitDialog();
    frame_.newRecordStored = 0;
    Refresh();
}

void CIndexDlg::OnSearch(int selector)
{
    const std::optional<std::string> name = SearchRecordName(find_, this, selector);
    // Without a name, or with one the combo does not hold, the selection and the figures stay as
    // they were.
    if (name && SelectRecordName(ListOf(selector), selector, *name)) TakeSelection(selector);
}

reports::ReportRequest CIndexDlg::Request() const
{
    reports::ReportRequest request;
    request.kind = reports::ReportKind::Index;
    request.indexKind = kind_;
    request.indexName = indexNames_->currentText().toStdString();
    request.indexValue = value_->text().toStdString();
    // The name of the entry shown, which is the sample the value belongs to.
    request.sampleName = ReportName(CurrentRecordName(samples_, records::kSampleList));
    request.standardName = ReportName(standardName_);
    return request;
}

void CIndexDlg::OnReport(ReportAction action) { RunReport(this, frame_, action, Request()); }

void RunIndexDialog(CMainFrame& frame)
{
    // Whiteness and yellowness get separate names, so each kind keeps its own dialog even though
    // both are the yellowness class.
    const int kind = frame.IndexKind();
    const QString name = QString::fromLatin1(kind == kWhitenessIndex    ? "whitenessIndex"
                                             : kind == kYellownessIndex ? "yellownessIndex"
                                                                        : "fastnessIndex");
    // Only direct children of the main window are searched; the first call for a kind finds none
    // and creates the dialog.
    CIndexDlg* dialog = frame.findChild<CIndexDlg*>(name, Qt::FindDirectChildrenOnly);
    if (!dialog) {
        if (kind == kFastnessIndex)
            dialog = new CFastnessIndexDlg(frame);
        else
            dialog = new CYellownessIndexDlg(frame);
        // This name replaces the one set in the constructor, and it is the name later lookups
        // match.
        dialog->setObjectName(name);
    }
    // The dialog runs modally and stays as a child of the main window for the next call.
    dialog->exec();
}
