#pragma once
// The main window's record and settings commands: the record tables of its
// client area, the delete, rename and export dialogs, and the four settings
// dialogs. Every change of a record list reaches the tables (and recordListChanged).
#include <QObject>
#include <cstddef>
#include <vector>

class CMainFrame;
class RecordTabs;

class DataCommands : public QObject {
    Q_OBJECT
public:
    explicit DataCommands(CMainFrame& frame);
    ~DataCommands() override;

    // Runs one of the record or settings commands; false for any other id.
    bool Run(int id);
    RecordTabs* Tables() const { return tabs_; }
    void Retranslate();

    // The record tables' context menu: the same operations as the dialogs.
    void DeleteRows(int selector, const std::vector<std::size_t>& positions);
    void RenameRow(std::size_t position);
    void ExportRows(int selector, const std::vector<std::size_t>& positions);

signals:
    void recordListChanged(int selector);

private:
    void RunDelete(int selector);
    void RunRename(const std::vector<std::size_t>& positions);
    void RunExport(int mode, const std::vector<std::size_t>& positions);

    CMainFrame& frame_;
    RecordTabs* tabs_;
};
