/*
 * Takes colour readings from the instrument and stores them as records of the chosen kind. The
 * dialog is kept and reused. The current reading lives as five texts in the settings table, in the
 * order L, a, b, C, h. Measuring or averaging writes those texts, Refresh scans them for the
 * swatch and value table, and OnStore scans them again to build the record. exec resets the
 * controls and the reading before each opening. UpdateData(false) pushes the stored fields into
 * the edits, while UpdateData(true) reads back only the name.
 */
#include "app/measure/MeasurementDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <ctime>

#include "app/connection/ResultCodeText.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/i18n/Translator.h"
#include "app/measure/InstrumentCall.h"
#include "app/measure/MeasurementViews.h"
#include "app/measure/PcRecord.h"
#include "app/measure/TipShow.h"
#include "app/measure/ValueRows.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/AppRecords.h"
#include "app/shell/MessageBox.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "colour/Simulation.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"

namespace {

// The order matters: indexes 0..4 are read as L, a, b, C, h by Refresh and OnStore.
constexpr SettingKey kReadingKeys[5] = {SettingKey::m_l, SettingKey::m_a, SettingKey::m_b, SettingKey::m_c,
                                        SettingKey::m_h};
// The resource's own caption names the dialog's translation scope.
constexpr const char* kResourceCaption = "Measurement";
// Shown on the swatch for as long as averaging is on.
constexpr const char* kAveragePrompt = "Please place\nthe sample";

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->setReadOnly(true);
    // Black text on a cyan text background.
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: black; background-color: rgb(0, 255, 255); }"));
    return edit;
}

// Record names are built from GBK bytes, so typed Qt text passes through UTF-8 to GBK.
std::string ToGbk(const QString& text) { return platform::Utf8ToGbk(text.toStdString()); }

}  // namespace

CMeasurementDlg::CMeasurementDlg(TIP_SHOW* tip, StoredHandler stored, QWidget* parent)
    : QDialog(parent), tip_(tip), stored_(std::move(stored))
{
    setObjectName(QStringLiteral("CMeasurementDlg"));
    Build();
}

void CMeasurementDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* form = new QGridLayout;
    file_ = ReadOnlyEdit(this, "1053");
    file_->setMinimumWidth(260);
    records_ = ReadOnlyEdit(this, "1054");
    date_ = ReadOnlyEdit(this, "1055");
    prefix_ = new QLineEdit(this);
    prefix_->setObjectName(QStringLiteral("1059"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("1056"));
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("1057"));
    // The resource's sorted list: "SCE" comes first.
    mode_->addItems({QStringLiteral("SCE"), QStringLiteral("SCI")});
    // Shown only. The index comes from the hg_mode setting in UpdateData.
    mode_->setEnabled(false);
    const std::pair<const char*, QWidget*> rows[] = {{"File Name:", file_}, {"Records:", records_},
                                                     {"Date:", date_},      {"Prefix Name:", prefix_},
                                                     {"Name:", name_},      {"SCI/SCE:", mode_}};
    int row = 0;
    // Each pair becomes one grid row, with the label in column 0 and the widget in column 1.
    for (const auto& [label, widget] : rows) {
        form->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        form->addWidget(widget, row++, 1);
    }
    top->addLayout(form, 1);

    auto* right = new QVBoxLayout;
    swatch_ = new ColourSwatch(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("1211"));
    auto* groupLayout = new QVBoxLayout(group);
    table_ = new ValueTable(group);
    groupLayout->addWidget(table_);
    right->addWidget(swatch_, 1);
    right->addWidget(group, 2);
    top->addLayout(right, 1);
    layout->addLayout(top);

    autoStore_ = new QCheckBox(QStringLiteral("Auto Store"), this);
    autoStore_->setObjectName(QStringLiteral("1218"));
    layout->addWidget(autoStore_);

    auto* buttons = new QHBoxLayout;
    measure_ = new QPushButton(QStringLiteral("Measure"), this);
    measure_->setObjectName(QStringLiteral("1"));
    measure_->setDefault(true);
    store_ = new QPushButton(QStringLiteral("Store"), this);
    store_->setObjectName(QStringLiteral("3"));
    average_ = new QPushButton(QStringLiteral("Average Start"), this);
    average_->setObjectName(QStringLiteral("4"));
    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("2"));
    buttons->addStretch(1);
    for (QPushButton* b : {measure_, store_, average_, exit_}) {
        // Only Measure stays a default button, so Enter triggers a measurement and never a store
        // or exit.
        if (b != measure_) b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    layout->addWidget(status_);

    connect(measure_, &QPushButton::clicked, this, &CMeasurementDlg::OnMeasure);
    connect(store_, &QPushButton::clicked, this, &CMeasurementDlg::OnStore);
    connect(average_, &QPushButton::clicked, this, &CMeasurementDlg::OnAverage);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    connect(autoStore_, &QCheckBox::clicked, this, &CMeasurementDlg::OnAutoStoreClicked);
}

