#pragma once
// The three Word reports' contents built from a request, the report inputs and
// the records, for the report buttons and tavella-cli alike.
#include <cstdint>
#include <optional>
#include <string>

#include "app/reports/ReportInputs.h"
#include "app/reports/ReportRequest.h"
#include "app/reports/WordReportContent.h"
#include "records/RecordStore.h"

namespace reports {

// Nothing (and error holds the translated message) for a colour system outside 0..3.
std::optional<DifferenceWordReport> DifferenceWord(const ReportRequest& request, const ReportInputs& inputs,
                                                   const records::RecordStore& store, std::int64_t now,
                                                   std::string& error);
std::optional<CumulativeWordReport> CumulativeWord(const ReportRequest& request, const ReportInputs& inputs,
                                                   const records::RecordStore& store, std::int64_t now,
                                                   std::string& error);
OpacityWordReport OpacityWord(const ReportRequest& request, const ReportInputs& inputs, std::int64_t now);

// The file name prefix of a kind's document ("SCFX", "SCLJFX", "Opacity"); empty for kinds without one.
std::string WordPrefix(ReportKind kind);

struct WordOutcome {
    enum Status { Saved, NotWord, Refused, NoTemplate, NotSaved } status = Saved;
    std::string detail;  // the translated refusal, or the template's path
};

// Builds the kind's document from its template and saves it under path.
WordOutcome WriteWordDocument(const ReportRequest& request, const ReportInputs& inputs,
                              const records::RecordStore& store, std::int64_t now, const std::string& path);

}  // namespace reports
