/*
 * A dialog that reads a range of standard or sample records from the instrument into the PC file
 * of that kind, or deletes them on the instrument. exec resets the texts and, for samples, fills
 * the standard combo. OnStart checks the typed numbers, runs the read through TransferRunner,
 * reports the instrument's result and stores the batch. OnStop and done both ask the runner to
 * stop, and done refuses to close while a transfer runs. Members and controls are synced through
 * UpdateData, with save true before the fields are read.
 */
#include "app/measure/UploadRecordToPC.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/connection/ResultCodeText.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/measure/BatchStore.h"
#include "app/measure/InstrumentCall.h"
#include "app/measure/UploadBatch.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/AppRecords.h"
#include "app/shell/MessageBox.h"
#include "platform/CodePage.h"
#include "records/ListOrder.h"

namespace {

// Passed to DeleteData as the number when no single standard is chosen.
constexpr uint16_t kAllRecords = 0xFFFF;
// The upper bound for the typed first number and count, and for a standard number taken from a
// name; it keeps them within the uint16_t casts in OnStart.
constexpr int kLastNumber = 0xFFFF;

QLineEdit* FileEdit(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    // Read-only: these edits only show what RefreshFile and UpdateData write.
    edit->setReadOnly(true);
    // Black text on a cyan text background.
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: black; background-color: rgb(0, 255, 255); }"));
    return edit;
}

QLineEdit* NumberEdit(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    // The instrument numbers records with 16 bits.
    edit->setValidator(new QIntValidator(1, kLastNumber, edit));
    return edit;
}

QString Message(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CUploadRecordToPC::CUploadRecordToPC(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CUploadRecordToPC"));
    Build();
}

// Buttons are found by the object names "1" to "4" set in Build; an unknown id gives null.
QPushButton* CUploadRecordToPC::Button(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CUploadRecordToPC::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    fileLabel_ = new QLabel(QStringLiteral("File Name:"), this);
    file_ = FileEdit(this, "1066");
    file_->setMinimumWidth(280);
    recordsLabel_ = new QLabel(QStringLiteral("Records:"), this);
    records_ = FileEdit(this, "1067");
    standardLabel_ = new QLabel(QStringLiteral("Std. Name:"), this);
    standard_ = new QComboBox(this);
    standard_->setObjectName(QStringLiteral("1189"));
    firstLabel_ = new QLabel(this);
    firstLabel_->setObjectName(QStringLiteral("1064"));
    first_ = NumberEdit(this, "1069");
    countLabel_ = new QLabel(this);
    countLabel_->setObjectName(QStringLiteral("1063"));
    count_ = NumberEdit(this, "1070");
    prefixLabel_ = new QLabel(QStringLiteral("Prefix Name:"), this);
    prefix_ = new QLineEdit(this);
    prefix_->setObjectName(QStringLiteral("1068"));
    // Each pair becomes one grid row, with the label in column 0 and the control in column 1, in
    // this order.
    const std::pair<QLabel*, QWidget*> rows[] = {{fileLabel_, file_},   {recordsLabel_, records_},
                                                 {standardLabel_, standard_}, {firstLabel_, first_},
                                                 {countLabel_, count_}, {prefixLabel_, prefix_}};
    int row = 0;
    for (const auto& [label, widget] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row++, 1);
    }
    layout->addLayout(grid);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("1065"));
    layout->addWidget(progress_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, void (CUploadRecordToPC::*)()> actions[] = {
        {"1", &CUploadRecordToPC::OnStart}, {"3", &CUploadRecordToPC::OnStop}, {"4", &CUploadRecordToPC::OnDeleteAll},
        {"2", nullptr}};
    for (const auto& [id, action] : actions) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(id));
        // The caption is chosen from the first character of the id, so the ids must keep distinct
        // first characters; "2" falls through to Exit.
        button->setText(QString::fromLatin1(id[0] == '1' ? "Start" : id[0] == '3' ? "Stop" : id[0] == '4' ? "Delete All" : "Exit"));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // A null action marks the Exit button, which rejects the dialog and so goes through done.
        if (action) connect(button, &QPushButton::clicked, this, action);
        else connect(button, &QPushButton::clicked, this, &QDialog::reject);
    }
    Button(1)->setDefault(true);
    // "Stop" is the one control that works while a transfer runs.
    Button(3)->setProperty("duringTransfer", true);
    layout->addLayout(buttons);
    // The runner is built only after the bar and status label exist, because it keeps their
    // pointers.
    runner_ = TransferRunner(progress_, status_);
}

