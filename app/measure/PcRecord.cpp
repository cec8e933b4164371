/*
 * Builds the records made on the PC: a local time stamp, a zero-filled T_FILE_NODE from named
 * fields, condition codes looked up from setting texts, and the storing of a record into a
 * RecordStore list by its name. StoreNamedRecord looks the name up first, then either appends the
 * record or overwrites after confirmation.
 */
#include "app/measure/PcRecord.h"

#include <cstring>

#include "colour/CodeTables.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace measure {

RecordStamp LocalStamp(std::time_t now)
{
    std::tm local{};
    RecordStamp stamp;
    if (!localtime_r(&now, &local)) return stamp;
    stamp.day = static_cast<uint8_t>(local.tm_mday);
    // tm_mon counts months from 0 and tm_year counts years from 1900, hence the +1 and +1900;
    // tm_mon 0 is stored as month 1.
    stamp.month = static_cast<uint8_t>(local.tm_mon + 1);
    stamp.year = static_cast<uint16_t>(local.tm_year + 1900);
    stamp.second = static_cast<uint8_t>(local.tm_sec);
    stamp.minute = static_cast<uint8_t>(local.tm_min);
    stamp.hour = static_cast<uint8_t>(local.tm_hour);
    return stamp;
}

T_FILE_NODE BuildPcRecord(const PcRecordInput& in)
{
    T_FILE_NODE record{};
    records::SetRecordName(record, in.gbkName);
    // Only three bytes are copied, with no terminator; the rest of note keeps the zeros from the
    // value-initialisation of record.
    std::memcpy(record.note, "not", 3);
    record.number = in.number;
    record.day = in.stamp.day;
    record.month = in.stamp.month;
    record.year = in.stamp.year;
    record.second = in.stamp.second;
    record.minute = in.stamp.minute;
    record.hour = in.stamp.hour;
    record.L = in.L;
    record.a = in.a;
    record.b = in.b;
    record.C = in.C;
    record.h = in.h;
    record.illuminant = in.illuminant;
    record.aperture = in.aperture;
    record.specular = in.specular;
    return record;
}

ConditionCodes CodesOfSettingTexts(std::string_view illuminant, std::string_view aperture,
                                   std::string_view specular)
{
    return {colour::CodeOfName(illuminant), colour::CodeOfName(aperture), colour::CodeOfName(specular)};
}

StoreOutcome StoreNamedRecord(records::RecordStore& store, int selector, const T_FILE_NODE& record,
                              const std::function<bool()>& confirmOverwrite)
{
    // A negative index means no record of that name is in the list; then Append alone decides
    // between Appended and Failed.
    if (records::FindIndexByName(store.List(selector), records::RecordName(record)) < 0)
        return store.Append(record, selector) ? StoreOutcome::Appended : StoreOutcome::Failed;
    // A missing callback counts as a refusal, so without one a clashing name is never overwritten
    // and the list stays as it was.
    if (!confirmOverwrite || !confirmOverwrite()) return StoreOutcome::Cancelled;
    return store.StoreWithOverwrite(record, selector) ? StoreOutcome::Overwritten : StoreOutcome::Failed;
}

}  // namespace measure