void CMeasurementDlg::ResetControls()
{
    // The kept window shows the resource's state again on every opening.
    setWindowTitle(QString::fromLatin1(kResourceCaption));
    RestoreWindowTexts(this);
    // Averaging or an unchecked auto-store from the last opening may have left Store disabled.
    store_->setEnabled(true);
    for (QLineEdit* edit : {file_, records_, date_, prefix_, name_}) edit->clear();
    status_->clear();
    swatch_->SetPrompt({});
    averaging = false;
    averageReadings.clear();
    // Lets the unsupported-system message appear again once in this opening.
    unsupportedShown_ = false;
}

int CMeasurementDlg::exec()
{
    InitDialog();
    return QDialog::exec();
}

void CMeasurementDlg::InitDialog()
{
    ResetControls();
    TranslateWindow(this);
    // setChecked emits no clicked signal, so OnAutoStoreClicked does not run and Store stays
    // enabled.
    autoStore_->setChecked(true);
    // The opening Refresh therefore scans empty texts and shows no earlier reading.
    for (SettingKey key : kReadingKeys) Setting(key).value.clear();  // memory only
    // Set after the resource caption and translation so the caller's title wins.
    setWindowTitle(title);
    fileText = QString::fromStdString(AppRecords().Path(kind));
    recordsText = QString::number(KindCount());
    dateText = QString::fromStdString(Translator::FormatDate(std::time(nullptr)));
    // Non-numeric text gives atoi's 0.
    colorSystem = std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str());
    // The next free number is suggested as the name; with 12 stored records it shows "13".
    nameText = QString::number(KindCount() + 1);
    UpdateData(false);
    Refresh();
}

int CMeasurementDlg::KindCount() const { return static_cast<int>(AppRecords().Count(kind)); }

void CMeasurementDlg::UpdateData(bool save)
{
    // The index follows the combo's item order: any hg_mode text containing "SCI" gives 1,
    // anything else gives SCE at 0.
    modeIndex = ReadSetting(SettingKey::hg_mode).find("SCI") != std::string::npos ? 1 : 0;
    // An empty name is refilled from the shown record count plus one, before save or display.
    if (nameText.isEmpty()) nameText = QString::number(recordsText.toInt() + 1);
    // Saving reads only the name; the other fields are read-only or derived.
    if (save) {
        nameText = name_->text();
        return;
    }
    file_->setText(fileText);
    records_->setText(recordsText);
    date_->setText(dateText);
    name_->setText(nameText);
    mode_->setCurrentIndex(modeIndex);
}

measure::ReadingTexts CMeasurementDlg::CurrentReading() const
{
    measure::ReadingTexts texts;
    for (std::size_t i = 0; i < 5; ++i) texts[i] = Setting(kReadingKeys[i]).value;
    return texts;
}

void CMeasurementDlg::WriteReading(const measure::ReadingTexts& texts)
{
    for (std::size_t i = 0; i < 5; ++i) WriteSetting(kReadingKeys[i], texts[i]);
}

void CMeasurementDlg::Refresh()
{
    const measure::ReadingValues values = measure::ScanReading(CurrentReading());
    // Only L, a and b feed the swatch colour.
    const colour::DisplayColour shown = colour::SimulateColour(values[0], values[1], values[2]);
    swatch_->SetColour(QColor(int(shown.R), int(shown.G), int(shown.B)));
    const int illuminant = colour::IlluminantCode(ReadSetting(SettingKey::main_source));
    auto rows = measure::ValueRows(colorSystem, values, illuminant);
    // ValueRows gives nothing for a colour system it does not handle. The table is then filled
    // with that empty result.
    if (!rows && !unsupportedShown_) {
        // Never from the paint handler: once per opening, after the window is up.
        unsupportedShown_ = true;
        // A zero-delay timer shows the box from the event loop, after the current call returns.
        QTimer::singleShot(0, this, [this] {
            ShowTrMessage(this, "The color system which you selected is not supported.");
        });
    }
    table_->SetRows(std::move(rows));
}

