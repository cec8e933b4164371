#pragma once
// Whether a record's time stamp is a calendar time from 1970 on. The clock
// marks a stamp it could not read with 255s and 0s, and instrument records
// carry whatever the instrument sent; the C library would quietly normalise
// such values (or years before 1970) into some other date.
#include "records/FileNode.h"

namespace records {

bool IsCalendarStamp(const T_FILE_NODE& record);

}  // namespace records
