#pragma once
// "Chromaticity Index Calculation": one sample's coordinates in a chosen colour
// space with its polar chromaticity diagram, lightness strip and swatch;
// measuring, searching, restricting the list to chosen samples, copying the
// sample into the database file, and the printed report of the listed samples.
// The main window keeps one; every opening starts again from all samples.
#include <QDialog>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/ReportRequest.h"
#include "records/FileNode.h"

class CMainFrame;
class CFindDlg;
class CSampleSelectionDlg;
class ChromaticityDiagram;
class ColourSwatch;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CChromaticityIndexDlg : public QDialog {
    Q_OBJECT
public:
    explicit CChromaticityIndexDlg(CMainFrame& frame);

    int exec() override;

    void OnNameChange();
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnSpaceChange(int space);
    void OnSearch();
    void OnMeasure();
    void OnSelectSamples();
    void OnExport();
    void OnPrint();
    void OnSavePdf();

    // The printed report of every listed sample, in list order.
    reports::ReportRequest Request() const;

    const std::optional<T_FILE_NODE>& Sample() const { return sample_; }
    int Space() const { return space_; }
    QComboBox* NameList() const { return names_; }
    QComboBox* SpaceList() const { return spaces_; }
    QLabel* Caption(int i) const { return captions_[static_cast<std::size_t>(i)]; }
    QLineEdit* Value(int i) const { return values_[static_cast<std::size_t>(i)]; }
    QLineEdit* FileEdit() const { return file_; }
    QLineEdit* ArrowCaption() const { return arrowCaption_; }
    QComboBox* LightList() const { return light_; }
    QPushButton* Button(const char* id) const;
    ChromaticityDiagram* Diagram() const { return diagram_; }
    ColourSwatch* Swatch() const { return swatch_; }
    CFindDlg* FindDialog() const { return find_; }
    CSampleSelectionDlg* SelectionDialog() const { return selection_; }

private:
    void Build();
    QLayout* BuildSampleRows();
    QLayout* BuildValueRows();
    QLayout* BuildConditionRows();
    void InitDialog();
    void FillConditions();
    // Lists these sample positions in the order every list shows names.
    void FillNames(const std::vector<std::size_t>& positions);
    void FillAllNames();
    // Selects the entry and takes its record as the sample.
    void TakeEntry(int row);
    // The entry of this record position, or -1 when it is not listed.
    int EntryOf(std::size_t position) const;
    std::vector<std::string> ListedNames() const;
    void Refresh();

    CMainFrame& frame_;
    CFindDlg* find_;
    CSampleSelectionDlg* selection_;
    std::optional<T_FILE_NODE> sample_;
    int space_ = 0;

    QLineEdit* file_ = nullptr;
    QComboBox* names_ = nullptr;
    QLineEdit* arrowCaption_ = nullptr;
    QComboBox* spaces_ = nullptr;
    std::array<QLabel*, 3> captions_{};
    std::array<QLineEdit*, 3> values_{};
    QComboBox* light_ = nullptr;
    QComboBox* aperture_ = nullptr;
    QComboBox* specular_ = nullptr;
    ColourSwatch* swatch_ = nullptr;
    ChromaticityDiagram* diagram_ = nullptr;
};

// The "Chromaticity Index" command: the main window's dialog, made at the first use.
void ShowChromaticityIndex(CMainFrame& frame);
