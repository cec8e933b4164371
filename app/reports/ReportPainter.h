#pragma once
// Draws a report on a printer or PDF page: one logical unit is 1/96 inch,
// positions are measured from the printable rectangle, tables and the
// difference diagram are drawn by the same CellTable and AxisChart as the
// windows, and table rows that do not fit continue on the next page under the
// repeated head.
#include <string>
#include <vector>

#include "app/reports/ReportDocument.h"

class QPrinter;

namespace reports {

struct PaintResult {
    bool started = false;              // false when the printer could not start a page
    int pages = 0;
    std::vector<std::string> errors;   // drawing errors (English), to show after printing
};

PaintResult PaintReport(QPrinter& printer, const ReportDocument& document);
// The same page on an A4 PDF file; not started when the file cannot be written.
PaintResult PrintToPdf(const ReportDocument& document, const std::string& path);

}  // namespace reports
