/*
 * Dialog that lists every sample record with a tick box and reports which were ticked. exec
 * restores and translates the window texts, empties the previous choice and refills the list, so a
 * cancelled opening leaves Chosen empty. OK collects the record position kept in each ticked
 * item's kRecordIndexRole data, top to bottom, then accepts.
 */
#include "app/analysis/SampleSelectionDlg.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/i18n/QtTranslate.h"
#include "app/measure/WindowTexts.h"
#include "app/shell/ButtonRow.h"
#include "app/shell/CheckList.h"
#include "app/shell/RecordListControl.h"
#include "records/RecordStore.h"

namespace {
constexpr const char* kCaption = "Select Samples";
}

CSampleSelectionDlg::CSampleSelectionDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CSampleSelectionDlg"));
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("1205"));
    layout->addWidget(list_);
    const auto buttons = AddButtonRow(this, layout, {{1, "OK"}, {2, "Exit"}});
    connect(buttons.at(1), &QPushButton::clicked, this, &CSampleSelectionDlg::OnOk);
    resize(300, 380);
}

int CSampleSelectionDlg::exec()
{
    RestoreWindowTexts(this);
    TranslateWindow(this, kCaption);
    chosen_.clear();
    FillCheckList(list_, records::kSampleList);
    return QDialog::exec();
}

void CSampleSelectionDlg::OnOk()
{
    // Cleared again so the collected positions are only this press's ticks.
    chosen_.clear();
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        if (item->checkState() == Qt::Checked)
            chosen_.push_back(static_cast<std::size_t>(item->data(kRecordIndexRole).toULongLong()));
    }
    accept();
}
