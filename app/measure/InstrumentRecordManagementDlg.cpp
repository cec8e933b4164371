/*
 * Builds the dialog listing the instrument's standards and the samples of one chosen standard,
 * read through a transfer runner that shows progress. Reading the standards resets the chosen
 * standard and the sample side, and clicking a standard row makes it current and reads its
 * samples. Store passes the selected rows to the PC record store with the typed prefix, and Delete
 * All removes the instrument's records and reads the list again. The members standardTotal,
 * sampleTotal, currentStandard and the prefixes are kept in step with the edits by UpdateData.
 */
#include "app/measure/InstrumentRecordManagementDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/connection/ResultCodeText.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/measure/BatchStore.h"
#include "app/measure/InstrumentCall.h"
#include "app/shell/MessageBox.h"

namespace {

// Passed as the record number when deleting the standards.
constexpr uint16_t kAllRecords = 0xFFFF;
constexpr const char* kColumns[6] = {"Index", "L*", "a*", "b*", "C*", "h*"};

QString Fixed3(float v) { return QString::asprintf("%.3f", static_cast<double>(v)); }

QTableWidget* RecordTable(QWidget* parent, const char* id)
{
    // Six columns of 60 pixels; the minimum width adds 24 pixels to the 360 the columns take.
    auto* table = new QTableWidget(0, 6, parent);
    table->setObjectName(QString::fromLatin1(id));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(true);
    table->verticalHeader()->hide();
    for (int c = 0; c < 6; ++c) table->setColumnWidth(c, 60);
    table->setMinimumWidth(6 * 60 + 24);
    return table;
}

QLineEdit* Edit(QWidget* parent, const char* id, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* id, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(id));
    // No button becomes the default, so Enter in a prefix edit does not store or delete.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CInstrumentRecordManagementDlg::CInstrumentRecordManagementDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CInstrumentRecordManagementDlg"));
    setWindowTitle(QStringLiteral("Instrument Record Management"));
    Build();
}

QPushButton* CInstrumentRecordManagementDlg::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

void CInstrumentRecordManagementDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    // Builds one side as a group with its table, total and prefix edits and its four buttons, and
    // hands the grid back so a side can take more rows.
    auto side = [&](const char* title, QTableWidget*& list, const char* listId, QLineEdit*& total,
                    const char* totalId, QLineEdit*& prefix, const char* prefixId, const char* store,
                    const char* remove, const char* reload, const char* selectAll) {
        auto* group = new QGroupBox(QString::fromUtf8(title), this);
        auto* grid = new QGridLayout(group);
        list = RecordTable(group, listId);
        grid->addWidget(list, 0, 0, 1, 4);
        grid->addWidget(new QLabel(QStringLiteral("Total:"), group), 1, 0);
        total = Edit(group, totalId, true);
        grid->addWidget(total, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Prefix:"), group), 1, 2);
        prefix = Edit(group, prefixId, false);
        grid->addWidget(prefix, 1, 3);
        grid->addWidget(::Button(group, store, "Store"), 2, 0);
        grid->addWidget(::Button(group, remove, "Delete All"), 2, 1);
        grid->addWidget(::Button(group, reload, "Reload"), 2, 2);
        grid->addWidget(::Button(group, selectAll, "Select All"), 2, 3);
        sides->addWidget(group);
        return grid;
    };
    side("Standard Record List", standardList_, "1256", standardTotalEdit_, "1260", standardPrefixEdit_, "1262",
         "1137", "1258", "1139", "1263");
    QGridLayout* samples = side("Sample Record List", sampleList_, "1257", sampleTotalEdit_, "1261",
                                samplePrefixEdit_, "1265", "1138", "1259", "1140", "1264");
    // Only the sample side gets row 3 with the current standard number.
    samples->addWidget(new QLabel(QStringLiteral("Current Standard:"), this), 3, 0, 1, 2);
    currentStandardEdit_ = Edit(this, "1266", true);
    samples->addWidget(currentStandardEdit_, 3, 2, 1, 2);
    layout->addLayout(sides);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setValue(0);
    // Shown while a list is read from the instrument.
    progress_->hide();
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    layout->addWidget(progress_);
    layout->addWidget(status_);
    runner_ = TransferRunner(progress_, status_);

    connect(standardList_, &QTableWidget::cellClicked, this, [this](int row, int) { OnStandardClicked(row); });
    connect(Button(1137), &QPushButton::clicked, this, &CInstrumentRecordManagementDlg::OnStoreStandards);
    connect(Button(1138), &QPushButton::clicked, this, &CInstrumentRecordManagementDlg::OnStoreSamples);
    connect(Button(1258), &QPushButton::clicked, this, &CInstrumentRecordManagementDlg::OnDeleteStandards);
    connect(Button(1259), &QPushButton::clicked, this, &CInstrumentRecordManagementDlg::OnDeleteSamples);
    connect(Button(1139), &QPushButton::clicked, this, &CInstrumentRecordManagementDlg::ReadStandards);
    // Reload on the sample side does nothing until a standard has been chosen.
    connect(Button(1140), &QPushButton::clicked, this, [this] {
        if (currentStandard != 0) ReadSamples();
    });
    // Select All selects every row and gives the table focus, so the selection shows as active.
    for (auto [id, list] : {std::pair{1263, standardList_}, std::pair{1264, sampleList_}})
        connect(Button(id), &QPushButton::clicked, this, [list] {
            list->selectAll();
            list->setFocus();
        });
}

