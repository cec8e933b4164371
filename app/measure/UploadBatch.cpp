/*
 * Turns instrument records into PC records named from a prefix and their numbers, reads an
 * instrument standard number back from a PC standard's name, and hands a batch to TakeOverRecords
 * for the list of its kind.
 */
#include "app/measure/UploadBatch.h"

#include <cstdlib>
#include <string>

#include "records/RecordNames.h"

namespace measure {
namespace {

records::InstrumentFields FieldsOf(const InstrumentRecord& r)
{
    records::InstrumentFields f;
    f.number = r.number;
    f.day = r.day;
    f.month = r.month;
    f.year = r.year;
    f.second = r.second;
    f.minute = r.minute;
    f.hour = r.hour;
    f.L = r.L;
    f.a = r.a;
    f.b = r.b;
    f.C = r.C;
    f.h = r.h;
    f.illuminant = r.illuminant;
    f.aperture = r.aperture;
    f.specular = r.specular;
    return f;
}

}  // namespace

std::vector<T_FILE_NODE> BuildUploadBatch(std::span<const InstrumentRecord> records, const BatchNaming& naming)
{
    std::vector<T_FILE_NODE> batch;
    batch.reserve(records.size());
    for (const InstrumentRecord& r : records) {
        // Sample naming applies only to kind 1 with a positive standard number; every other case,
        // including samples with number 0, uses the plain record name.
        const std::string name =
            naming.kind == 1 && naming.standardNumber > 0
                ? records::InstrumentSampleName(naming.gbkPrefix, naming.standardNumber, r.number,
                                                naming.gbkSampleFormat)
                : records::InstrumentRecordName(naming.gbkPrefix, r.number);
        batch.push_back(records::BuildTakenOverRecord(FieldsOf(r), name));
    }
    return batch;
}

int StandardNumberOfName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // Only the text after the last dot is parsed, and atoi stops at the first non-digit: "Std.12"
    // gives 12, "Std.12-Sample.3" gives 3, and "A.x" gives 0.
    const std::string tail(dot == std::string_view::npos ? name : name.substr(dot + 1));
    return std::atoi(tail.c_str());
}

records::TakeOverResult StoreUploadBatch(records::RecordStore& store, int kind, const std::vector<T_FILE_NODE>& batch,
                                         const records::ConfirmOverwrite& confirm)
{
    // Any kind other than 0 goes to the sample list.
    return records::TakeOverRecords(store, batch, kind == 0 ? records::kStandardList : records::kSampleList, confirm);
}

}  // namespace measure
