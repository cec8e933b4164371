/*
 * Stamps a copy of a sample with the local time of now and stores it under its name in the
 * database list, with confirmOverwrite deciding name clashes.
 */
#include "app/analysis/DatabaseExport.h"

namespace analysis {

measure::StoreOutcome ExportToDatabase(records::RecordStore& store, const T_FILE_NODE& sample, std::time_t now,
                                       const std::function<bool()>& confirmOverwrite)
{
    // The caller's sample keeps its own stamp; only the copy is changed.
    T_FILE_NODE copy = sample;
    const measure::RecordStamp stamp = measure::LocalStamp(now);
    copy.day = stamp.day;
    copy.month = stamp.month;
    copy.year = stamp.year;
    copy.second = stamp.second;
    copy.minute = stamp.minute;
    copy.hour = stamp.hour;
    return measure::StoreNamedRecord(store, records::kDatabaseList, copy, confirmOverwrite);
}

}  // namespace analysis
