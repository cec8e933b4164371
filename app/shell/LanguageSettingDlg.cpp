/*
 * Lists the available language files by display name and preselects the current language. On OK or
 * a double click it switches to the chosen file. A failure keeps the dialog open and shows a
 * message.
 */
#include "app/shell/LanguageSettingDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <strings.h>

#include "app/i18n/Languages.h"
#include "app/i18n/QtTranslate.h"
#include "app/shell/MessageBox.h"

CLanguageSettingDlg::CLanguageSettingDlg(Languages& languages, QWidget* parent)
    : QDialog(parent), languages_(languages)
{
    setWindowTitle(QStringLiteral("Language Setting"));
    auto* label = new QLabel(QStringLiteral("Select interface language:"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("1268"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    connect(ok, &QPushButton::clicked, this, &CLanguageSettingDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CLanguageSettingDlg::OnOK);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    // The list must be rebuilt before List() is read below.
    languages_.BuildLanguageList();
    // Called after all widgets exist, so every text is translated in the dialog's scope.
    TranslateWindow(this, "Language Setting");
    const std::string current = languages_.GetLanguageCode();
    int remembered = -1;
    const auto& entries = languages_.List();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* item = new QListWidgetItem(
            QString::fromStdString(languages_.GetLanguageDisplayName(entries[i].code)), list_);
        // Each item keeps its index into the entries, which OnOK uses to find the file path.
        item->setData(Qt::UserRole, static_cast<int>(i));
        // The first case-insensitive match of the current code wins. With no match row 0 is
        // chosen, and with no entries no row is current.
        if (remembered < 0 && strcasecmp(entries[i].code.c_str(), current.c_str()) == 0)
            remembered = static_cast<int>(i);
    }
    if (list_->count() > 0) list_->setCurrentRow(remembered < 0 ? 0 : remembered);
    resize(320, 240);
}

void CLanguageSettingDlg::OnOK()
{
    QListWidgetItem* item = list_->currentItem();
    // A current item can exist without being selected, so both are checked.
    if (!item || !item->isSelected()) {
        ShowScopedMessage(this, "Language Setting", "Please select a language.");
        return;
    }
    const int index = item->data(Qt::UserRole).toInt();
    const auto& entries = languages_.List();
    // An index outside the entries rejects the dialog without switching.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        reject();
        return;
    }
    if (!languages_.SwitchLanguage(entries[static_cast<std::size_t>(index)].path)) {
        ShowScopedMessage(this, "Language Setting", "Failed to switch language.");
        return;
    }
    accept();
}
