#pragma once
// The report buttons of the analysis windows: print through the print dialog,
// save the same page as PDF, or write the Word document.
#include "app/reports/ReportRequest.h"

class QPrinter;
class QWidget;

// Asks for the printer and prints the request's page; a cancelled dialog prints nothing.
void PrintReport(QWidget* parent, QPrinter& printer, const reports::ReportRequest& request);
// Asks for a file name (the data folder and the report's name by default) and writes the page as PDF.
void SaveReportAsPdf(QWidget* parent, const reports::ReportRequest& request);
// Writes the Word document of a Difference, Cumulative or Opacity request and opens it.
void WriteWordReport(QWidget* parent, const reports::ReportRequest& request);
