#pragma once
// The report buttons of the analysis windows: print, save as PDF or write the
// Word document of a request.
#include <functional>
#include <initializer_list>

#include "app/reports/ReportRequest.h"

class CMainFrame;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

enum class ReportAction { Print, Pdf, Word };

struct ReportButton {
    const char* id;
    const char* text;
    ReportAction action;
};

// The bottom row of a window: first at the left (if any), then the report
// buttons and "Exit", which closes the dialog.
QHBoxLayout* BottomButtons(QDialog* dialog, QPushButton* first, std::initializer_list<ReportButton> reports,
                           const std::function<void(ReportAction)>& onReport);

void RunReport(QWidget* window, CMainFrame& frame, ReportAction action, const reports::ReportRequest& request);
