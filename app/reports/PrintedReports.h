#pragma once
// The printed pages of every report kind as plain content: which texts,
// values and tables a report shows, looked up by name in a record store.
#include <cstdint>

#include "app/reports/ReportDocument.h"
#include "app/reports/ReportInputs.h"
#include "app/reports/ReportRequest.h"
#include "records/RecordStore.h"

namespace reports {

// The page of the request's kind; now is the time printed in the header.
ReportDocument BuildPrintedReport(const ReportRequest& request, const ReportInputs& inputs,
                                  const records::RecordStore& store, std::int64_t now);

}  // namespace reports