int CUploadRecordToPC::exec()
{
    // The resource texts and the mode's caption and labels, translated afresh on
    // every opening; the edits are emptied first so that no typed text is translated.
    RestoreWindowTexts(this);
    countText.clear();
    firstText.clear();
    prefixText.clear();
    for (QLineEdit* edit : {count_, first_, prefix_, file_, records_}) edit->clear();
    progress_->setValue(0);
    status_->clear();
    standard_->clear();
    setWindowTitle(Samples() ? QStringLiteral("Read out or Delete Sample Data")
                             : QStringLiteral("Read out or Delete Standard Data"));
    firstLabel_->setText(Samples() ? QStringLiteral("Starting Sample No.:") : QStringLiteral("Starting Std. No.:"));
    countLabel_->setText(Samples() ? QStringLiteral("Sample Number:") : QStringLiteral("Std. Number:"));
    TranslateWindow(this, "Global");
    // The labels are read back after translation, so startLabel and numberLabel hold the
    // translated texts.
    startLabel = firstLabel_->text();
    numberLabel = countLabel_->text();
    // The standard combo only matters for samples; for standards it stays empty and disabled.
    standard_->setEnabled(Samples());
    if (Samples()) {
        // The PC standards' names, in list order (filled after translating: names are not translated).
        const std::vector<std::string> names = records::NamesOf(AppRecords().List(records::kStandardList));
        // ListControlOrder gives indices into names; each name is converted from code page 936 to
        // UTF-8 for display.
        for (std::size_t index : records::ListControlOrder(names, false))
            standard_->addItem(QString::fromStdString(platform::GbkToUtf8(names[index])));
        if (standard_->count() > 0) standard_->setCurrentIndex(0);
    }
    // RefreshFile and then UpdateData(false) write the fresh path and count, together with the
    // just-cleared texts, into the edits.
    RefreshFile();
    UpdateData(false);
    return QDialog::exec();
}

void CUploadRecordToPC::RefreshFile()
{
    // Kind 1 is the sample file and kind 0 the standard file, as everywhere in this dialog.
    const int kind = Samples() ? 1 : 0;
    fileText = QString::fromStdString(AppRecords().Path(kind));
    recordsText = QString::number(AppRecords().Count(kind));
    file_->setText(fileText);
    records_->setText(recordsText);
}

void CUploadRecordToPC::showEvent(QShowEvent* event)
{
    // The path and count are re-read on every show, as well as in exec and after OnStart.
    RefreshFile();
    QDialog::showEvent(event);
}

void CUploadRecordToPC::UpdateData(bool save)
{
    // Saving reads only the three editable fields; the file and record texts only flow from the
    // members to the edits.
    if (save) {
        countText = count_->text();
        firstText = first_->text();
        prefixText = prefix_->text();
        return;
    }
    count_->setText(countText);
    first_->setText(firstText);
    prefix_->setText(prefixText);
    file_->setText(fileText);
    records_->setText(recordsText);
}

int CUploadRecordToPC::ComboStandardNumber() const
{
    // No selection, an empty combo included, gives 0; OnStart turns 0 into a refused read, and
    // OnDeleteAll into deleting with kAllRecords.
    if (standard_->currentIndex() < 0) return 0;
    const int number = measure::StandardNumberOfName(standard_->currentText().toStdString());
    // No instrument standard lies beyond 16 bits: such a name names none.
    return number > kLastNumber ? 0 : number;
}

