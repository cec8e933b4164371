#include "app/shell/ButtonRow.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

// Builds a right-aligned row of buttons and appends it to the layout. Each button gets its command
// id as its object name, the first gets default status, and id 2 is wired to reject the dialog.
// The other ids are returned in a map for the caller to connect.
std::map<int, QPushButton*> AddButtonRow(QDialog* dialog, QBoxLayout* layout, std::initializer_list<ButtonSpec> buttons)
{
    std::map<int, QPushButton*> made;
    auto* row = new QHBoxLayout;
    // The leading stretch takes up the free width, so the buttons sit at the right end of the row.
    row->addStretch(1);
    bool first = true;
    for (const ButtonSpec& spec : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(spec.text), dialog);
        button->setObjectName(QString::number(spec.id));
        // Only the first spec gets default and auto-default, so Enter presses that button.
        button->setDefault(first);
        button->setAutoDefault(first);
        first = false;
        // No other id is connected here; the caller wires them through the returned map.
        if (spec.id == 2) QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
        row->addWidget(button);
        // If two specs share an id, the later button replaces the earlier one in the map, but both
        // stay in the row.
        made[spec.id] = button;
    }
    layout->addLayout(row);
    return made;
}
