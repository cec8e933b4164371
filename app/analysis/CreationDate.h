#pragma once
// The calendar time of a record's stamp, for the windows and reports that show
// when a record was made (records::IsCalendarStamp says which stamps have one).
#include <cstdint>
#include <optional>

#include "records/FileNode.h"

namespace analysis {

// Seconds since 1970 of the stamp taken as local time; nothing for a stamp
// that is no calendar time.
std::optional<std::int64_t> StampTime(const T_FILE_NODE& record);

// 1 January 2000, 00:00:00 local time: what a creation date shows when the
// record's stamp is no calendar time (or there is no record).
std::int64_t FallbackCreationTime();

// StampTime, or the fallback.
std::int64_t CreationTime(const T_FILE_NODE& record);

}  // namespace analysis
