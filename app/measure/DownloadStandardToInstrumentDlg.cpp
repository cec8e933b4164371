/*
 * Builds the standard dialog, whose combo positions are the condition codes (illuminant, aperture,
 * SCI/SCE). The QString members mirror the widgets through UpdateData: true copies the widgets
 * into the members, false copies the four text members back. Import fills the members and
 * selections from a PC standard found by its name. Download sends the typed values to the
 * instrument, and Save stores them as a PC standard. exec resets every field and reloads the
 * stored list at each opening.
 */
#include "app/measure/DownloadStandardToInstrumentDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <ctime>

#include "app/i18n/QtTranslate.h"
#include "app/measure/InstrumentCall.h"
#include "app/measure/PcRecord.h"
#include "app/measure/Reading.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/AppRecords.h"
#include "app/shell/MessageBox.h"
#include "app/shell/RecordListControl.h"
#include "colour/CodeTables.h"
#include "platform/CodePage.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace {

// The resource's aperture entries; their positions are the aperture codes.
const char* const kApertureEntries[4] = {"8", "4", "8+", "20"};

// The scan reads at most what a 64-byte buffer holds.
float ScanField(const QString& text)
{
    std::string bytes = text.toStdString();
    // Cut to 63 bytes before scanning, so a longer entry is read only as far as its first 63
    // bytes.
    if (bytes.size() > 63) bytes.resize(63);
    return measure::ScanFloat(bytes);
}

uint8_t CodeOf(const QComboBox* combo)
{
    // No selection (index -1) gives code 255; otherwise the code is the list position.
    return combo->currentIndex() < 0 ? uint8_t(255) : static_cast<uint8_t>(combo->currentIndex());
}

}  // namespace

CDownloadStandardToInstrumentDlg::CDownloadStandardToInstrumentDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDownloadStandardToInstrumentDlg"));
    setWindowTitle(QStringLiteral("Download Standard Data to the Instrument"));
    Build();
}

QPushButton* CDownloadStandardToInstrumentDlg::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

void CDownloadStandardToInstrumentDlg::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select Stored Standard Record: "), this));
    stored_ = new QListWidget(this);
    stored_->setObjectName(QStringLiteral("1219"));
    left->addWidget(stored_);
    auto* import = new QPushButton(QStringLiteral("Import"), this);
    import->setObjectName(QStringLiteral("4"));
    import->setAutoDefault(false);
    left->addWidget(import);
    top->addLayout(left);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    light_ = new QComboBox(group);
    light_->setObjectName(QStringLiteral("1084"));
    aperture_ = new QComboBox(group);
    aperture_->setObjectName(QStringLiteral("1085"));
    // Filled once here, so these entries are among the texts TranslateWindow translates at each
    // opening.
    for (const char* entry : kApertureEntries) aperture_->addItem(QString::fromLatin1(entry));
    mode_ = new QComboBox(group);
    mode_->setObjectName(QStringLiteral("1086"));
    mode_->addItems({QStringLiteral("SCI"), QStringLiteral("SCE")});
    auto edit = [group](const char* id) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QString::fromLatin1(id));
        return e;
    };
    l_ = edit("1191");
    a_ = edit("1192");
    b_ = edit("1193");
    name_ = edit("1212");
    // Each pair becomes one grid row, with the label in column 0 and its control in column 1, in
    // this order.
    const std::pair<const char*, QWidget*> rows[] = {{"Main Light:", light_}, {"Measuring Aperture:", aperture_},
                                                     {"SCI/SCE:", mode_},     {"L*:", l_},
                                                     {"a*:", a_},             {"b*:", b_},
                                                     {"Standard Name:", name_}};
    int row = 0;
    for (const auto& [label, widget] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), group), row, 0);
        grid->addWidget(widget, row++, 1);
    }
    top->addWidget(group, 1);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, const char*> texts[] = {{"3", "Save"}, {"1", "Download"}, {"2", "Exit"}};
    for (const auto& [id, text] : texts) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(id));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // The buttons are found by their object names, so these ids must stay unique among the
    // dialog's buttons.
    Button(1)->setDefault(true);
    layout->addLayout(buttons);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    layout->addWidget(status_);

    connect(import, &QPushButton::clicked, this, &CDownloadStandardToInstrumentDlg::OnImport);
    connect(Button(3), &QPushButton::clicked, this, &CDownloadStandardToInstrumentDlg::OnSave);
    connect(Button(1), &QPushButton::clicked, this, &CDownloadStandardToInstrumentDlg::OnDownload);
    connect(Button(2), &QPushButton::clicked, this, &QDialog::reject);
}

