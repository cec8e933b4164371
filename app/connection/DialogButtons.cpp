/*
 * Appends a right-aligned row with OK and, if asked, Cancel to a dialog's layout, and returns both
 * pointers. Cancel is wired to reject here, while the caller must connect OK; OK is the default
 * button and Cancel is kept from becoming one.
 */
#include "app/connection/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

DialogButtons AddDialogButtons(QDialog* dialog, QBoxLayout* layout, bool withCancel)
{
    DialogButtons buttons;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    buttons.ok = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.ok->setObjectName(QStringLiteral("1"));
    buttons.ok->setDefault(true);
    row->addWidget(buttons.ok);
    if (withCancel) {
        buttons.cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
        buttons.cancel->setObjectName(QStringLiteral("2"));
        buttons.cancel->setAutoDefault(false);
        QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        row->addWidget(buttons.cancel);
    }
    layout->addLayout(row);
    return buttons;
}
