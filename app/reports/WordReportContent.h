#pragma once
// The three Word reports filled from plain, already translated and formatted
// texts, so that the analysis dialogs and tavella-cli write the same documents.
#include <string>
#include <utility>
#include <vector>

#include "app/reports/WordReport.h"

// Template file names, in the templates folder.
inline constexpr const char* kDifferenceTemplate = "scfx.dotx";
inline constexpr const char* kCumulativeTemplate = "scljfx.dotx";
inline constexpr const char* kOpacityTemplate = "opacity.dotx";

// The five lines typed into the leading paragraphs (an empty one is skipped).
struct WordHeader {
    std::string nameCn, nameEn, addrCn, addrEn, title;
};

// Standard vs sample (colour difference analysis).
struct DifferenceWordReport {
    WordHeader header;
    std::vector<WordEntry> table1;  // "No.:", date, sample information
    bool withResult = false;        // both records have names
    // Marks as fractions of the diagram: x = left + width/2 + width*ax, y = top + height/2 - height*ay.
    double abX = 0, abY = 0, lightnessY = 0;
    std::vector<WordEntry> labels;  // table 2 before the split
    int columns = 6;                // N: value columns after splitting (6,2)
    std::vector<WordEntry> values;  // table 2 after the split
    std::string signature;
};

// One standard against many samples (cumulative analysis).
struct CumulativeWordReport {
    struct Row {
        std::string number, name, deltaE;
        std::vector<std::string> differences;
        std::string verdict;
    };
    WordHeader header;
    std::string standardLine;  // "Standrad Name:" and the standard's values
    std::string numberHead, nameHead, deltaEHead, resultHead;
    std::vector<std::string> differenceHeads;
    std::vector<Row> samples;
    std::string averageCaption;
    Row average;  // name and number unused; empty texts when there is no sample
    // Rows below the average row: a caption and a value across the other cells.
    std::vector<std::pair<std::string, std::string>> statistics;
    std::string date, signature;
};

// White and black base readings (opacity).
struct OpacityWordReport {
    WordHeader header;
    std::string date, condition;
    std::string whiteCaption, blackCaption, opacityCaption;
    std::vector<std::string> heads, white, black;
    std::string opacity;  // empty unless both readings are chosen
    std::string instrument, signature;
};

void FillDifferenceReport(WordReport& doc, const DifferenceWordReport& report);
void FillCumulativeReport(WordReport& doc, const CumulativeWordReport& report);
void FillOpacityReport(WordReport& doc, const OpacityWordReport& report);

// The template's path in the folder of shipped files.
std::string ReportTemplatePath(const char* templateFile);
