#pragma once
// What every report reads from the settings, read once per report, and the
// texts of record time stamps.
#include <cstdint>
#include <string>

#include "app/analysis/DifferenceFigures.h"
#include "records/FileNode.h"

namespace reports {

struct ReportInputs {
    int system = 0;  // colour system; outside 0..3 the report shows its error
    analysis::FigureRules rules;  // with the strict verdict of documents
    std::string nameCn, nameEn, addrCn, addrEn;
    std::string light, aperture, mode, model;
};

// The settings table's colour system, formula, tolerance (as a 32-bit float),
// user profile, light, aperture, specular mode and instrument model.
ReportInputs InputsFromSettings();
// The aperture for captions that print their own "Φ" before it.
std::string ApertureSizeOf(const ReportInputs& in);

// "%c" of a record's stamp as local time; a stamp that is no calendar time
// (outside the calendar, before 1970, month 0, the 255 markers) gives the
// fallback text, empty unless the report has one.
std::string RecordTimeText(const T_FILE_NODE& record, const std::string& fallback = {});
// The fallback of the retrieval report: 1 January 2000, 00:00:00, as local time.
std::string FallbackTimeText();

// True when the interface shows English, where title words are joined with a blank.
bool EnglishInterface();

}  // namespace reports
