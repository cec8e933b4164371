/*
 * Builds the four step buttons and the caption field for a record name list, and wires each button
 * to move the list's selection by its step. The buttons only change the list's current index, so a
 * window reacts to them through the list's index-change signal, not through activated.
 */
#include "app/analysis/RecordArrows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/RecordCombo.h"

RecordArrows MakeRecordArrows(QWidget* parent, QComboBox* list, const std::array<const char*, 5>& ids, bool padded)
{
    static constexpr const char* kPlain[4] = {"<<", "<", ">", ">>"};
    static constexpr const char* kPadded[4] = {"  <<  ", "  <  ", "  >  ", "  >>  "};
    static constexpr analysis::RecordStep kSteps[4] = {analysis::RecordStep::First, analysis::RecordStep::Previous,
                                                      analysis::RecordStep::Next, analysis::RecordStep::Last};
    RecordArrows arrows;
    arrows.layout = new QHBoxLayout;
    arrows.caption = analysis::ReadOnlyField(parent, ids[4]);
    arrows.caption->setAlignment(Qt::AlignCenter);
    arrows.caption->setMinimumWidth(110);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(padded ? kPadded[i] : kPlain[i]), parent);
        button->setObjectName(QString::fromLatin1(ids[i]));
        // Without this, a focused arrow could become the dialog's default button and take the
        // Enter key.
        button->setAutoDefault(false);
        button->setMaximumWidth(padded ? 52 : 40);
        arrows.buttons[i] = button;
        // The list is the connection's context, so the connection ends when the list is destroyed;
        // a step with no target returns -1 and leaves the selection as it is.
        QObject::connect(button, &QPushButton::clicked, list, [list, step = kSteps[i]] {
            const int row = analysis::StepRow(list, step);
            if (row >= 0) list->setCurrentIndex(row);
        });
    }
    // The order in the layout is first, previous, the stretched caption, next, last.
    arrows.layout->addWidget(arrows.buttons[0]);
    arrows.layout->addWidget(arrows.buttons[1]);
    arrows.layout->addWidget(arrows.caption, 1);
    arrows.layout->addWidget(arrows.buttons[2]);
    arrows.layout->addWidget(arrows.buttons[3]);
    return arrows;
}
