#include "app/analysis/ReportButtons.h"

#include "app/reports/ReportOutput.h"
#include "app/shell/MainFrame.h"

void RunReport(QWidget* window, CMainFrame& frame, ReportAction action, const reports::ReportRequest& request)
{
    switch (action) {
    case ReportAction::Print: PrintReport(window, frame.Printer(), request); break;
    case ReportAction::Pdf: SaveReportAsPdf(window, request); break;
    case ReportAction::Word: WriteWordReport(window, request); break;
    }
}
