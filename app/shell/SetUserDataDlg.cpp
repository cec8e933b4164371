/*
 * Edits the four company name and address settings: each field is a line edit named by its numeric
 * id and filled from the settings table when built, and OnOK writes all four back, plus lifeng_
 * unchanged, and then accepts.
 */
#include "app/shell/SetUserDataDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/i18n/QtTranslate.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/SettingsTable.h"

namespace {

constexpr const char* kScope = "User Profile Setting";

struct FieldSpec {
    int id;
    const char* caption;
    SettingKey key;
};
// The id becomes the edit's object name, which Field looks up; OnOK relies on ids 1017 to 1020 all
// existing.
constexpr FieldSpec kFields[] = {{1017, "Company Name (Chinese):", SettingKey::name_cn},
                                 {1018, "Company Name (English):", SettingKey::name_en},
                                 {1019, "Address (Chinese):", SettingKey::addr_cn},
                                 {1020, "Address (English):", SettingKey::addr_en}};

}  // namespace

CsetUserData::CsetUserData(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CsetUserData"));
    setWindowTitle(QString::fromUtf8(kScope));
    auto* form = new QFormLayout;
    for (const FieldSpec& f : kFields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(f.id));
        edit->setMinimumWidth(300);
        form->addRow(QString::fromUtf8(f.caption), edit);
        edit->setText(QString::fromStdString(ReadSetting(f.key)));
    }
    // Printing in colour or black and white is not offered yet.
    auto* printMode = new QGroupBox(QStringLiteral("Print Mode:"), this);
    auto* modes = new QHBoxLayout(printMode);
    // Both radio buttons are disabled and nothing reads them.
    for (const char* text : {"B/W", "Color"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), printMode);
        radio->setEnabled(false);
        modes->addWidget(radio);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(printMode);
    const auto buttons = AddButtonRow(this, layout, {{1, "OK"}, {2, "Cancel"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CsetUserData::OnOK);
    TranslateWindow(this, kScope);
    // Read only so that OnOK can write it back, leaving this setting as it was when the dialog is
    // saved.
    lifeng_ = ReadSetting(SettingKey::lifeng);
}

// Null when no child edit carries this id as its name.
QLineEdit* CsetUserData::Field(int id) const { return findChild<QLineEdit*>(QString::number(id)); }

void CsetUserData::OnOK()
{
    // Each write updates memory and the settings file; a failed file write is not reported, and
    // accept runs regardless.
    WriteSetting(SettingKey::addr_cn, Field(1019)->text().toStdString());
    WriteSetting(SettingKey::addr_en, Field(1020)->text().toStdString());
    WriteSetting(SettingKey::name_cn, Field(1017)->text().toStdString());
    WriteSetting(SettingKey::name_en, Field(1018)->text().toStdString());
    WriteSetting(SettingKey::lifeng, lifeng_);
    accept();
}
