/*
 * A record search dialog. The constructor builds the field, list and buttons and wires Enter,
 * clicks and double clicks. Each show the program asks for runs Prepare, so every run starts blank
 * and translated. OnSearch fills the list with the names in the selected store list that contain
 * the typed part. OnSelect keeps the chosen name and accepts, and ResultRecordName turns it back
 * into code page 936 bytes for the lookups.
 */
#include "app/analysis/FindDlg.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "app/i18n/QtTranslate.h"
#include "app/shell/AppRecords.h"
#include "app/shell/MessageBox.h"
#include "platform/CodePage.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"
#include "records/RecordStore.h"

namespace {

constexpr const char* kScope = "Search";

// Auto-default is off, so no button takes Enter merely by having focus. Only the select button is
// made the default.
QPushButton* AddButton(QWidget* parent, const char* id)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(id));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Without a store, the program's own record lists are searched.
CFindDlg::CFindDlg(QWidget* parent) : CFindDlg(AppRecords(), parent) {}

// store_ is a reference, so the store must outlive the dialog.
CFindDlg::CFindDlg(const records::RecordStore& store, QWidget* parent) : QDialog(parent), store_(store)
{
    nameLabel_ = new QLabel(this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("1053"));
    search_ = AddButton(this, "3");
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("1108"));
    list_->setColumnCount(1);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->header()->setStretchLastSection(true);
    select_ = AddButton(this, "1");
    // As the default button, Select takes Enter everywhere except in the name field, which the
    // event filter handles.
    select_->setDefault(true);
    cancel_ = AddButton(this, "2");

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel_, 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(search_, 0, 2);
    grid->addWidget(list_, 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 2, 0, 1, 3);
    resize(360, 300);

    connect(search_, &QPushButton::clicked, this, &CFindDlg::OnSearch);
    connect(select_, &QPushButton::clicked, this, &CFindDlg::OnSelect);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The double-clicked item is made current first; in single-selection mode that makes it the
    // selection OnSelect reads.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        list_->setCurrentItem(item);
        OnSelect();
    });
    // The filter lets Enter in the name field search instead of triggering the default Select
    // button.
    edit_->installEventFilter(this);
}

bool CFindDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the field searches; elsewhere it selects.
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnSearch();
            // Consuming the key keeps it from reaching the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CFindDlg::showEvent(QShowEvent* event)
{
    // Shows raised by the window system, such as restoring a minimised window, keep the field and
    // list; only shows the program asks for reset them.
    if (!event->spontaneous()) Prepare();
    QDialog::showEvent(event);
}

void CFindDlg::Prepare()
{
    result_.clear();
    edit_->clear();
    list_->clear();
    // The English texts are set before TranslateWindow, so every opening translates from the same
    // texts.
    setWindowTitle(QString::fromLatin1(kScope));
    nameLabel_->setText(QStringLiteral("Name:"));
    search_->setText(QStringLiteral("Search"));
    select_->setText(QStringLiteral("Select"));
    cancel_->setText(QStringLiteral("Cancel"));
    TranslateWindow(this, kScope);
    list_->setHeaderLabels({TrQ("Record Name")});
    edit_->setFocus();
}

void CFindDlg::OnSearch()
{
    list_->clear();
    // The list is cleared before the check, so an empty field, or a search that finds nothing,
    // leaves the list empty.
    const QByteArray part = edit_->text().toUtf8();
    if (part.isEmpty()) {
        ShowTrMessage(this, "Name is empty!");
        return;
    }
    // selector_ picks standards, samples or the database as set by SetListSelector.
    const records::RecordList& records = store_.List(selector_);
    const std::vector<std::size_t> found =
        records::FindByNamePart(records, std::string_view(part.constData(), static_cast<std::size_t>(part.size())));
    if (found.empty()) {
        ShowTrMessage(this, "Do not find record!");
        return;
    }
    // Repainting is held off while the items are added and turned back on afterwards.
    list_->setUpdatesEnabled(false);
    for (std::size_t index : found) {
        // Stored names are shown as UTF-8.
        const std::string name = records::RecordNameUtf8(records[index]);
        list_->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromStdString(name)}));
    }
    list_->setUpdatesEnabled(true);
}

void CFindDlg::OnSelect()
{
    const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
    if (chosen.isEmpty()) {
        ShowTrMessage(this, "Please select record!");
        return;
    }
    // The shown UTF-8 text of the single selected row is kept until the next Prepare.
    result_ = chosen.first()->text(0);
    accept();
}

std::string CFindDlg::ResultRecordName() const
{
    const QByteArray utf8 = result_.toUtf8();
    // The name is converted back to the code page 936 bytes the records store, so lookups compare
    // like with like.
    return platform::Utf8ToGbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
