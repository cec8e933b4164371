/*
 * Runs the main window's record and settings commands as modal dialogs, and sends the record
 * tables' context-menu requests to the same dialogs or to a confirmed delete. The constructor
 * links the record store's change listener to recordListChanged, which feeds
 * RecordTabs::ListChanged, so the tables refresh whenever a list changes. Each dialog is built on
 * the stack and runs modally, so it is destroyed when its command returns.
 */
#include "app/shell/DataCommands.h"

#include "app/i18n/TrFormat.h"
#include "app/shell/AppRecords.h"
#include "app/shell/ChromaticParametersDlg.h"
#include "app/shell/ChromaticityExportDlg.h"
#include "app/shell/ColorDiffGradeSettingDlg.h"
#include "app/shell/Commands.h"
#include "app/shell/Instrument.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MeasureParametersSettingDlg.h"
#include "app/shell/MessageBox.h"
#include "app/shell/RecordActions.h"
#include "app/shell/RecordDeleteDlg.h"
#include "app/shell/RecordTabs.h"
#include "app/shell/SetUserDataDlg.h"
#include "app/shell/StandardRenameDlg.h"

DataCommands::DataCommands(CMainFrame& frame) : QObject(&frame), frame_(frame), tabs_(new RecordTabs(&frame))
{
    // One listener for the store; everything that shows a list hears it from here.
    connect(this, &DataCommands::recordListChanged, tabs_, &RecordTabs::ListChanged);
    // The lambda captures this, so the destructor must clear the listener before the object is
    // gone.
    AppRecords().SetChangeListener([this](int selector) { emit recordListChanged(selector); });
    connect(tabs_, &RecordTabs::deleteRequested, this, &DataCommands::DeleteRows);
    connect(tabs_, &RecordTabs::renameRequested, this, &DataCommands::RenameRow);
    connect(tabs_, &RecordTabs::exportRequested, this, &DataCommands::ExportRows);
}

// Cleared here so that a later store change does not emit on a destroyed object.
DataCommands::~DataCommands() { AppRecords().SetChangeListener({}); }

void DataCommands::Retranslate() { tabs_->Retranslate(); }

bool DataCommands::Run(int id)
{
    // Selector 0 is the standards list and 1 the samples list. Ids not handled here return false
    // so the caller can try its other command groups.
    switch (id) {
    case cmd::DeleteStandardRecord: RunDelete(0); return true;
    case cmd::DeleteSampleRecord: RunDelete(1); return true;
    case cmd::RenameStandardRecord: RunRename({}); return true;
    case cmd::ExportChromaticity: RunExport(0, {}); return true;
    case cmd::ExportColorDiff: RunExport(1, {}); return true;
    case cmd::ColorDiffGrading: {
        CColorDiffGradeSettingDlg dialog(&frame_);
        dialog.exec();
        return true;
    }
    case cmd::UserProfile: {
        CsetUserData dialog(&frame_);
        dialog.exec();
        return true;
    }
    case cmd::MeasurementParameters: {
        CMeasureParametersSettingDlg dialog(TheInstrument(), &frame_);
        dialog.exec();
        return true;
    }
    case cmd::ChromaticParameters: {
        CChromaticParametersDlg dialog(TheInstrument(), &frame_);
        dialog.exec();
        return true;
    }
    default: return false;
    }
}

// Each opening builds its dialog anew, so no tick, text or caption of an
// earlier opening is left over.
void DataCommands::RunDelete(int selector)
{
    CRecordDeleteDlg dialog(selector, &frame_);
    dialog.exec();
}

void DataCommands::RunRename(const std::vector<std::size_t>& positions)
{
    CStandardRenameDlg dialog(&frame_);
    // Only the first position is preselected; an empty vector leaves the dialog's own default.
    if (!positions.empty()) dialog.SelectRecord(positions.front());
    dialog.exec();
}

void DataCommands::RunExport(int mode, const std::vector<std::size_t>& positions)
{
    CChromaticityExportDlg dialog(mode, &frame_);
    dialog.Tick(positions);
    dialog.exec();
}

void DataCommands::DeleteRows(int selector, const std::vector<std::size_t>& positions)
{
    // An empty selection asks nothing and deletes nothing.
    if (positions.empty()) return;
    // For three rows the question reads "Delete the 3 selected records?"; any answer other than OK
    // leaves the records untouched.
    const QString question =
        QString::fromStdString(i18n::trf("Delete the %d selected records?", static_cast<int>(positions.size())));
    if (ShowMessage(&frame_, question, MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok) return;
    DeleteRecordsAt(&frame_, selector, positions);
}

void DataCommands::RenameRow(std::size_t position) { RunRename({position}); }

void DataCommands::ExportRows(int selector, const std::vector<std::size_t>& positions)
{
    // Selector 0 opens the chromaticity export; any other selector opens the colour-difference
    // export, with the given rows ticked.
    RunExport(selector == 0 ? 0 : 1, positions);
}
