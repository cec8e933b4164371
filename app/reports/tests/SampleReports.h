/*
 * Builds one filled report of each kind (cumulative, opacity, difference) from fixed texts, so the
 * tests can fill a template without the analysis dialogs. All three share the header from
 * SampleHeader. SampleCumulative takes a sample count, and zero is allowed. The difference report
 * places each text at a (row, column) address in its table, in the form the content test reads
 * back with CellText.
 */
#pragma once
// Reports filled the way the analysis dialogs fill them, for the tests.
#include "app/reports/WordReportContent.h"

// The header fields go in aggregate order: Chinese lab name, English lab name, Chinese address,
// English address, then the caller's title.
inline WordHeader SampleHeader(const char* title)
{
    return {"色差检测实验室", "Colour Test Lab", "上海市浦东新区", "Pudong, Shanghai", title};
}

// Three samples in system 0 (five differences, M = 7).
inline CumulativeWordReport SampleCumulative(int samples = 3)
{
    CumulativeWordReport r;
    r.header = SampleHeader("色差分析报告");
    // The tests compare this line verbatim with the first cell of table 1, so any change to it
    // must be made there too.
    r.standardLine = "Standrad Name:STD-红, L*=50.000,a*=10.000,b*=-5.000,c*=11.180,h*=333.435";
    // The trailing blank is part of the head; the content test expects "No. " with it kept.
    r.numberHead = "No. ";
    r.nameHead = "Sample Name";
    r.deltaEHead = "dE*";
    r.resultHead = "Result";
    r.differenceHeads = {"dL*", "da*", "db*", "dc*", "dh*"};
    // Sample k gets number k, name "样品k" and dE "0.k00" (k = 2 gives "0.200"); only k = 3 is
    // marked Fail. With samples = 0 the list stays empty.
    for (int k = 1; k <= samples; ++k)
        r.samples.push_back({std::to_string(k), "样品" + std::to_string(k), "0." + std::to_string(k) + "00",
                             {"0.100", "-0.200", "0.300", "0.040", "-0.050"}, k == 3 ? "Fail" : "Pass"});
    r.averageCaption = "Average(D65, Φ8mm,SCI)";
    // The number and name fields stay empty because the caption covers both columns. "0.200" is
    // the mean of the three sample dE values 0.1, 0.2 and 0.3.
    r.average = {"", "", "0.200", {"0.100", "-0.200", "0.300", "0.040", "-0.050"}, "Pass"};
    r.date = "12/13/26";
    // The run of blanks between the two words is kept; the content test compares the last
    // paragraph with this exact string.
    r.signature = "Test:                    Audit:                ";
    return r;
}

inline OpacityWordReport SampleOpacity()
{
    OpacityWordReport r;
    r.header = SampleHeader("Opacity Testing Report");
    r.date = "12/13/26";
    r.condition = "Test Condition: D65/Φ8mm      Color Space: CIE L*a*b*C*h°";
    r.whiteCaption = "White Base Sample";
    r.blackCaption = "Black Base Sample";
    r.opacityCaption = "Opacity";
    r.heads = {"L*", "a*", "b*", "C*", "h°"};
    r.white = {"95.000", "-0.500", "2.000", "2.062", "104.036"};
    r.black = {"90.000", "-0.400", "1.500", "1.552", "104.931"};
    // The opacity text is fixed here and is not derived from the white and black readings above.
    r.opacity = "88.6%";
    r.instrument = "Instrument: CM-200";
    r.signature = "Test:                Audit:               ";
    return r;
}

// Standard vs sample in system 0 (N = 6 value columns).
inline DifferenceWordReport SampleDifference()
{
    DifferenceWordReport r;
    r.header = SampleHeader("Color Difference AnalysisReport");
    // CellAddress takes (row, column) in table 1, so "STD-红" lands where the tests read
    // CellText(1, 4, 2).
    r.table1 = {{CellAddress(1, 1), "No.:", kAlignLeft},          {CellAddress(1, 2), "12/13/26", kAlignRight},
                {CellAddress(2, 1), "Sample Information"},        {CellAddress(3, 2), "Standard"},
                {CellAddress(3, 3), "Sample"},                    {CellAddress(4, 1), "Name"},
                {CellAddress(4, 2), "STD-红"},                    {CellAddress(4, 3), "S1"},
                {CellAddress(5, 1), "From"},                      {CellAddress(6, 1), "Batch No."},
                {CellAddress(7, 1), "Character"},                 {CellAddress(8, 1), "Test Time"},
                {CellAddress(8, 2), "Sun 13 Dec 2026 04:00:00"},  {CellAddress(8, 3), ""}};
    r.withResult = true;
    r.abX = 0.25;  // Δa = 0.5 on a ±1 diagram
    r.abY = -0.25;
    r.lightnessY = 0.125;
    // These labels go into table 2. "Lighter" at (2, 6) is what the content test finds at
    // CellText(2, 2, 6).
    r.labels = {{CellAddress(1, 1), "Test Result"},      {CellAddress(2, 1), "Greener", kAlignRight},
                {CellAddress(2, 2), "Yellower", kAlignRight}, {CellAddress(2, 3), "+1"},
                {CellAddress(2, 4), "Redder", kAlignLeft}, {CellAddress(2, 6), "Lighter", kAlignLeft},
                {CellAddress(4, 2), "Bluer", kAlignRight}, {CellAddress(4, 3), "-1"},
                {CellAddress(4, 6), "Darker", kAlignLeft},
                {CellAddress(5, 1), "Chromaticity Index and Color Difference( D65, Φ8mm)"},
                {CellAddress(7, 1), "Standard"},         {CellAddress(8, 1), "Sample"},
                {CellAddress(9, 1), "Color Diff"},       {CellAddress(10, 1), "Result"},
                {CellAddress(11, 1), "Remark"}};
    r.columns = 6;
    const char* heads[] = {"L*/dL*", "a*/da*", "b*/db*", "c*/dc*", "h*/dh*"};
    for (int c = 2; c <= 6; ++c) {
        r.values.push_back({CellAddress(6, c), heads[c - 2]});
        r.values.push_back({CellAddress(7, c), "50.000"});
        r.values.push_back({CellAddress(8, c), "50.500"});
        r.values.push_back({CellAddress(9, c), "0.500"});
    }
    r.values.push_back({CellAddress(6, 7), "dE*"});
    // 0.866 is sqrt(3 × 0.5²), the total for three differences of 0.500 each.
    r.values.push_back({CellAddress(9, 7), "0.866"});
    r.values.push_back({CellAddress(6, 8), "Color Shade"});
    r.values.push_back({CellAddress(6, 9), "Hue"});
    r.values.push_back({CellAddress(6, 10), "Chroma"});
    r.values.push_back({CellAddress(7, 8), "Lighter"});
    r.values.push_back({CellAddress(7, 9), "Redder"});
    r.values.push_back({CellAddress(7, 10), "Brighter"});
    r.values.push_back({CellAddress(10, 2), "Fail"});
    // The newline becomes a line break inside the cell, as WordReportTest checks with "a\nb".
    r.values.push_back({CellAddress(11, 2), "1. The result is only responsible for this test.\n2. Instrument: CM-200.",
                        kAlignLeft});
    r.signature = "Test:                    Audit:                ";
    return r;
}
