/*
 * Dispatches the main window's analysis command ids to the functions and dialogs that open each
 * analysis window, always on the one frame. Run returns true when it handled the id and false
 * otherwise, so the caller can pass unknown ids on to other handlers.
 */
#include "app/analysis/AnalysisCommands.h"

#include "app/analysis/ChromaticityIndexDlg.h"
#include "app/analysis/ColorDiffAnalysisDlg.h"
#include "app/analysis/ColorDiffCumulativeAnalysisDlg.h"
#include "app/analysis/DatabaseRetrievalDlg.h"
#include "app/analysis/IndexDlg.h"
#include "app/analysis/OpacityMeasurementDlg.h"
#include "app/shell/Commands.h"
#include "app/shell/MainFrame.h"

// Parented to the frame, so Qt deletes it with the window; the object name lets findChild locate
// it.
AnalysisCommands::AnalysisCommands(CMainFrame& frame) : QObject(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("AnalysisCommands"));
}

bool AnalysisCommands::Run(int id)
{
    // Both retrieval ids share one handler, and so do the three index ids; each handler receives
    // only the frame, not the id that chose it.
    switch (id) {
    // Each analysis window adds its command here.
    case cmd::ChromaticityIndex: ShowChromaticityIndex(frame_); return true;
    case cmd::OpacityMeasurement: ShowOpacityMeasurement(frame_); return true;
    case cmd::CumulativeAnalysis: CColorDiffCumulativeAnalysisDlg::Open(frame_); return true;
    case cmd::ColorDiffAnalysis: RunColorDiffAnalysis(frame_); return true;
    case cmd::RetrieveDatabase:
    case cmd::RetrieveDatabaseTool: RunDatabaseRetrieval(frame_); return true;
    case cmd::WhitenessIndex:
    case cmd::YellownessIndex:
    case cmd::FastnessIndex: RunIndexDialog(frame_); return true;
    default: return false;
    }
}
