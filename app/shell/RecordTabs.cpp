/*
 * Shows the three record lists as tabs whose index equals the selector, each page built by
 * MakePage from a filter edit, a RecordTableModel and a table view whose pointers go into the
 * slots that Model, View and FilterEdit read. A right click turns the selection into list
 * positions through SelectedPositions and ContextMenu, and the menu's actions emit them, not rows,
 * so the receiver acts on the list whatever the filter hides. ListChanged and Retranslate reach
 * each page through the same slots.
 */
#include "app/shell/RecordTabs.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/i18n/QtTranslate.h"
#include "app/shell/RecordTableModel.h"

namespace {

// Indexed by selector; tabs are added in selector order, so the same index names the tab.
constexpr const char* kTabTitles[3] = {"Standards", "Samples", "Database"};

}  // namespace

RecordTabs::RecordTabs(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("recordTabs"));
    // Tabs start with no title; Retranslate fills them, and it must run after all three pages
    // exist because it reads every filter and model slot.
    for (int selector = 0; selector < 3; ++selector) addTab(MakePage(selector), QString());
    Retranslate();
}

QWidget* RecordTabs::MakePage(int selector)
{
    auto* page = new QWidget(this);
    auto* filter = new QLineEdit(page);
    filter->setObjectName(QStringLiteral("filter%1").arg(selector));
    filter->setClearButtonEnabled(true);
    auto* model = new RecordTableModel(selector, this);
    auto* view = new QTableView(page);
    view->setObjectName(QStringLiteral("records%1").arg(selector));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->verticalHeader()->hide();
    // Fixed row heights and widths: nothing is measured row by row, whatever the count.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Widths count in digit widths plus 12 pixels of padding: with a 7-pixel digit the Name column
    // is 14 × 7 + 12 = 110 pixels.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int widths[RecordTableModel::ColumnCount] = {14, 6, 17, 8, 8, 8, 8, 8, 7, 7, 6, 6};
    for (int column = 0; column < RecordTableModel::ColumnCount; ++column)
        view->setColumnWidth(column, widths[column] * digit + 12);
    view->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(filter);
    layout->addWidget(view, 1);
    connect(filter, &QLineEdit::textChanged, model, &RecordTableModel::SetFilter);
    // The menu is built fresh at each right click and deleted after exec returns; an empty menu,
    // from no selection or the database tab, is never shown.
    connect(view, &QWidget::customContextMenuRequested, this, [this, selector, view](const QPoint& at) {
        QMenu* menu = ContextMenu(selector);
        if (!menu->isEmpty()) menu->exec(view->viewport()->mapToGlobal(at));
        delete menu;
    });
    models_[Slot(selector)] = model;
    views_[Slot(selector)] = view;
    filters_[Slot(selector)] = filter;
    return page;
}

std::vector<std::size_t> RecordTabs::SelectedPositions(int selector) const
{
    std::vector<std::size_t> positions;
    const RecordTableModel* model = Model(selector);
    for (const QModelIndex& row : View(selector)->selectionModel()->selectedRows()) {
        const long long position = model->RecordIndex(row.row());
        // Rows that map to no record (-1) are skipped.
        if (position >= 0) positions.push_back(static_cast<std::size_t>(position));
    }
    // Ascending list position, whatever order the rows were selected in or are shown in.
    std::sort(positions.begin(), positions.end());
    return positions;
}

QMenu* RecordTabs::ContextMenu(int selector)
{
    auto* menu = new QMenu(this);
    const std::vector<std::size_t> positions = SelectedPositions(selector);
    // Selector 2 and an empty selection both get an empty menu.
    if (positions.empty() || selector > 1) return menu;
    // Positions are copied into each action, so the signal carries the selection as it was when
    // the menu opened.
    menu->addAction(TrQ("Delete"), this, [this, selector, positions] { emit deleteRequested(selector, positions); })
        ->setObjectName(QStringLiteral("deleteRows"));
    // Rename is offered only for standards and only for exactly one selected row.
    if (selector == 0 && positions.size() == 1)
        menu->addAction(TrQ("Rename..."), this, [this, positions] { emit renameRequested(positions.front()); })
            ->setObjectName(QStringLiteral("renameRow"));
    menu->addAction(TrQ("Export to CSV..."), this, [this, selector, positions] { emit exportRequested(selector, positions); })
        ->setObjectName(QStringLiteral("exportRows"));
    return menu;
}

void RecordTabs::ListChanged(int selector) { Model(selector)->Reload(); }

void RecordTabs::Retranslate()
{
    for (int selector = 0; selector < 3; ++selector) {
        setTabText(selector, TrQ(kTabTitles[selector]));
        filters_[Slot(selector)]->setPlaceholderText(TrQ("Filter by name"));
        models_[Slot(selector)]->Retranslate();
    }
}