void CMeasurementDlg::OnMeasure()
{
    // Takes the typed name first so the redisplay after the reading keeps it.
    UpdateData(true);
    MeasureResult reading{};
    const ResultCode rc = InstrumentOperation(status_, [&](Pelvar& instrument) {
        return instrument.Measure(&reading, kind);
    });
    // The previous reading is left unchanged when the instrument call fails.
    if (rc != PV_SUCCESS) {
        ShowMessage(this, QString::fromStdString(i18n::trf("Measure failed: %s", ResultCodeText(rc).c_str())));
        return;
    }
    TakeReading(reading);
}

void CMeasurementDlg::TakeReading(const MeasureResult& reading)
{
    // The reading goes into the settings before Refresh and OnStore, which both read it back from
    // there.
    WriteReading(measure::FormatReading(reading));
    swatch_->SetPrompt({});
    UpdateData(false);
    Refresh();
    // While averaging, readings are only collected, even with Auto Store checked.
    if (averaging) {
        averageReadings.push_back(reading);
    } else if (autoStore_->isChecked()) {
        OnStore();
    }
}

void CMeasurementDlg::OnStore()
{
    UpdateData(true);
    // The count before storing; the new record is numbered count + 1.
    const int count = KindCount();
    const measure::ReadingValues v = measure::ScanReading(CurrentReading());
    measure::PcRecordInput input;
    input.gbkName = records::PcMeasurementName(ToGbk(prefix_->text()), ToGbk(nameText), count + 1);
    input.number = count + 1;
    input.stamp = measure::LocalStamp(std::time(nullptr));
    input.L = v[0];
    input.a = v[1];
    input.b = v[2];
    input.C = v[3];
    input.h = v[4];
    const measure::ConditionCodes codes = measure::CodesOfSettingTexts(
        ReadSetting(SettingKey::main_source), ReadSetting(SettingKey::biaozhunguancha), ReadSetting(SettingKey::hg_mode));
    input.illuminant = codes.illuminant;
    input.aperture = codes.aperture;
    input.specular = codes.specular;
    const T_FILE_NODE record = measure::BuildPcRecord(input);

    // The callback is asked only when the name already exists, and OK overwrites that entry.
    const measure::StoreOutcome outcome = measure::StoreNamedRecord(AppRecords(), kind, record, [this] {
        return ShowCaptionedMessage(this, TrQ("prompt"), TrQ("In databases have the same entry, cover?"),
                                    MsgButtons::OkCancel) == MsgAnswer::Ok;
    });
    if (outcome == measure::StoreOutcome::Cancelled) {
        // After a cancel, nameText is cleared, so UpdateData suggests count + 1 as the name again.
        recordsText = QString::number(count);
        nameText.clear();
        UpdateData(false);
        return;
    }
    // A failed write was reported by the record store; nothing was stored.
    if (outcome == measure::StoreOutcome::Failed) return;
    // The count is recounted rather than incremented, because overwriting an entry leaves it
    // unchanged.
    recordsText = QString::number(KindCount());
    nameText.clear();
    UpdateData(false);
    // Tells the owner which record was stored.
    if (stored_) stored_(record);
    tip_->text = TrQ("Saved successfully");
    // The confirmation appears only for a manual store, so auto-store runs without a box per
    // reading.
    if (!autoStore_->isChecked()) tip_->exec();
}

void CMeasurementDlg::OnAverage()
{
    // The first click starts collecting and disables Store, so a partial set cannot be stored.
    if (!averaging) {
        average_->setText(TrQ("Average End"));
        averaging = true;
        averageReadings.clear();
        swatch_->SetPrompt(TrQ(kAveragePrompt));
        store_->setEnabled(false);
        return;
    }
    // The second click ends averaging and restores the button, the prompt and Store.
    store_->setEnabled(true);
    average_->setText(TrQ("Average Start"));
    averaging = false;
    swatch_->SetPrompt({});
    // The collected readings are cleared whether or not a mean results.
    const std::optional<MeasureResult> mean = measure::AverageReadings(averageReadings);
    averageReadings.clear();
    // Without a reading there is nothing to average: nothing is written or stored.
    if (!mean) return;
    WriteReading(measure::FormatReading(*mean));
    Refresh();
    // With Auto Store checked, the mean is stored like a single reading.
    if (autoStore_->isChecked()) OnStore();
}

// Store is usable only when Auto Store is off.
void CMeasurementDlg::OnAutoStoreClicked() { store_->setEnabled(!autoStore_->isChecked()); }

void CMeasurementDlg::done(int result)
{
    // Closing mid-average drops the collected readings, so none of them carry into later use of
    // the kept dialog.
    averaging = false;
    averageReadings.clear();
    QDialog::done(result);
}
