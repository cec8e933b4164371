/*
 * Builds and drives the Chromaticity Index dialog. exec runs InitDialog before each showing, so
 * every opening starts from the full sample list and the first space. Every change of selection
 * goes through TakeEntry, which selects the entry, copies the record into sample_ and calls
 * Refresh; Refresh reads space_ and sample_ and writes the captions, the three values, the diagram
 * and the swatch. Each name entry carries its record's position in the sample list as item data,
 * so the sorted display order stays apart from the record order; PositionOf and EntryOf translate
 * between them.
 */
#include "app/analysis/ChromaticityIndexDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/ChromaticityDiagram.h"
#include "app/analysis/ChromaticityFigures.h"
#include "app/analysis/DatabaseExport.h"
#include "app/analysis/FindDlg.h"
#include "app/analysis/IndexDialogParts.h"
#include "app/analysis/JustStored.h"
#include "app/analysis/SampleSelectionDlg.h"
#include "app/i18n/QtTranslate.h"
#include "app/measure/MeasurementViews.h"
#include "app/measure/WindowTexts.h"
#include "app/reports/ReportOutput.h"
#include "app/shell/AppRecords.h"
#include "app/shell/ComboText.h"
#include "app/shell/Commands.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MessageBox.h"
#include "app/shell/RecordListControl.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "platform/CodePage.h"
#include "records/ListOrder.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace {

// The resource's caption names the translation scope.
constexpr const char* kCaption = "Chromaticity Index Calculation";

// The id becomes the object name; cyan gives black text on a cyan ground, used for the file name
// box.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* id, bool cyan)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setReadOnly(true);
    if (cyan) edit->setStyleSheet(QStringLiteral("QLineEdit { color: black; background-color: rgb(0, 255, 255); }"));
    return edit;
}

QComboBox* DropList(QWidget* parent, const char* id)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(id));
    return list;
}

// The position FillNames stored under kRecordIndexRole; an entry without that data reads as 0.
std::size_t PositionOf(const QComboBox* list, int row)
{
    return static_cast<std::size_t>(list->itemData(row, kRecordIndexRole).toULongLong());
}

}  // namespace

// The find and selection dialogs belong to the main frame and are made once here, then reused at
// every opening.
CChromaticityIndexDlg::CChromaticityIndexDlg(CMainFrame& frame)
    : QDialog(&frame), frame_(frame), find_(new CFindDlg(&frame)), selection_(new CSampleSelectionDlg(&frame))
{
    setObjectName(QStringLiteral("CChromaticityIndexDlg"));
    setWindowTitle(QString::fromLatin1(kCaption));
    Build();
}

QLayout* CChromaticityIndexDlg::BuildSampleRows()
{
    auto* grid = new QGridLayout;
    file_ = ReadOnlyEdit(this, "1137", true);
    names_ = DropList(this, "1139");
    arrowCaption_ = ReadOnlyEdit(this, "1149", false);
    arrowCaption_->setAlignment(Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("File Name:"), this), 0, 0);
    grid->addWidget(file_, 0, 1, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), this), 1, 0);
    grid->addWidget(names_, 1, 1);
    // Each arrow button's id paired with the slot its click runs.
    const std::pair<const char*, void (CChromaticityIndexDlg::*)()> arrows[] = {
        {"1150", &CChromaticityIndexDlg::OnFirst}, {"1148", &CChromaticityIndexDlg::OnPrevious},
        {"1146", &CChromaticityIndexDlg::OnNext}, {"1147", &CChromaticityIndexDlg::OnLast}};
    const char* arrowTexts[] = {"  <<  ", "  <  ", "  >  ", "  >>  "};
    int column = 2;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = MakeButton(this, arrows[i].first, arrowTexts[i]);
        connect(b, &QPushButton::clicked, this, arrows[i].second);
        grid->addWidget(b, 1, column++);
        // After the second arrow the caption takes a column, giving << 2, < 3, caption 4, > 5, >>
        // 6 and Search 7; the file box spans columns 1 to 6.
        if (i == 1) grid->addWidget(arrowCaption_, 1, column++);
    }
    QPushButton* search = MakeButton(this, "7", "Search");
    connect(search, &QPushButton::clicked, this, &CChromaticityIndexDlg::OnSearch);
    grid->addWidget(search, 1, column);
    // Only the name list's column takes spare width.
    grid->setColumnStretch(1, 1);
    return grid;
}