int CInstrumentRecordManagementDlg::exec()
{
    TranslateWindow(this);
    QStringList titles;
    // The column headings are not widget texts, so each is translated on its own.
    for (const char* c : kColumns) titles << TrQ(c);
    standardList_->setHorizontalHeaderLabels(titles);
    sampleList_->setHorizontalHeaderLabels(titles);
    // Up and modal before the first list is read, so the reading shows its progress.
    setWindowModality(Qt::ApplicationModal);
    show();
    ReadStandards();
    return QDialog::exec();
}

void CInstrumentRecordManagementDlg::UpdateData(bool save)
{
    // Saving reads only the prefixes; the totals and the current standard are kept in the members
    // and only written out to their edits.
    if (save) {
        standardPrefix = standardPrefixEdit_->text();
        samplePrefix = samplePrefixEdit_->text();
        return;
    }
    standardTotalEdit_->setText(QString::number(standardTotal));
    sampleTotalEdit_->setText(QString::number(sampleTotal));
    standardPrefixEdit_->setText(standardPrefix);
    samplePrefixEdit_->setText(samplePrefix);
    currentStandardEdit_->setText(QString::number(currentStandard));
}

void CInstrumentRecordManagementDlg::ReadStandards() { ReadList(0); }
void CInstrumentRecordManagementDlg::ReadSamples() { ReadList(1); }

void CInstrumentRecordManagementDlg::ReadList(int kind)
{
    UpdateData(true);
    // The kind picks the table, cache and total together: 0 the standards, anything else the
    // samples.
    QTableWidget* list = kind == 0 ? standardList_ : sampleList_;
    std::vector<InstrumentRecord>& cache = kind == 0 ? standardRecords : sampleRecords;
    int& total = kind == 0 ? standardTotal : sampleTotal;
    list->setRowCount(0);
    cache.clear();
    // Samples belong to one standard, so rereading the standards drops the current standard and
    // the whole sample side.
    if (kind == 0) {
        currentStandard = 0;
        sampleList_->setRowCount(0);
        sampleRecords.clear();
        sampleTotal = 0;
    }
    // The standards are read with standard number 0; the samples with the current standard's
    // number.
    const auto standard = static_cast<uint16_t>(kind == 0 ? 0 : currentStandard);
    progress_->show();
    // The runner drives the read and updates the progress bar and status label as it reports.
    const measure::InstrumentList read = runner_.Run([&](const measure::TransferProgress& progress) {
        return measure::ReadWholeList(MeasureInstrument(), static_cast<uint8_t>(kind), standard, progress);
    });
    progress_->hide();
    // A list that cannot be read stays empty without a word.
    total = read.rc == PV_SUCCESS ? read.heldCount : 0;
    cache = read.records;
    list->setRowCount(static_cast<int>(cache.size()));
    for (int row = 0; row < static_cast<int>(cache.size()); ++row) {
        const InstrumentRecord& r = cache[static_cast<std::size_t>(row)];
        const QString cells[6] = {QString::number(r.number), Fixed3(r.L), Fixed3(r.a), Fixed3(r.b), Fixed3(r.C),
                                  Fixed3(r.h)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // The record number is kept in the item's data, because the shown text may become "*
            // 3" once the standard is marked.
            if (c == 0) item->setData(Qt::UserRole, int(r.number));
            list->setItem(row, c, item);
        }
    }
    UpdateData(false);
    // Shown only when the instrument stopped before all announced records arrived.
    ReportEndedEarly(this, read);
}

void CInstrumentRecordManagementDlg::OnStandardClicked(int row)
{
    QTableWidgetItem* index = standardList_->item(row, 0);
    if (!index) return;
    // currentStandard must be set before ReadSamples, which reads the samples of that number.
    UpdateData(true);
    currentStandard = index->data(Qt::UserRole).toInt();
    ReadSamples();
    // Marking comes after ReadSamples, because the read leaves the standard table as it is and
    // only the marks change.
    MarkCurrentStandard();
    UpdateData(false);
}

