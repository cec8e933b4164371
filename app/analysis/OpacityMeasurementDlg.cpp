/*
 * Builds and runs the opacity window. Two identical base groups each offer a list kind, a sorted
 * name list, search and measure, and each feeds its chosen record into the shared OpacityTable.
 * Changing a group's kind refills its names through OnListChange, which clears the selection and
 * then passes through OnNameChange. Choosing a name stores the record in the group and sends it on
 * to the table. The report buttons hand the two stored records over in a ReportRequest.
 */
#include "app/analysis/OpacityMeasurementDlg.h"

#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/FindDlg.h"
#include "app/analysis/IndexDialogParts.h"
#include "app/analysis/OpacityTable.h"
#include "app/i18n/QtTranslate.h"
#include "app/measure/MeasurementViews.h"
#include "app/reports/ReportOutput.h"
#include "app/shell/AppRecords.h"
#include "app/shell/Commands.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MessageBox.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "platform/CodePage.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace {

// The resource's caption names the translation scope.
constexpr const char* kCaption = "Opacity Measurement";
// Each name entry keeps the record's name as stored, for the lookup.
constexpr int kStoredNameRole = Qt::UserRole + 2;

// The names of a record list in alphabetical order, letters compared without case.
std::vector<std::string> SortedNames(const records::RecordList& list)
{
    std::vector<std::string> names;
    for (const T_FILE_NODE& r : list) names.emplace_back(records::RecordName(r));
    // The collator compares UTF-8 text, but the vector keeps the stored bytes so that entries can
    // carry them for lookup.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps names that compare equal, such as ones differing only in case, in their
    // list order.
    std::stable_sort(names.begin(), names.end(), [&collator](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(platform::GbkToUtf8(a)),
                                QString::fromStdString(platform::GbkToUtf8(b))) < 0;
    });
    return names;
}

}  // namespace

OpacityMeasurementDlg::OpacityMeasurementDlg(CMainFrame& frame) : QDialog(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("OpacityMeasurementDlg"));
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    // Object names of the path field, kind list, name list, search button and measure button, in
    // the order BuildGroup reads them.
    const char* const whiteIds[5] = {"1252", "1254", "1221", "1248", "1136"};
    const char* const blackIds[5] = {"1253", "1017", "1222", "1249", "1137"};
    groups->addWidget(BuildGroup(0, "White Base Sample", whiteIds));
    groups->addWidget(BuildGroup(1, "Black Base Sample", blackIds));
    layout->addLayout(groups);
    auto* swatches = new QHBoxLayout;
    const char* swatchIds[2] = {"1228", "1238"};
    for (int g = 0; g < 2; ++g) {
        groups_[g].swatch = new ColourSwatch(this);
        groups_[g].swatch->setObjectName(QString::fromLatin1(swatchIds[g]));
        groups_[g].swatch->setMinimumHeight(70);
        // Swatches start in the button colour until a record is chosen.
        groups_[g].swatch->SetColour(palette().color(QPalette::Button));
        swatches->addWidget(groups_[g].swatch);
    }
    layout->addLayout(swatches);
    table_ = new OpacityTable(this);
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> specs[] = {
        {"1247", "Print"}, {"pdf", "Save as PDF..."}, {"1251", "Print to Word"}, {"1", "Exit"}};
    // The connects below look these buttons up through Button by id, so the ids there must match
    // these.
    for (const auto& [id, text] : specs) buttons->addWidget(MakeButton(this, id, text));
    layout->addLayout(buttons);
    connect(Button("1247"), &QPushButton::clicked, this, &OpacityMeasurementDlg::OnPrint);
    connect(Button("pdf"), &QPushButton::clicked, this, &OpacityMeasurementDlg::OnSavePdf);
    connect(Button("1251"), &QPushButton::clicked, this, &OpacityMeasurementDlg::OnWord);
    connect(Button("1"), &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 520);
    // InitDialog runs last because its OnListChange calls use the table and the swatches built
    // above.
    InitDialog();
}

QGroupBox* OpacityMeasurementDlg::BuildGroup(int g, const char* title, const char* const ids[5])
{
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* grid = new QGridLayout(box);
    Group& group = groups_[g];
    group.path = new QLineEdit(box);
    group.path->setObjectName(QString::fromLatin1(ids[0]));
    group.path->setReadOnly(true);
    group.kind = new QComboBox(box);
    group.kind->setObjectName(QString::fromLatin1(ids[1]));
    group.names = new QComboBox(box);
    group.names->setObjectName(QString::fromLatin1(ids[2]));
    group.search = MakeButton(box, ids[3], "Search");
    group.measure = MakeButton(box, ids[4], "Measure");
    grid->addWidget(new QLabel(QStringLiteral("File Path:"), box), 0, 0);
    grid->addWidget(group.path, 0, 1, 1, 2);
    grid->addWidget(group.kind, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), box), 2, 0);
    grid->addWidget(group.names, 2, 1, 1, 2);
    grid->addWidget(group.search, 3, 1);
    grid->addWidget(group.measure, 3, 2);
    // activated fires only on a user's choice, not on the index changes made in code; those places
    // call the handlers themselves.
    connect(group.kind, &QComboBox::activated, this, [this, g] { OnListChange(g); });
    connect(group.names, &QComboBox::activated, this, [this, g] { OnNameChange(g); });
    connect(group.search, &QPushButton::clicked, this, [this, g] { OnSearch(g); });
    connect(group.measure, &QPushButton::clicked, this, [this, g] { OnMeasure(g); });
    return box;
}

