/*
 * Exports the chosen quantities of ticked records to a CSV file. Mode 0 lists standards; mode 1
 * lists samples and takes a standard from the combo. The constructor builds the check boxes, ticks
 * those of the stored colour system and fills the lists. OnExport turns the ticked boxes into
 * column flags, looks up each ticked name in the record store and passes the job to AppendCsv.
 * Tests can replace the file pickers through the FileChooser members.
 */
#include "app/shell/ChromaticityExportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "app/i18n/QtTranslate.h"
#include "app/i18n/Translator.h"
#include "app/shell/AppRecords.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/CheckList.h"
#include "app/shell/MessageBox.h"
#include "app/shell/RecordListControl.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "records/CsvExport.h"
#include "records/RecordLookup.h"

namespace {

// Translation scope for the dialog's widget texts.
constexpr const char* kScope = "Chromaticity Export";

// Column code of each check box.
const std::map<int, int> kColumnOfBox = {
    {1109, records::kCsvL},       {1112, records::kCsvA},       {1115, records::kCsvB},
    {1118, records::kCsvC},       {1121, records::kCsvH},       {1110, records::kCsvHunterL},
    {1113, records::kCsvHunterA}, {1116, records::kCsvHunterB}, {1119, records::kCsvWhitenessHunter},
    {1122, records::kCsvWhitenessIso}, {1120, records::kCsvYellowness}, {1111, records::kCsvX},
    {1114, records::kCsvY},       {1117, records::kCsvZ},       {1125, records::kCsvConditions},
    {1124, records::kCsvTestTime}};

QString SaveWithDialog(QWidget* parent, const QString& initialPath)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setNameFilter(TrQ("CSV Files (*.csv)") + QStringLiteral(";;") + TrQ("All Files (*.*)"));
    // Passing false turns on the overwrite confirmation for an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(initialPath);
    // Returns an empty text when the user cancels or nothing is selected, which callers treat as
    // "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString BrowseWithDialog(QWidget* parent, const QString& initialPath)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Open mode with AnyFile accepts a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);  // a new name may be typed
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setNameFilter(TrQ("Tavella file(*.csv)") + QStringLiteral(";;") + TrQ("All Files (*.*)"));
    dialog.selectFile(initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// Record lookups compare GBK text, so names from the widgets are converted before searching.
std::string Gbk(const QString& text) { return platform::Utf8ToGbk(text.toStdString()); }

}  // namespace

CChromaticityExportDlg::CChromaticityExportDlg(int mode, QWidget* parent)
    : QDialog(parent), mode_(mode == 1 ? 1 : 0), records_(new QListWidget(this)), standards_(new QComboBox(this)),
      path_(new QLineEdit(this)), saveChooser_(SaveWithDialog), browseChooser_(BrowseWithDialog)
{
    setObjectName(QStringLiteral("CChromaticityExportDlg"));
    records_->setObjectName(QStringLiteral("1108"));
    records_->setMinimumSize(220, 260);
    standards_->setObjectName(QStringLiteral("1129"));
    path_->setObjectName(QStringLiteral("1127"));
    path_->setMinimumWidth(320);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Please select the sample to be exported:"), this));
    left->addWidget(records_, 1);
    auto* selectAll = new QPushButton(QStringLiteral("Select All"), this);
    selectAll->setObjectName(QStringLiteral("1126"));
    left->addWidget(selectAll);
    left->addWidget(new QLabel(QStringLiteral("Please select a standard:"), this));
    left->addWidget(standards_);

    auto* indexGroup = new QGroupBox(QStringLiteral("Chromaticity Index"), this);
    auto* grid = new QGridLayout(indexGroup);
    // The last argument is the grid column: Lab boxes in column 0, Hunter and whiteness in 1, XYZ
    // and yellowness in 2.
    AddBoxes(grid, {{1109, "L*"}, {1112, "a*"}, {1115, "b*"}, {1118, "c*"}, {1121, "h*"}}, 0);
    AddBoxes(grid, {{1110, "Hunter L"}, {1113, "Hunter a"}, {1116, "Hunter b"}, {1119, "WH"}, {1122, "WI"}}, 1);
    AddBoxes(grid, {{1111, "X"}, {1114, "Y"}, {1117, "Z"}, {1120, "YI"}}, 2);
    auto* statusGroup = new QGroupBox(QStringLiteral("Test Status"), this);
    auto* statusGrid = new QGridLayout(statusGroup);
    AddBoxes(statusGrid, {{1124, "Test Time"}, {1125, "SCI/SCE"}}, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(indexGroup);
    right->addWidget(statusGroup);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* target = new QHBoxLayout;
    target->addWidget(new QLabel(QStringLiteral("Export to:"), this));
    target->addWidget(path_, 1);
    auto* browse = new QPushButton(QStringLiteral("Browse"), this);
    browse->setObjectName(QStringLiteral("1130"));
    target->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(target);
    const auto buttons = AddButtonRow(this, layout, {{1, "Export"}, {2, "Exit"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CChromaticityExportDlg::OnExport);
    connect(browse, &QPushButton::clicked, this, &CChromaticityExportDlg::OnBrowse);
    // Select All only ticks; there is no button that unticks all.
    connect(selectAll, &QPushButton::clicked, this, [this] { TickAll(records_, true); });

    TranslateWindow(this, kScope);
    // The title is set after TranslateWindow and chooses the export kind by mode.
    setWindowTitle(TrQ(mode_ == 0 ? "Export Chromaticity Data" : "Export Color Diff Data"));
    path_->setText(QString::fromStdString(platform::DataFolder() + (mode_ == 0 ? "TargetData.csv" : "SampleData.csv")));
    // Must run after every AddBoxes call, since it sets every box in boxes_.
    PreCheckColourSystem();
    // Only colour-difference export uses a standard, so the combo is disabled in mode 0.
    standards_->setEnabled(mode_ == 1);
    // Selector 0 lists standards and 1 lists samples, matching the store list that OnExport
    // searches for each mode.
    FillCheckList(records_, mode_ == 0 ? 0 : 1);
    if (mode_ == 1) {
        // A throw-away list control gives the standards' names in the order the lists show them;
        // only the texts are copied into the combo.
        QListWidget ordered;
        FillRecordList(&ordered, 0);
        for (int i = 0; i < ordered.count(); ++i) standards_->addItem(ordered.item(i)->text());
        // Selects the first standard, or nothing when there are none.
        standards_->setCurrentIndex(standards_->count() > 0 ? 0 : -1);
    }
}

void CChromaticityExportDlg::AddBoxes(QGridLayout* grid, std::initializer_list<std::pair<int, const char*>> boxes,
                                      int column)
{
    int row = 0;
    // Boxes go down the given column, one row each, and are indexed by id for Box and OnExport.
    for (const auto& [id, text] : boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        grid->addWidget(box, row++, column);
        boxes_[id] = box;
    }
}

QCheckBox* CChromaticityExportDlg::Box(int id) const
{
    const auto found = boxes_.find(id);
    // Returns null for an id that AddBoxes never created.
    return found == boxes_.end() ? nullptr : found->second;
}

void CChromaticityExportDlg::PreCheckColourSystem()
{
    // The setting's text read as a number: the default "CIE L*a*b*" reads as 0.
    const int system = std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str());
    std::vector<int> ids;
    switch (system) {
    case 0: ids = {1109, 1112, 1115, 1118, 1121}; break;
    case 1: ids = {1109, 1112, 1115}; break;
    case 2: ids = {1111, 1114, 1117}; break;
    case 3: ids = {1110, 1113, 1116}; break;
    default: break;
    }
    // Every box is set, so boxes not in the list are unticked. That includes the test-status
    // boxes. An unknown system code leaves all boxes unticked.
    for (auto& [id, box] : boxes_) box->setChecked(std::find(ids.begin(), ids.end(), id) != ids.end());
}

void CChromaticityExportDlg::Tick(const std::vector<std::size_t>& positions) { TickPositions(records_, positions); }

void CChromaticityExportDlg::OnBrowse()
{
    // The path field is the starting point, and a cancelled choice leaves it unchanged.
    const QString chosen = browseChooser_(this, path_->text());
    if (chosen.isEmpty()) return;
    path_->setText(chosen);
    const std::string path = chosen.toStdString();
    if (!platform::FileExists(path)) {
        // Creates an empty file only when none exists. Append mode would not truncate it anyway.
        if (std::FILE* created = std::fopen(path.c_str(), "ab")) std::fclose(created);
    }
}

void CChromaticityExportDlg::OnExport()
{
    // Asks for the target again, starting from the path field, and cancelling exports nothing.
    const QString chosen = saveChooser_(this, path_->text());
    if (chosen.isEmpty()) return;
    path_->setText(chosen);

    records::CsvExportJob job;
    job.mode = mode_ == 1 ? records::CsvMode::kColourDifference : records::CsvMode::kChromaticity;
    // The flags are indexed by column code, and only the columns listed in kColumnOfBox are set
    // here.
    for (const auto& [id, column] : kColumnOfBox) job.chosen[static_cast<std::size_t>(column)] = boxes_.at(id)->isChecked();
    // The list searched is the one FillCheckList showed for this mode.
    const records::RecordList& shown = AppRecords().List(mode_ == 1 ? 1 : 0);
    for (const QString& name : TickedNames(records_)) {
        const int index = records::FindIndexByName(shown, Gbk(name));
        // A ticked name that is not found in the list is skipped.
        if (index >= 0) job.records.push_back(shown[static_cast<std::size_t>(index)]);
    }
    const records::RecordList& standards = AppRecords().List(0);
    // The standard is always looked up among the standards (list 0), but it is only attached in
    // mode 1.
    const int standard = records::FindIndexByName(standards, Gbk(standards_->currentText()));
    // Points into the store returned by AppRecords, which outlives this call.
    if (mode_ == 1 && standard >= 0) job.standard = &standards[static_cast<std::size_t>(standard)];

    // AppendCsv gets the translator as a callback, so the file's texts follow the current
    // language.
    const records::CsvResult result = records::AppendCsv(chosen.toStdString(), job, SettingsColourSettings(),
                                                         [](std::string_view english) { return ::tr(english); });
    const bool ok = result == records::CsvResult::kExported;
    // Success shows an information icon and every other result a warning, each with the result's
    // own message.
    ShowTrMessage(this, records::CsvResultMessage(result), MsgButtons::Ok, ok ? MsgIcon::Information : MsgIcon::Warning);
}
