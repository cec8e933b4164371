#pragma once
// "Export Chromaticity Data" (mode 0: ticked standards) and "Export Color Diff
// Data" (mode 1: ticked samples against a chosen standard): the chosen
// quantities appended to a CSV file.
#include <QDialog>
#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class CChromaticityExportDlg : public QDialog {
    Q_OBJECT
public:
    // Returns the chosen path, or an empty text when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& initialPath)>;

    explicit CChromaticityExportDlg(int mode, QWidget* parent = nullptr);

    QListWidget* Records() const { return records_; }
    QComboBox* Standards() const { return standards_; }
    QLineEdit* TargetPath() const { return path_; }
    // The check box with this control id (1109 ... 1125), or null.
    QCheckBox* Box(int id) const;
    // Ticks the records of these list positions (rows chosen elsewhere).
    void Tick(const std::vector<std::size_t>& positions);
    void SetSaveChooser(FileChooser chooser) { saveChooser_ = std::move(chooser); }
    void SetBrowseChooser(FileChooser chooser) { browseChooser_ = std::move(chooser); }

public slots:
    void OnExport();
    void OnBrowse();

private:
    void AddBoxes(class QGridLayout* grid, std::initializer_list<std::pair<int, const char*>> boxes, int column);
    void PreCheckColourSystem();

    int mode_;
    QListWidget* records_;
    QComboBox* standards_;
    QLineEdit* path_;
    std::map<int, QCheckBox*> boxes_;
    FileChooser saveChooser_;
    FileChooser browseChooser_;
};