QPushButton* OpacityMeasurementDlg::Button(const char* id) const
{
    // Only direct children are searched; the search and measure buttons belong to their group
    // boxes and are not found here.
    return findChild<QPushButton*>(QString::fromLatin1(id), Qt::FindDirectChildrenOnly);
}

void OpacityMeasurementDlg::InitDialog()
{
    TranslateWindow(this, kCaption);
    // The system and illuminant are read from the settings once per opening; atoi gives 0 for text
    // that is not a number.
    table_->SetSystem(std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str()));
    table_->SetIlluminant(colour::IlluminantCode(ReadSetting(SettingKey::main_source)));
    for (int g = 0; g < 2; ++g) {
        QComboBox* kind = groups_[g].kind;
        kind->addItem(TrQ("Standard Record"), 0);
        kind->addItem(TrQ("Sample Record"), 1);
        // Both groups start on the sample records, the item with data 1.
        kind->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the names are filled by an explicit call.
        OnListChange(g);
    }
}

int OpacityMeasurementDlg::KindOf(int g) const
{
    const QComboBox* kind = groups_[g].kind;
    // Before any item exists, the sample list is assumed.
    return kind->currentIndex() < 0 ? records::kSampleList : kind->currentData().toInt();
}

void OpacityMeasurementDlg::OnListChange(int g)
{
    Group& group = groups_[g];
    const int kind = KindOf(g);
    group.names->clear();
    group.path->setText(QString::fromStdString(AppRecords().Path(kind)));
    for (const std::string& name : SortedNames(AppRecords().List(kind))) {
        group.names->addItem(QString::fromStdString(platform::GbkToUtf8(name)));
        // The stored bytes go in kStoredNameRole because the shown text is converted and is what
        // the user sees, while lookup needs the name as stored.
        group.names->setItemData(group.names->count() - 1, QByteArray::fromStdString(name), kStoredNameRole);
    }
    // After a refill no name is chosen, so OnNameChange clears the group's record and its table
    // column.
    group.names->setCurrentIndex(-1);
    OnNameChange(g);
}

void OpacityMeasurementDlg::OnNameChange(int g)
{
    Group& group = groups_[g];
    const int row = group.names->currentIndex();
    if (row < 0) {
        group.record.reset();
    } else {
        const QByteArray name = group.names->itemData(row, kStoredNameRole).toByteArray();
        // Looked up by stored bytes in the group's current list; the group then holds its own
        // record, so the table and the report read that record.
        group.record = records::GetRecordByName(&AppRecords().List(KindOf(g)), name.constData(), false);
        group.swatch->SetColour(analysis::SwatchColour(*group.record));
    }
    // Group 0 feeds the white column and group 1 the black column.
    if (g == 0) table_->SetWhite(group.record);
    else table_->SetBlack(group.record);
}

void OpacityMeasurementDlg::OnMeasure(int g)
{
    const int kind = KindOf(g);
    // Measurement runs as a main-window command; newRecordStored equal to 1 means a record was
    // stored, and it is cleared so the next caller does not see it.
    frame_.RunCommand(kind == records::kSampleList ? cmd::SampleMeasurement : cmd::StandardMeasurement);
    if (frame_.newRecordStored != 1) return;
    frame_.newRecordStored = 0;
    OnListChange(g);
    // The other group is refilled only when it shows the same list, the only list that gained an
    // entry; a refilled group loses its selection.
    if (KindOf(1 - g) == kind) OnListChange(1 - g);
}

void OpacityMeasurementDlg::OnSearch(int g)
{
    CFindDlg find(this);
    find.SetListSelector(KindOf(g));
    if (find.exec() != QDialog::Accepted) return;
    const std::string name = find.ResultRecordName();
    QComboBox* names = groups_[g].names;
    const int row = names->findData(QByteArray::fromStdString(name), kStoredNameRole);
    // The name must exist both among the records and among the entries, compared as stored bytes;
    // either miss shows the message and keeps the current choice.
    if (records::FindIndexByName(AppRecords().List(KindOf(g)), name) < 0 || row < 0) {
        ShowTrMessage(this, "There is no matching record!");
        return;
    }
    names->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, so OnNameChange is called directly to update the
    // record, swatch and table.
    OnNameChange(g);
}

reports::ReportRequest OpacityMeasurementDlg::Request() const
{
    reports::ReportRequest request;
    request.kind = reports::ReportKind::Opacity;
    // The report gets the same records the table shows; a group with no choice passes nothing.
    request.white = groups_[0].record;
    request.black = groups_[1].record;
    return request;
}

void OpacityMeasurementDlg::OnPrint() { PrintReport(this, frame_.Printer(), Request()); }

void OpacityMeasurementDlg::OnSavePdf() { SaveReportAsPdf(this, Request()); }

void OpacityMeasurementDlg::OnWord() { WriteWordReport(this, Request()); }

void ShowOpacityMeasurement(CMainFrame& frame)
{
    // The dialog lives on the stack and is made again for every opening, so no choice carries over
    // between openings.
    OpacityMeasurementDlg dialog(frame);
    dialog.exec();
}