QLayout* CChromaticityIndexDlg::BuildValueRows()
{
    auto* grid = new QGridLayout;
    spaces_ = DropList(this, "1140");
    grid->addWidget(new QLabel(QStringLiteral("Name of Index:"), this), 0, 0);
    grid->addWidget(spaces_, 0, 1, 1, 5);
    const char* labelIds[] = {"1199", "1200", "1201"};
    const char* valueIds[] = {"1138", "1143", "1144"};
    for (int i = 0; i < 3; ++i) {
        captions_[std::size_t(i)] = new QLabel(this);
        captions_[std::size_t(i)]->setObjectName(QString::fromLatin1(labelIds[i]));
        captions_[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for the longest caption, so the row keeps still when the space changes.
        captions_[std::size_t(i)]->setMinimumWidth(captions_[std::size_t(i)]->fontMetrics().horizontalAdvance(
                                                       QStringLiteral("HL*：")) + 8);
        values_[std::size_t(i)] = ReadOnlyEdit(this, valueIds[i], false);
        // Captions go in columns 0, 2 and 4 and values in 1, 3 and 5, under the space list
        // spanning 1 to 5.
        grid->addWidget(captions_[std::size_t(i)], 1, i * 2);
        grid->addWidget(values_[std::size_t(i)], 1, i * 2 + 1);
    }
    return grid;
}

QLayout* CChromaticityIndexDlg::BuildConditionRows()
{
    auto* row = new QHBoxLayout;
    light_ = DropList(this, "1084");
    aperture_ = DropList(this, "1085");
    specular_ = DropList(this, "1086");
    const std::pair<const char*, QComboBox*> lists[] = {
        {"Light:", light_}, {"Measuring Aperture:", aperture_}, {"SCI/SCE:", specular_}};
    for (const auto& [label, list] : lists) {
        // The three lists only show the stored settings; FillConditions fills them and they stay
        // disabled.
        list->setEnabled(false);
        row->addWidget(new QLabel(QString::fromUtf8(label), this));
        row->addWidget(list, 1);
    }
    return row;
}

void CChromaticityIndexDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildSampleRows());
    layout->addLayout(BuildValueRows());
    layout->addLayout(BuildConditionRows());

    auto* pictures = new QHBoxLayout;
    auto* simulation = new QGroupBox(QStringLiteral("Color Simulation"), this);
    auto* simulationLayout = new QVBoxLayout(simulation);
    swatch_ = new ColourSwatch(simulation);
    swatch_->setObjectName(QStringLiteral("1151"));
    swatch_->setMinimumSize(120, 120);
    simulationLayout->addWidget(swatch_);
    auto* diagramBox = new QGroupBox(QStringLiteral("Chromaticity Diagram"), this);
    diagramBox->setObjectName(QStringLiteral("1152"));
    auto* diagramLayout = new QVBoxLayout(diagramBox);
    diagram_ = new ChromaticityDiagram(diagramBox);
    diagramLayout->addWidget(diagram_);
    pictures->addWidget(simulation, 1);
    // The swatch and the diagram share the width 1 to 4.
    pictures->addWidget(diagramBox, 4);
    layout->addLayout(pictures, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> specs[] = {{"3", "Select Samples"}, {"6", "Measure"},
                                                         {"4", "Print"},          {"pdf", "Save as PDF..."},
                                                         {"5", "Export"},         {"2", "Exit"}};
    // Each button's id here must match its lookup by Button below, or the connect gets no sender.
    for (const auto& [id, text] : specs) buttons->addWidget(MakeButton(this, id, text));
    layout->addLayout(buttons);

    connect(Button("3"), &QPushButton::clicked, this, &CChromaticityIndexDlg::OnSelectSamples);
    connect(Button("6"), &QPushButton::clicked, this, &CChromaticityIndexDlg::OnMeasure);
    connect(Button("4"), &QPushButton::clicked, this, &CChromaticityIndexDlg::OnPrint);
    connect(Button("pdf"), &QPushButton::clicked, this, &CChromaticityIndexDlg::OnSavePdf);
    connect(Button("5"), &QPushButton::clicked, this, &CChromaticityIndexDlg::OnExport);
    connect(Button("2"), &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on the user's choice, so the setCurrentIndex calls in TakeEntry and
    // OnMeasure do not come back here.
    connect(names_, &QComboBox::activated, this, [this] { OnNameChange(); });
    connect(spaces_, &QComboBox::activated, this, &CChromaticityIndexDlg::OnSpaceChange);
    resize(900, 620);
}

QPushButton* CChromaticityIndexDlg::Button(const char* id) const
{
    // Buttons are direct children of the dialog; an unknown id gives null.
    return findChild<QPushButton*>(QString::fromLatin1(id), Qt::FindDirectChildrenOnly);
}

int CChromaticityIndexDlg::exec()
{
    InitDialog();
    return QDialog::exec();
}

void CChromaticityIndexDlg::InitDialog()
{
    // Only the resource's own texts are translated: the record names and
    // values of the last opening go first.
    RestoreWindowTexts(this);
    for (QComboBox* list : {names_, spaces_, light_, aperture_, specular_}) list->clear();
    for (QLineEdit* edit : {file_, arrowCaption_, values_[0], values_[1], values_[2]}) edit->clear();
    // The space list rows are the space codes 0 to 3 in order, so a row index is used as a space
    // code.
    for (int i = 0; i < analysis::kChromaticitySpaceCount; ++i)
        spaces_->addItem(QString::fromUtf8(colour::ColourSystemName(i).data(), qsizetype(colour::ColourSystemName(i).size())));
    TranslateWindow(this, kCaption);
    spaces_->setCurrentIndex(0);
    space_ = 0;
    FillConditions();
    file_->setText(QString::fromStdString(AppRecords().Path(records::kSampleList)));
    FillAllNames();
    // With an empty list TakeEntry(-1) leaves no sample, and Refresh shows the figures of a
    // default record.
    TakeEntry(names_->count() > 0 ? 0 : -1);
    names_->setFocus();
}

void CChromaticityIndexDlg::FillConditions()
{
    // The four arrays run in parallel by k: list, setting key, name function and entry count.
    const std::pair<QComboBox*, SettingKey> lists[] = {
        {light_, SettingKey::main_source}, {aperture_, SettingKey::biaozhunguancha}, {specular_, SettingKey::hg_mode}};
    std::string_view (*names[])(int) = {colour::IlluminantName, colour::ApertureName, colour::SpecularName};
    const int counts[] = {colour::kIlluminantCount, colour::kApertureCount, colour::kSpecularCount};
    for (int k = 0; k < 3; ++k) {
        QComboBox* list = lists[k].first;
        list->clear();
        for (int i = 0; i < counts[k]; ++i) {
            const std::string_view name = names[k](i);
            list->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
        }
        // The stored setting's text picks the starting entry through SelectStartingWith.
        SelectStartingWith(list, QString::fromStdString(ReadSetting(lists[k].second)));
    }
}

void CChromaticityIndexDlg::FillNames(const std::vector<std::size_t>& positions)
{
    const records::RecordList& samples = AppRecords().List(records::kSampleList);
    std::vector<std::string> names;
    // samples[p] is unchecked, so every position must lie below the list's count.
    for (std::size_t p : positions) names.emplace_back(records::RecordName(samples[p]));
    names_->clear();
    // ListControlOrder gives indices into names in display order; each entry keeps positions[i] so
    // it maps back to its record, and only the shown text is converted from GBK.
    for (std::size_t i : records::ListControlOrder(names, true)) {
        names_->addItem(QString::fromStdString(platform::GbkToUtf8(names[i])));
        names_->setItemData(names_->count() - 1, static_cast<qulonglong>(positions[i]), kRecordIndexRole);
    }
}

void CChromaticityIndexDlg::FillAllNames()
{
    std::vector<std::size_t> all(AppRecords().Count(records::kSampleList));
    // Positions 0 to count - 1: every sample.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    FillNames(all);
}

int CChromaticityIndexDlg::EntryOf(std::size_t position) const
{
    // A linear search over the entries; -1 when the position is not listed.
    for (int row = 0; row < names_->count(); ++row)
        if (PositionOf(names_, row) == position) return row;
    return -1;
}

std::vector<std::string> CChromaticityIndexDlg::ListedNames() const
{
    std::vector<std::string> names;
    // Raw names in list order; an entry whose position At does not find is skipped.
    for (int row = 0; row < names_->count(); ++row)
        if (const T_FILE_NODE* r = AppRecords().At(records::kSampleList, PositionOf(names_, row)))
            names.emplace_back(records::RecordName(*r));
    return names;
}

void CChromaticityIndexDlg::TakeEntry(int row)
{
    // Row -1 clears the selection, and the sample with it.
    names_->setCurrentIndex(row);
    const T_FILE_NODE* record =
        row >= 0 ? AppRecords().At(records::kSampleList, PositionOf(names_, row)) : nullptr;
    // A copy, so the shown sample keeps its values whatever later happens to the list.
    sample_ = record ? std::optional<T_FILE_NODE>(*record) : std::nullopt;
    arrowCaption_->setText(TrQ("Move Record"));
    Refresh();
}

void CChromaticityIndexDlg::Refresh()
{
    const auto captions = analysis::CoordinateCaptions(space_);
    for (std::size_t i = 0; i < 3; ++i)
        captions_[i]->setText(TrQ(captions[i]));
    // The illuminant is read from the setting on each refresh and used for the Hunter Lab figures.
    const int illuminant = colour::IlluminantCode(ReadSetting(SettingKey::main_source));
    const T_FILE_NODE shown = sample_.value_or(T_FILE_NODE{});
    const auto coordinates = analysis::ChromaticityCoordinates(space_, shown, illuminant);
    // Coordinates are missing only for a space outside 0 to 3: then the values read 0.000 and the
    // diagram shows its error text.
    const analysis::Coordinates values = coordinates.value_or(analysis::Coordinates{});
    for (std::size_t i = 0; i < 3; ++i) values_[i]->setText(QString::fromStdString(analysis::ThreeDecimals(values[i])));
    diagram_->SetCoordinates(coordinates);
    swatch_->SetColour(analysis::SwatchColour(shown));
}

void CChromaticityIndexDlg::OnNameChange() { TakeEntry(names_->currentIndex()); }

void CChromaticityIndexDlg::OnFirst()
{
    if (names_->count() > 0) TakeEntry(0);
}

void CChromaticityIndexDlg::OnPrevious()
{
    // Does nothing on the first entry or with none selected (-1).
    if (names_->currentIndex() > 0) TakeEntry(names_->currentIndex() - 1);
}

void CChromaticityIndexDlg::OnNext()
{
    const int row = names_->currentIndex();
    // A row of -1 means no entry, so nothing moves.
    if (row >= 0 && row + 1 < names_->count()) TakeEntry(row + 1);
}

void CChromaticityIndexDlg::OnLast()
{
    if (names_->count() > 0) TakeEntry(names_->count() - 1);
}

void CChromaticityIndexDlg::OnSpaceChange(int space)
{
    space_ = space;
    Refresh();
}

void CChromaticityIndexDlg::OnSearch()
{
    find_->SetListSelector(records::kSampleList);
    if (find_->exec() != QDialog::Accepted) return;
    // The name is looked up in the whole sample list, not only the listed entries.
    const int position = records::FindIndexByName(AppRecords().List(records::kSampleList), find_->ResultRecordName());
    if (position < 0) {
        ShowTrMessage(this, "There is no matching record!");
        return;
    }
    // A record left out by "Select Samples" brings the whole list back.
    if (EntryOf(std::size_t(position)) < 0) FillAllNames();
    TakeEntry(EntryOf(std::size_t(position)));
}

void CChromaticityIndexDlg::OnMeasure()
{
    frame_.RunCommand(cmd::SampleMeasurement);
    // The frame sets newRecordStored to 1 only when the measurement stored a record.
    if (frame_.newRecordStored != 1) return;
    FillAllNames();
    const std::vector<std::string> names = ListedNames();
    // The new record's entry is found by its name among the refilled entries.
    const auto entry = analysis::JustStoredEntry(names, records::RecordName(frame_.lastStoredRecord));
    names_->setCurrentIndex(entry ? int(*entry) : -1);
    // The sample is the frame's stored record, not one read back from the list.
    sample_ = frame_.lastStoredRecord;
    arrowCaption_->setText(TrQ("Move Record"));
    Refresh();
    // Clearing the flag keeps a later Measure from taking this record as its own.
    frame_.newRecordStored = 0;
}

void CChromaticityIndexDlg::OnSelectSamples()
{
    if (selection_->exec() != QDialog::Accepted) return;
    // The chosen positions replace the list, and its first entry becomes the sample.
    FillNames(selection_->Chosen());
    TakeEntry(names_->count() > 0 ? 0 : -1);
}

void CChromaticityIndexDlg::OnExport()
{
    if (!sample_) return;
    const auto confirm = [this] {
        return ShowCaptionedMessage(this, TrQ("prompt"), TrQ("In databases have the same entry, cover?"),
                                    MsgButtons::OkCancel, MsgIcon::Question) == MsgAnswer::Ok;
    };
    // The confirm lambda gives true only on OK; the record is stamped with the current time.
    const measure::StoreOutcome outcome = analysis::ExportToDatabase(AppRecords(), *sample_, std::time(nullptr), confirm);
    // A failed write was reported by the record store; a cancel stops silently.
    if (measure::Stored(outcome)) ShowTrMessage(this, "Success, the record placed in the file", MsgButtons::Ok,
                                                MsgIcon::Information);
}

reports::ReportRequest CChromaticityIndexDlg::Request() const
{
    reports::ReportRequest request;
    request.kind = reports::ReportKind::Chromaticity;
    // Names in list order, converted from GBK to UTF-8 for the report.
    for (const std::string& name : ListedNames()) request.sampleNames.push_back(platform::GbkToUtf8(name));
    request.colourSpace = space_;
    return request;
}

void CChromaticityIndexDlg::OnPrint() { PrintReport(this, frame_.Printer(), Request()); }

void CChromaticityIndexDlg::OnSavePdf() { SaveReportAsPdf(this, Request()); }

void ShowChromaticityIndex(CMainFrame& frame)
{
    // The dialog is a direct child of the frame, so one made earlier is found and reused.
    auto* dialog = frame.findChild<CChromaticityIndexDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new CChromaticityIndexDlg(frame);
    dialog->exec();
}
