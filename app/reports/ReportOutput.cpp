#include "app/reports/ReportOutput.h"

#include "app/shell/MessageBox.h"

namespace {

void NotAvailable(QWidget* parent) { ShowTrMessage(parent, "The report is not available yet."); }

}  // namespace

void PrintReport(QWidget* parent, QPrinter&, const reports::ReportRequest&) { NotAvailable(parent); }

void SaveReportAsPdf(QWidget* parent, const reports::ReportRequest&) { NotAvailable(parent); }

void WriteWordReport(QWidget* parent, const reports::ReportRequest&) { NotAvailable(parent); }
