#pragma once
// The main window's client area: the current standard, sample and database
// files as three tables, each with a name filter. The tables follow every
// change of their list; rows can be deleted, renamed or exported from a
// context menu.
#include <QTabWidget>
#include <array>
#include <cstddef>
#include <vector>

class QLineEdit;
class QMenu;
class QTableView;
class RecordTableModel;

class RecordTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit RecordTabs(QWidget* parent = nullptr);

    RecordTableModel* Model(int selector) const { return models_[Slot(selector)]; }
    QTableView* View(int selector) const { return views_[Slot(selector)]; }
    QLineEdit* FilterEdit(int selector) const { return filters_[Slot(selector)]; }
    // The list positions of the selected rows, top to bottom.
    std::vector<std::size_t> SelectedPositions(int selector) const;
    // The context menu for the current selection (the caller owns it).
    QMenu* ContextMenu(int selector);

    void ListChanged(int selector);
    void Retranslate();

signals:
    void deleteRequested(int selector, std::vector<std::size_t> positions);
    void renameRequested(std::size_t position);
    void exportRequested(int selector, std::vector<std::size_t> positions);

private:
    static std::size_t Slot(int selector) { return selector == 0 ? 0 : selector == 1 ? 1 : 2; }
    QWidget* MakePage(int selector);

    std::array<RecordTableModel*, 3> models_{};
    std::array<QTableView*, 3> views_{};
    std::array<QLineEdit*, 3> filters_{};
};