int CDownloadStandardToInstrumentDlg::exec()
{
    RestoreWindowTexts(this);
    // The edits are emptied before TranslateWindow, which also translates line-edit texts, so
    // values left from an earlier opening are never looked up as texts.
    for (QLineEdit* edit : {l_, a_, b_, name_}) edit->clear();
    TranslateWindow(this);
    light_->clear();
    // The illuminant names are added after the translation, so they are shown as the colour tables
    // give them and are not translated.
    for (int code = 0; code < colour::kIlluminantCount; ++code)
        light_->addItem(QString::fromUtf8(colour::IlluminantName(code).data(), int(colour::IlluminantName(code).size())));
    light_->setCurrentIndex(0);
    aperture_->setCurrentIndex(0);
    mode_->setCurrentIndex(0);
    nameText.clear();
    lText.clear();
    aText.clear();
    bText.clear();
    status_->clear();
    UpdateData(false);
    // The stored list is filled after the translation, so record names are not looked up as texts.
    FillRecordList(stored_, records::kStandardList);
    return QDialog::exec();
}

void CDownloadStandardToInstrumentDlg::UpdateData(bool save)
{
    // With save the three combos' texts are also copied; without it only the four edits are set
    // and the combo selections are left as they are.
    if (save) {
        apertureText = aperture_->currentText();
        mainLightText = light_->currentText();
        modeText = mode_->currentText();
        lText = l_->text();
        aText = a_->text();
        bText = b_->text();
        nameText = name_->text();
        return;
    }
    l_->setText(lText);
    a_->setText(aText);
    b_->setText(bText);
    name_->setText(nameText);
}

measure::TypedStandard CDownloadStandardToInstrumentDlg::Typed(float L, float a, float b) const
{
    // Any list without a selection gives code 255 in the typed standard.
    return {L, a, b, CodeOf(light_), CodeOf(aperture_), CodeOf(mode_)};
}

void CDownloadStandardToInstrumentDlg::OnImport()
{
    QListWidgetItem* item = stored_->currentItem();
    if (!item) return;
    const records::RecordList& standards = AppRecords().List(records::kStandardList);
    // The list shows UTF-8 names while the store keeps GBK names, so the name is converted before
    // the lookup; a name not found imports nothing.
    const int index = records::FindIndexByName(standards, platform::Utf8ToGbk(item->text().toStdString()));
    if (index < 0) return;
    const T_FILE_NODE& r = standards[static_cast<std::size_t>(index)];
    // Two decimals in six characters, so 52.3 is shown as " 52.30".
    lText = QString::asprintf("%6.2f", double(r.L));
    aText = QString::asprintf("%6.2f", double(r.a));
    bText = QString::asprintf("%6.2f", double(r.b));
    nameText = QString::fromStdString(records::RecordNameUtf8(r));
    UpdateData(false);
    // The list positions are the codes; a code outside a list leaves its selection.
    if (r.illuminant < light_->count()) light_->setCurrentIndex(r.illuminant);
    if (r.aperture < aperture_->count()) aperture_->setCurrentIndex(r.aperture);
    if (r.specular < mode_->count()) mode_->setCurrentIndex(r.specular);
}

void CDownloadStandardToInstrumentDlg::OnDownload()
{
    UpdateData(true);
    const InstrumentRecord record = measure::BuildInstrumentStandard(
        Typed(float(std::atof(lText.toStdString().c_str())), float(std::atof(aText.toStdString().c_str())),
              float(std::atof(bText.toStdString().c_str()))));
    const ResultCode rc = InstrumentOperation(status_, [&record](Pelvar& instrument) {
        return instrument.WriteStandardToInstrument(&record);
    });
    ShowTrMessage(this, rc == PV_SUCCESS ? "Writing standard record to instrument successful"
                                         : "Writing standard record to instrument failed");
}

void CDownloadStandardToInstrumentDlg::OnSave()
{
    UpdateData(true);
    const int count = static_cast<int>(AppRecords().Count(records::kStandardList));
    // An empty name becomes the next record number; with 4 standards stored the record is named
    // "5" and numbered 5.
    const std::string gbkName =
        nameText.isEmpty() ? std::to_string(count + 1) : platform::Utf8ToGbk(nameText.toStdString());
    const T_FILE_NODE record = measure::BuildSavedStandard(Typed(ScanField(lText), ScanField(aText), ScanField(bText)),
                                                           gbkName, count + 1, measure::LocalStamp(std::time(nullptr)));
    // The callback is asked only on a name clash, and Ok means overwrite.
    const measure::StoreOutcome outcome =
        measure::StoreNamedRecord(AppRecords(), records::kStandardList, record, [this] {
            return ShowCaptionedMessage(this, TrQ("prompt"), TrQ("In databases have the same entry, cover?"),
                                        MsgButtons::OkCancel) == MsgAnswer::Ok;
        });
    // Cancel ends without a word; a failed write was reported by the record store.
    if (!measure::Stored(outcome)) return;
    ShowTrMessage(this, "Succeed to add the record to database");
    UpdateData(false);
}
