/*
 * Lets the user pick a standard by name and rename it. The combo box is filled once, in the
 * constructor, in FillRecordList's standard order, each entry carrying its list position as data
 * so SelectRecord can choose it; OnOK hands the shown name and the new name to RenameStandard.
 */
#include "app/shell/StandardRenameDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/i18n/QtTranslate.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/RecordActions.h"
#include "app/shell/RecordListControl.h"

namespace {

constexpr const char* kScope = "Rename Standard Record on PC";

}  // namespace

CStandardRenameDlg::CStandardRenameDlg(QWidget* parent)
    : QDialog(parent), names_(new QComboBox(this)), newName_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CStandardRenameDlg"));
    setWindowTitle(QString::fromUtf8(kScope));
    names_->setObjectName(QStringLiteral("1215"));
    names_->setMinimumWidth(220);
    newName_->setObjectName(QStringLiteral("1217"));
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Please Select Standard Record:"), names_);
    form->addRow(QStringLiteral("Please Input New Name:"), newName_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto buttons = AddButtonRow(this, layout, {{1, "OK"}, {2, "Cancel"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CStandardRenameDlg::OnOK);
    TranslateWindow(this, kScope);

    // The names in the order every standard list shows them, each with its list position.
    QListWidget ordered;
    FillRecordList(&ordered, 0);
    for (int i = 0; i < ordered.count(); ++i)
        names_->addItem(ordered.item(i)->text(), ordered.item(i)->data(kRecordIndexRole));
    // With no standards the box has no current entry and its text is empty.
    names_->setCurrentIndex(names_->count() > 0 ? 0 : -1);
}

void CStandardRenameDlg::SelectRecord(std::size_t position)
{
    const int index = names_->findData(static_cast<qulonglong>(position));
    // A position that no entry carries leaves the current choice unchanged.
    if (index >= 0) names_->setCurrentIndex(index);
}

void CStandardRenameDlg::OnOK()
{
    switch (RenameStandard(this, names_->currentText(), newName_->text())) {
    case records::RenameResult::Renamed: accept(); break;
    // The dialog stays open with focus on the new name; other failed results also keep it open.
    case records::RenameResult::NameExists: newName_->setFocus(); break;
    default: break;
    }
}
