#pragma once
// The report buttons of the analysis windows: print, save as PDF or write the
// Word document of a request.
#include "app/reports/ReportRequest.h"

class CMainFrame;
class QWidget;

enum class ReportAction { Print, Pdf, Word };

void RunReport(QWidget* window, CMainFrame& frame, ReportAction action, const reports::ReportRequest& request);