void CInstrumentRecordManagementDlg::MarkCurrentStandard()
{
    for (int row = 0; row < standardList_->rowCount(); ++row) {
        QTableWidgetItem* item = standardList_->item(row, 0);
        const int number = item->data(Qt::UserRole).toInt();
        // With current standard 3 the row of number 3 shows "* 3"; every other row shows its plain
        // number.
        item->setText(number == currentStandard ? QStringLiteral("* %1").arg(number) : QString::number(number));
    }
}

std::vector<InstrumentRecord> CInstrumentRecordManagementDlg::SelectedRecords(
    QTableWidget* list, const std::vector<InstrumentRecord>& cache) const
{
    std::vector<InstrumentRecord> chosen;
    // Table row i is cache entry i, so rows past the cache are never taken.
    for (int row = 0; row < list->rowCount() && row < static_cast<int>(cache.size()); ++row)
        if (list->item(row, 0) && list->item(row, 0)->isSelected()) chosen.push_back(cache[static_cast<std::size_t>(row)]);
    return chosen;
}

bool CInstrumentRecordManagementDlg::StoreBatch(int kind, const std::vector<InstrumentRecord>& records,
                                                const QString& prefix, int standardNumber)
{
    // The clash question belongs to the parent window when there is one; the prefix is trimmed of
    // surrounding spaces.
    return StoreInstrumentBatch(parentWidget() ? parentWidget() : this, kind, records, prefix.trimmed(), standardNumber);
}

void CInstrumentRecordManagementDlg::OnStoreStandards()
{
    UpdateData(true);
    const auto chosen = SelectedRecords(standardList_, standardRecords);
    if (chosen.empty()) {
        ShowTrMessage(this, "There is no standard selected.");
        return;
    }
    const bool stored = StoreBatch(0, chosen, standardPrefix, 0);
    UpdateData(false);
    if (stored) ShowTrMessage(this, "The standards you selected has stored.");
}

void CInstrumentRecordManagementDlg::OnStoreSamples()
{
    UpdateData(true);
    // A sample batch needs a standard number, so nothing is stored before a standard row is
    // clicked.
    if (currentStandard < 1) {
        ShowTrMessage(this, "There is no current standard (Click a standard item to set.)");
        return;
    }
    const auto chosen = SelectedRecords(sampleList_, sampleRecords);
    if (chosen.empty()) {
        ShowTrMessage(this, "There is no sample selected.");
        return;
    }
    const bool stored = StoreBatch(1, chosen, samplePrefix, currentStandard);
    UpdateData(false);
    if (stored) ShowTrMessage(this, "The samples you selected has stored.");
}

void CInstrumentRecordManagementDlg::OnDeleteStandards()
{
    if (ShowTrMessage(this, "Are you sure you want to delete all standards in the instrument?", MsgButtons::YesNo,
                      MsgIcon::Warning) != MsgAnswer::Yes)
        return;
    // Asked after the confirmation, so a user who says Yes to an empty list is then told there is
    // none.
    if (standardTotal == 0) {
        ShowTrMessage(this, "There is no standard.");
        return;
    }
    const ResultCode rc = InstrumentOperation(status_, [](Pelvar& instrument) {
        return instrument.DeleteData(0, kAllRecords);
    });
    // On success the list is read again, which also resets the sample side.
    if (rc == PV_SUCCESS) ReadStandards();
    else ShowMessage(this, QString::fromStdString(i18n::trf("Delete operation failed: %s", ResultCodeText(rc).c_str())));
}

void CInstrumentRecordManagementDlg::OnDeleteSamples()
{
    if (ShowTrMessage(this, "Are you sure you want to delete all samples in the instrument?", MsgButtons::YesNo,
                      MsgIcon::Warning) != MsgAnswer::Yes)
        return;
    if (currentStandard < 1) {
        ShowTrMessage(this, "There is no current standard (Click a standard item to set.)");
        return;
    }
    if (sampleTotal == 0) {
        ShowTrMessage(this, "There is no sample");
        return;
    }
    // Deletes the samples of the current standard only.
    const auto number = static_cast<uint16_t>(currentStandard);
    const ResultCode rc = InstrumentOperation(status_, [number](Pelvar& instrument) {
        return instrument.DeleteData(1, number);
    });
    if (rc == PV_SUCCESS) ReadSamples();
    else ShowMessage(this, QString::fromStdString(i18n::trf("Delete operation failed: %s", ResultCodeText(rc).c_str())));
}

void CInstrumentRecordManagementDlg::done(int result)
{
    // Closing waits for the running transfer, which stops after its current range.
    if (runner_.Running()) {
        runner_.RequestStop();
        return;
    }
    QDialog::done(result);
}
