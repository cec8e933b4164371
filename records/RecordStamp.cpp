/*
 * Checks each field only against its own range, without comparing the day with the month or year.
 */
#include "records/RecordStamp.h"

namespace records {

bool IsCalendarStamp(const T_FILE_NODE& r)
{
    return r.year >= 1970 && r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.hour <= 23 &&
           r.minute <= 59 && r.second <= 59;
}

}  // namespace records
