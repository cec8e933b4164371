/*
 * Shows the chosen record list as check boxes, with a Select All box kept in step with them. OK
 * collects the ticked names and deletes them by name. Only when something was written does it
 * rebuild the list and clear Select All.
 */
#include "app/shell/RecordDeleteDlg.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/i18n/QtTranslate.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/RecordActions.h"
#include "app/shell/CheckList.h"

namespace {

constexpr const char* kScope = "Delete Record";

}  // namespace

CRecordDeleteDlg::CRecordDeleteDlg(int selector, QWidget* parent)
    : QDialog(parent), selector_(selector), list_(new QListWidget(this)), selectAll_(new QCheckBox(QStringLiteral("Select All"), this))
{
    setObjectName(QStringLiteral("CRecordDeleteDlg"));
    list_->setObjectName(QStringLiteral("1108"));
    list_->setMinimumSize(260, 300);
    selectAll_->setObjectName(QStringLiteral("1040"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(selectAll_);
    const auto buttons = AddButtonRow(this, layout, {{1, "OK"}, {2, "Cancel"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CRecordDeleteDlg::OnOK);
    // The user's click, not every state change: ticking all entries would come back here.
    connect(selectAll_, &QCheckBox::clicked, this, &CRecordDeleteDlg::OnSelectAllClicked);
    connect(list_, &QListWidget::itemChanged, this, &CRecordDeleteDlg::OnItemChanged);

    TranslateWindow(this, kScope);
    // Any selector other than 0 gets the sample title.
    setWindowTitle(TrQ(selector == 0 ? "Delete Standard Record" : "Delete Sample Record"));
    Refill();
}

void CRecordDeleteDlg::Refill()
{
    FillCheckList(list_, selector_);
    // Select All is cleared after every fill, including the one after a deletion.
    selectAll_->setChecked(false);
}

void CRecordDeleteDlg::Tick(const std::vector<std::size_t>& positions) { TickPositions(list_, positions); }

void CRecordDeleteDlg::OnSelectAllClicked(bool checked) { TickAll(list_, checked); }

// setChecked does not emit clicked, so this sync never triggers TickAll.
void CRecordDeleteDlg::OnItemChanged() { selectAll_->setChecked(AllTicked(list_)); }

void CRecordDeleteDlg::OnOK()
{
    const QStringList names = TickedNames(list_);
    // With nothing ticked the dialog stays as it is and shows no message.
    if (names.isEmpty()) return;
    if (DeleteNamedRecords(this, selector_, names)) Refill();
}
