/*
 * Builds the record part of an analysis window on a three-column grid. An optional read-only file
 * name row comes first. Next is one row with the name label, the drop list and the search button.
 * Below it, the arrows sit under the list, with the optional measure button beside them. Each
 * widget takes its object name from ids, and nextRow tells the caller where its own rows may
 * start.
 */
#include "app/analysis/RecordGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/IndexDialogParts.h"

RecordGroup MakeRecordGroup(QWidget* parent, const char* title, const RecordGroupIds& ids)
{
    RecordGroup g;
    g.widget = title ? new QGroupBox(QString::fromLatin1(title), parent) : new QWidget(parent);
    g.layout = new QGridLayout(g.widget);
    int row = 0;
    if (ids.file) {
        g.file = analysis::ReadOnlyField(g.widget, ids.file, true);
        g.layout->addWidget(new QLabel(QStringLiteral("File Name:"), g.widget), row, 0);
        g.layout->addWidget(g.file, row++, 1, 1, 2);
    }
    g.list = new QComboBox(g.widget);
    g.list->setObjectName(QString::fromLatin1(ids.list));
    g.list->setMinimumWidth(180);
    g.search = MakeButton(g.widget, ids.search, "Search");
    g.layout->addWidget(new QLabel(QString::fromLatin1(ids.nameLabel), g.widget), row, 0);
    g.layout->addWidget(g.list, row, 1);
    g.layout->addWidget(g.search, row++, 2);
    g.arrows = MakeRecordArrows(g.widget, g.list, ids.arrows, ids.paddedArrows);
    g.layout->addLayout(g.arrows.layout, row, 1);
    if (ids.measure) {
        g.measure = MakeButton(g.widget, ids.measure, ids.measureText);
        g.layout->addWidget(g.measure, row, 2);
    }
    // The arrows use row, so the caller starts one below it: with a file field the rows are 0
    // file, 1 list, 2 arrows and nextRow is 3; without it, nextRow is 2.
    g.nextRow = row + 1;
    return g;
}
