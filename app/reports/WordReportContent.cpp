/*
 * Fills opened report templates with texts that are already formatted. Each Fill function types
 * the five header lines into the leading paragraphs, writes into tables by 1-based table, row and
 * column, and types the closing lines. Table edits come before the texts aimed at the cells they
 * create, because splitting, inserting and merging change which (row, column) a cell has. The
 * cumulative report builds its table from one template row: it splits that row, copies it once per
 * sample plus once for the average, merges the average row's first two cells, and copies that
 * merged row for each statistic.
 */
#include "app/reports/WordReportContent.h"

#include "platform/Folders.h"

namespace {
const char* const kHei = "黑体";

void TypeHeader(WordReport& doc, const WordHeader& h)
{
    // The index each TypeText call returns is passed to the next call, so the lines follow one
    // another from paragraph 1.
    int n = 1;
    n = doc.TypeText(n, h.nameCn, {kHei, 30}, kAlignCenter);
    n = doc.TypeText(n, h.nameEn, {"Arial", 20}, kAlignCenter);
    n = doc.TypeText(n, h.addrCn, {kHei, 12}, kAlignRight);
    n = doc.TypeText(n, h.addrEn, {"Arial", 12}, kAlignRight);
    doc.TypeText(n, h.title, {kHei, 24, true}, kAlignCenter);
}

void MarkShape(WordReport& doc, int shape, double fx, double fy)
{
    // Shapes without a known position get no mark. The point is the box's centre shifted by the
    // fractions, with y subtracting height*fy: left 100, width 200 and fx 0.25 give x = 100 + 100
    // + 50 = 250.
    if (const auto box = doc.ShapePosition(shape))
        doc.Mark(box->left + box->width / 2 + box->width * fx, box->top + box->height / 2 - box->height * fy, 0xFF0000);
}

// Texts across one row from a first column on, centred.
void WriteRow(WordReport& doc, int table, int row, int column, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) doc.WriteCell(table, row, column++, text, kAlignCenter);
}

void WriteCumulativeRow(WordReport& doc, int row, int column, const CumulativeWordReport::Row& r)
{
    // From column on come ΔE, one cell per difference, then the verdict; column 3 with two
    // differences fills 3, 4–5 and 6.
    doc.WriteCell(1, row, column++, r.deltaE, kAlignCenter);
    WriteRow(doc, 1, row, column, r.differences);
    doc.WriteCell(1, row, column + static_cast<int>(r.differences.size()), r.verdict, kAlignCenter);
}
}  // namespace

void FillDifferenceReport(WordReport& doc, const DifferenceWordReport& report)
{
    TypeHeader(doc, report.header);
    doc.WriteEntries(1, report.table1);
    if (report.withResult) {
        MarkShape(doc, 1, report.abX, report.abY);
        doc.WriteEntries(2, report.labels);
        MarkShape(doc, 2, 0, report.lightnessY);
        // Table 2's cell at row 6, column 2 becomes 4 rows of columns cells, so labels are written
        // before this and values after, against the split layout.
        doc.SplitCell(2, 6, 2, 4, report.columns);
        doc.WriteEntries(2, report.values);
    }
    doc.TypeText(-1, report.signature, {kHei, 14}, kAlignLeft);
}

void FillCumulativeReport(WordReport& doc, const CumulativeWordReport& report)
{
    TypeHeader(doc, report.header);
    const int n = static_cast<int>(report.samples.size());
    const int m = static_cast<int>(report.differenceHeads.size()) + 2;
    // Row 2's third cell becomes m cells (ΔE, one per difference, result), giving rows of m + 2
    // cells; with 2 differences m is 4 and the result head lands in column 6.
    doc.SplitCell(1, 2, 3, 1, m);
    doc.WriteCell(1, 1, 1, report.standardLine, kAlignLeft);
    // Makes n + 1 empty copies of the split row: rows 3..n+2 for the samples and row n+3 for the
    // average. They are copied before any merge, so all keep the full layout.
    doc.InsertRows(1, 2, n + 1);
    // The average row's first two cells become one caption cell, so its ΔE starts at column 2
    // rather than 3.
    doc.MergeCells(1, n + 3, 1, n + 3, 2);
    WriteRow(doc, 1, 2, 1, {report.numberHead, report.nameHead, report.deltaEHead});
    WriteRow(doc, 1, 2, 4, report.differenceHeads);
    doc.WriteCell(1, 2, m + 2, report.resultHead, kAlignCenter);
    doc.WriteCell(1, n + 3, 1, report.averageCaption, kAlignCenter);
    for (int k = 1; k <= n; ++k) {
        const auto& row = report.samples[k - 1];
        WriteRow(doc, 1, k + 2, 1, {row.number, row.name});
        WriteCumulativeRow(doc, k + 2, 3, row);
    }
    WriteCumulativeRow(doc, n + 3, 2, report.average);
    // Copies of the merged average row carry the statistics.
    const int extra = static_cast<int>(report.statistics.size());
    if (extra > 0) doc.InsertRows(1, n + 3, extra);
    for (int k = 1; k <= extra; ++k) {
        const auto& [caption, value] = report.statistics[k - 1];
        // After the merge the average row has m + 1 cells; columns 2..m+1 join into one value cell
        // beside the caption.
        doc.MergeCells(1, n + 3 + k, 2, n + 3 + k, m + 1);
        doc.WriteCell(1, n + 3 + k, 1, caption, kAlignCenter);
        doc.WriteCell(1, n + 3 + k, 2, value, kAlignCenter);
    }
    doc.TypeText(-1, report.date, {kHei, 14}, kAlignRight);
    doc.TypeText(-1, report.signature, {kHei, 14}, kAlignLeft);
}

void FillOpacityReport(WordReport& doc, const OpacityWordReport& report)
{
    TypeHeader(doc, report.header);
    doc.WriteCell(1, 1, 1, report.date, kAlignRight);
    doc.WriteCell(1, 2, 1, report.condition, kAlignLeft);
    doc.WriteCell(1, 4, 1, report.whiteCaption, kAlignCenter);
    doc.WriteCell(1, 5, 1, report.blackCaption, kAlignCenter);
    doc.WriteCell(1, 6, 1, report.opacityCaption, kAlignCenter);
    const int n = static_cast<int>(report.heads.size());
    // Rows 3 to 5 each split their second cell into one cell per head; row 6 stays whole, so the
    // opacity fills a single cell.
    for (int row = 3; row <= 5; ++row) doc.SplitCell(1, row, 2, 1, n);
    WriteRow(doc, 1, 3, 2, report.heads);
    WriteRow(doc, 1, 4, 2, report.white);
    WriteRow(doc, 1, 5, 2, report.black);
    if (!report.opacity.empty()) doc.WriteCell(1, 6, 2, report.opacity, kAlignCenter);
    doc.TypeText(-1, report.instrument, {kHei, 14}, kAlignRight);
    doc.TypeText(-1, report.signature, {kHei, 14}, kAlignRight);
}

std::string ReportTemplatePath(const char* templateFile)
{
    return platform::ShippedFolder() + "templates/" + templateFile;
}
