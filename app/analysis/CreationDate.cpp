/*
 * Turns a record's stamp into seconds since 1970, reading it as local time through std::mktime,
 * with a fixed fallback for stamps that are not calendar times.
 */
#include "app/analysis/CreationDate.h"

#include <ctime>

#include "records/RecordStamp.h"

namespace analysis {
namespace {

std::optional<std::int64_t> LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A value of -1 lets mktime work out daylight saving for the date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime signals failure with -1, and that result is treated as no time.
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

}  // namespace

std::optional<std::int64_t> StampTime(const T_FILE_NODE& r)
{
    if (!records::IsCalendarStamp(r)) return std::nullopt;
    return LocalTime(r.year, r.month, r.day, r.hour, r.minute, r.second);
}

// The constant applies only when mktime cannot represent the fallback date.
std::int64_t FallbackCreationTime() { return LocalTime(2000, 1, 1, 0, 0, 0).value_or(946684800); }

std::int64_t CreationTime(const T_FILE_NODE& record) { return StampTime(record).value_or(FallbackCreationTime()); }

}  // namespace analysis
