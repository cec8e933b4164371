#pragma once
// Copying a sample into the database list and file, stamped with the time of
// the copy. A record of the same name is replaced (the copy goes to the end)
// only when the caller confirms.
#include <ctime>
#include <functional>

#include "app/measure/PcRecord.h"
#include "records/RecordStore.h"

namespace analysis {

// The outcome of the store: Appended, Overwritten, Cancelled (nothing changed)
// or Failed (the store reported why; list and file unchanged).
measure::StoreOutcome ExportToDatabase(records::RecordStore& store, const T_FILE_NODE& sample, std::time_t now,
                                       const std::function<bool()>& confirmOverwrite);

}  // namespace analysis