void CUploadRecordToPC::OnStart()
{
    UpdateData(true);
    // toInt gives 0 for empty or unreadable text, so an empty field fails the check below.
    const int count = countText.toInt();
    const int first = firstText.toInt();
    // Both numbers must lie between 1 and 65535, so that the uint16_t casts below keep their
    // values.
    if (count < 1 || first < 1 || count > kLastNumber || first > kLastNumber) {
        ShowTrMessage(this, Samples() ? "Starting Sample No. and Sample Number must be greater than zero"
                                      : "Starting Std. No. and Std. Number must be greater than zero");
        return;
    }
    const int kind = Samples() ? 1 : 0;
    const int standardNumber = Samples() ? ComboStandardNumber() : 0;
    const measure::InstrumentList read = runner_.Run([&](const measure::TransferProgress& progress) {
        if (kind == 1 && standardNumber == 0) {
            // The interface refuses samples of no standard.
            measure::InstrumentList refused;
            // This result falls through to the general "Uploading failed" message below.
            refused.rc = PV_INVALID_PARAMETERS;
            return refused;
        }
        return measure::ReadRange(MeasureInstrument(), static_cast<uint8_t>(kind),
                                  static_cast<uint16_t>(standardNumber), static_cast<uint16_t>(first),
                                  static_cast<uint16_t>(count), progress);
    });
    // A stopped transfer keeps nothing: the bar is reset, and no message or storing follows.
    if (read.cancelled) {
        progress_->setValue(0);
        return;
    }
    // With held records, the valid range runs from heldStart to heldStart + heldCount - 1; start 1
    // with count 20 shows 1-20.
    if (read.rc == PV_COMMAND_FAILED) {
        if (read.heldCount != 0)
            ShowMessage(this, Message(i18n::trf("Invalid range (Valid range is %d-%d).", int(read.heldStart),
                                                int(read.heldStart) + int(read.heldCount) - 1)));
        else
            ShowTrMessage(this, "There is no record.");
        return;
    }
    if (read.rc != PV_SUCCESS) {
        ShowMessage(this, Message(i18n::trf("Uploading failed: %s", ResultCodeText(read.rc).c_str())));
        return;
    }
    ReportEndedEarly(this, read);
    // Storage questions are parented to the parent window when there is one, else to this dialog;
    // the prefix passes as typed.
    const bool stored = StoreInstrumentBatch(parentWidget() ? parentWidget() : this, kind, read.records, prefixText,
                                             standardNumber);
    // The path and record count are refreshed whether or not anything was stored.
    RefreshFile();
    if (stored) ShowMessage(this, QStringLiteral("Uploading completed!"));
}

void CUploadRecordToPC::OnStop()
{
    // The running read ends after its current range; the bar is reset at once.
    runner_.RequestStop();
    progress_->setValue(0);
}

void CUploadRecordToPC::OnDeleteAll()
{
    UpdateData(true);
    const char* warning = Samples()
                              ? "Warning: this operation will delete all the sample records in the instrument, to continue?"
                              : "Warning: this operation will delete all the data records in the instrument, to continue?";
    if (ShowCaptionedMessage(this, TrQ("Prompt"), TrQ(warning), MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    // Read only after the confirmation.
    const int combo = ComboStandardNumber();
    const uint8_t kind = Samples() ? 1 : 0;
    // Standards always use kAllRecords; samples use the chosen standard's number when it is at
    // least 1, and kAllRecords otherwise.
    const uint16_t number = Samples() && combo >= 1 ? static_cast<uint16_t>(combo) : kAllRecords;
    const ResultCode rc = InstrumentOperation(status_, [kind, number](Pelvar& instrument) {
        return instrument.DeleteData(kind, number);
    });
    // Only a failure is reported; a successful delete shows no message.
    if (rc != PV_SUCCESS)
        ShowMessage(this, Message(i18n::trf("Delete operation failed: %s", ResultCodeText(rc).c_str())));
}

void CUploadRecordToPC::done(int result)
{
    // While a read runs, any close that reaches done only requests a stop and keeps the dialog
    // open; a close after the read has ended goes through.
    if (runner_.Running()) {
        runner_.RequestStop();
        return;
    }
    progress_->setValue(0);
    QDialog::done(result);
}
