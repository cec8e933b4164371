/*
 * Builds a dialog's bottom button row and carries out report actions. BottomButtons makes one
 * button per ReportButton, and its click hands that button's action to onReport. RunReport turns
 * the action into printing on the main frame's printer, saving a PDF or writing a Word document.
 */
#include "app/analysis/ReportButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/IndexDialogParts.h"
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

QHBoxLayout* BottomButtons(QDialog* dialog, QPushButton* first, std::initializer_list<ReportButton> reports,
                           const std::function<void(ReportAction)>& onReport)
{
    auto* row = new QHBoxLayout;
    if (first) row->addWidget(first);
    // The stretch pushes the report buttons and Exit to the right edge, away from first.
    row->addStretch(1);
    for (const ReportButton& r : reports) {
        QPushButton* button = MakeButton(dialog, r.id, r.text);
        // onReport and the action are copied into each lambda, so the buttons keep working after
        // the initializer list and the caller's function are gone.
        QObject::connect(button, &QPushButton::clicked, dialog, [onReport, action = r.action] { onReport(action); });
        row->addWidget(button);
    }
    QPushButton* exit = MakeButton(dialog, "2", "Exit");
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(exit);
    return row;
}
