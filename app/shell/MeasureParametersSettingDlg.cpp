/*
 * Lets the user choose the measurement illuminant, two reference illuminants, aperture and
 * specular mode in five combo boxes, each found again through its control id used as object name.
 * The constructor fills the lists from the colour code tables, selects the defaults, and then
 * replaces them with what a connected instrument reports. Read and Write convert between the list
 * texts and the instrument's numeric codes through the same tables. OK stores the texts as
 * settings and then writes them to the instrument.
 */
#include "app/shell/MeasureParametersSettingDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/connection/ResultCodeText.h"
#include "app/connection/WaitCursor.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/ComboText.h"
#include "app/shell/MessageBox.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "instrument/api/Pelvar.h"

namespace {

constexpr const char* kScope = "Measurement Parameters";
// Control ids of the five lists; each becomes its combo box's object name, so List finds 1039
// under the text "1039".
constexpr int kMainLight = 1039, kReference1 = 1040, kReference2 = 1041, kAperture = 1042, kMode = 1086;

// A negative index means the text matched no code-table entry; it becomes colour::kNoMatch rather
// than wrapping to a large byte.
uint8_t Code(int index) { return index < 0 ? colour::kNoMatch : static_cast<uint8_t>(index); }

// The size is passed explicitly because a string_view need not end in a null character.
QString Name(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

CMeasureParametersSettingDlg::CMeasureParametersSettingDlg(Pelvar* instrument, QWidget* parent)
    : QDialog(parent), instrument_(instrument)
{
    setObjectName(QStringLiteral("CMeasureParametersSettingDlg"));
    setWindowTitle(QString::fromUtf8(kScope));
    auto* form = new QFormLayout;
    QComboBox* lists[] = {AddList(form, kMainLight, "Main Light:"), AddList(form, kReference1, "Reference Light 1:"),
                          AddList(form, kReference2, "Reference Light 2:"), AddList(form, kAperture, "Aperture:"),
                          AddList(form, kMode, "SCI/SCE:")};
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto buttons =
        AddButtonRow(this, layout, {{1, "OK"}, {2, "Cancel"}, {3, "Set Default"}, {1136, "Read"}, {1137, "Write"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CMeasureParametersSettingDlg::OnOK);
    connect(buttons.at(3), &QPushButton::clicked, this, &CMeasureParametersSettingDlg::OnSetDefault);
    connect(buttons.at(1136), &QPushButton::clicked, this, &CMeasureParametersSettingDlg::OnRead);
    connect(buttons.at(1137), &QPushButton::clicked, this, &CMeasureParametersSettingDlg::OnWrite);
    TranslateWindow(this, kScope);

    // The lists are filled before OnSetDefault and OnRead because both select entries by matching
    // the start of their texts; the first three lists share the illuminant table.
    for (int i = 0; i < 3; ++i)
        for (int code = 0; code < colour::kIlluminantCount; ++code) lists[i]->addItem(Name(colour::IlluminantName(code)));
    for (int code = 0; code < colour::kApertureCount; ++code) lists[3]->addItem(Name(colour::ApertureName(code)));
    for (int code = 0; code < colour::kSpecularCount; ++code) lists[4]->addItem(Name(colour::SpecularName(code)));
    // Both reference lists are shown but locked; OnWrite and OnOK still read their selections.
    lists[1]->setEnabled(false);
    lists[2]->setEnabled(false);
    OnSetDefault();
    OnRead();
}

QComboBox* CMeasureParametersSettingDlg::AddList(QFormLayout* form, int id, const char* caption)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(id));
    list->setMinimumWidth(140);
    form->addRow(QString::fromUtf8(caption), list);
    return list;
}

QComboBox* CMeasureParametersSettingDlg::List(int id) const { return findChild<QComboBox*>(QString::number(id)); }

// False for a missing instrument as well as a closed one; Read and Write then return without any
// message.
bool CMeasureParametersSettingDlg::Connected() const { return instrument_ && instrument_->IsOpen(); }

void CMeasureParametersSettingDlg::OnSetDefault()
{
    SelectStartingWith(List(kMainLight), QStringLiteral("D65"));
    SelectStartingWith(List(kReference1), QStringLiteral("A"));
    SelectStartingWith(List(kReference2), QStringLiteral("F2"));
    // The first aperture: the stored default "8" names none, and an empty aperture
    // would be refused by the instrument after every "Set Default".
    List(kAperture)->setCurrentIndex(0);
    SelectStartingWith(List(kMode), QStringLiteral("SCI"));
}

void CMeasureParametersSettingDlg::OnRead()
{
    if (!Connected()) return;
    MeasureParameters params{};
    ResultCode result;
    {
        // The wait cursor lives only for the instrument call, so it is gone before any message box
        // appears.
        WaitCursor wait;
        result = instrument_->GetMeasureParameters(&params);
    }
    if (result != PV_SUCCESS) {
        ShowMessage(this, QString::fromStdString(i18n::trf("Parameters read failed：%s", ResultCodeText(result).c_str())));
        return;
    }
    SelectStartingWith(List(kMainLight), Name(colour::IlluminantName(params.illuminant)));
    SelectStartingWith(List(kReference1), Name(colour::IlluminantName(params.referenceIlluminant1)));
    SelectStartingWith(List(kReference2), Name(colour::IlluminantName(params.referenceIlluminant2)));
    // An aperture code beyond the table clears the selection (index -1) instead of picking a wrong
    // entry.
    List(kAperture)->setCurrentIndex(params.aperture < colour::kApertureCount ? params.aperture : -1);
    SelectStartingWith(List(kMode), Name(colour::SpecularName(params.specular)));
}

void CMeasureParametersSettingDlg::OnWrite()
{
    if (!Connected()) return;
    const auto text = [this](int id) { return List(id)->currentText().toStdString(); };
    // Each list's current text is mapped back to its code; a text not found in its table, such as
    // an empty one, becomes colour::kNoMatch through Code.
    MeasureParameters params{Code(colour::IlluminantIndex(text(kMainLight))), Code(colour::IlluminantIndex(text(kReference1))),
                             Code(colour::IlluminantIndex(text(kReference2))), Code(colour::ApertureIndex(text(kAperture))),
                             Code(colour::SpecularIndex(text(kMode)))};
    ResultCode result;
    {
        WaitCursor wait;
        result = instrument_->SetMeasureParameters(&params);
    }
    // PV_COMMAND_FAILED is reported as the parameters being unsupported; any other failure shows
    // the result code's text.
    if (result == PV_COMMAND_FAILED)
        ShowTrMessage(this, "Parameters is not supported.");
    else if (result != PV_SUCCESS)
        ShowMessage(this, QString::fromStdString(i18n::trf("Failure writing to device：%s", ResultCodeText(result).c_str())));
    else
        ShowTrMessage(this, "Success writing to device.", MsgButtons::Ok, MsgIcon::Information);
}

void CMeasureParametersSettingDlg::OnOK()
{
    // keys and ids pair up by position: the i-th setting stores the text of the i-th list.
    const SettingKey keys[] = {SettingKey::main_source, SettingKey::ck1_source, SettingKey::ck2_source,
                               SettingKey::biaozhunguancha, SettingKey::hg_mode};
    const int ids[] = {kMainLight, kReference1, kReference2, kAperture, kMode};
    for (int i = 0; i < 5; ++i) WriteSetting(keys[i], List(ids[i])->currentText().toStdString());
    // The settings are stored first; OnWrite then sends them only when an instrument is open, and
    // the dialog is accepted whatever the write's result.
    OnWrite();
    accept();
}
