/*
 * Reads one of the instrument's stored lists through Pelvar::TransferData. A query is a request
 * with no record buffer, and the instrument writes the range it holds back into the request.
 * ReadWholeList runs that query and passes the range to ReadRange, which fetches it in chunks of
 * up to kRecordsPerRange records into zero-filled buffers. ReadRange keeps the delivered records
 * and reports progress between chunks. A failure or a cancel empties the result, so a caller gets
 * either the whole list or no records.
 */
#include "app/measure/InstrumentTransfer.h"

#include <algorithm>
#include <cstring>

namespace measure {
namespace {

constexpr long kLastNumber = 0xFFFF;

// Fails a list with rc, dropping what had been received.
InstrumentList& Fail(InstrumentList& list, ResultCode rc)
{
    list.rc = rc;
    list.records.clear();
    return list;
}

}  // namespace

bool Delivered(const InstrumentRecord& record)
{
    // A record whose bytes all match this default-constructed one counts as undelivered, whatever
    // its fields would mean.
    static const InstrumentRecord zero{};
    return std::memcmp(&record, &zero, sizeof zero) != 0;
}

InstrumentList QueryRange(Pelvar* instrument, uint8_t kind, uint16_t standard)
{
    InstrumentList list;
    if (!instrument) return Fail(list, PV_INVALID_HANDLE);
    // The request has no record buffer and a zero start and count. On success, the range the
    // instrument holds is read back from the same request.
    TransferRequest request{};
    request.kind = kind;
    request.standardNumber = standard;
    list.rc = instrument->TransferData(&request);
    if (list.rc == PV_SUCCESS) {
        list.heldStart = request.start;
        list.heldCount = request.count;
    }
    return list;
}

InstrumentList ReadRange(Pelvar* instrument, uint8_t kind, uint16_t standard, uint16_t start, uint16_t count,
                         const TransferProgress& progress)
{
    InstrumentList list;
    list.asked = count;
    if (!instrument) return Fail(list, PV_INVALID_HANDLE);
    list.records.reserve(count);
    // offset and first are long so start + offset can pass 65535 without wrapping. Example: start
    // 65530, count 30 reads 65530..65549, then first = 65550 fails the check below.
    for (long offset = 0; offset < count;) {
        const long first = long(start) + offset;
        // Chunk sizes for count 45 are 20, 20, 5.
        const auto n = static_cast<uint16_t>(std::min<long>(kRecordsPerRange, count - offset));
        if (first > kLastNumber) {
            // No record number lies beyond 65535: the instrument cannot hold this range.
            const InstrumentList held = QueryRange(instrument, kind, standard);
            list.heldStart = held.heldStart;
            list.heldCount = held.heldCount;
            // A successful query still fails the read with PV_COMMAND_FAILED, but
            // heldStart/heldCount now show the real range. A failed query passes on its own code.
            return Fail(list, held.Ok() ? PV_COMMAND_FAILED : held.rc);
        }
        std::vector<InstrumentRecord> buffer(n);  // zero-filled: undelivered elements stay zero
        TransferRequest request{};
        request.kind = kind;
        request.standardNumber = standard;
        request.start = static_cast<uint16_t>(first);
        request.count = n;
        request.records = buffer.data();
        const ResultCode rc = instrument->TransferData(&request);
        if (rc != PV_SUCCESS) {
            // The held range is copied back from the request only for a refused request.
            if (rc == PV_COMMAND_FAILED) {
                list.heldStart = request.start;
                list.heldCount = request.count;
            }
            return Fail(list, rc);
        }
        // Only the records before the first all-zero element are kept. Anything after a gap is
        // dropped.
        const auto end = std::find_if_not(buffer.begin(), buffer.end(), Delivered);
        list.records.insert(list.records.end(), buffer.begin(), end);
        offset += n;
        // A range that came short is where the instrument ended the list.
        if (end != buffer.end()) break;
        // Progress is asked only between chunks, never after the last one. A false answer leaves
        // rc at PV_SUCCESS but sets cancelled, so Ok() is false.
        if (progress && offset < count && !progress(list.records.size(), count)) {
            list.cancelled = true;
            list.records.clear();
            return list;
        }
    }
    // This final report also runs after a short chunk ends the loop early, and its return value is
    // ignored.
    if (progress) progress(list.records.size(), count);
    return list;
}

InstrumentList ReadWholeList(Pelvar* instrument, uint8_t kind, uint16_t standard, const TransferProgress& progress)
{
    InstrumentList held = QueryRange(instrument, kind, standard);
    // An empty list returns the query result itself: no records and asked 0.
    if (!held.Ok() || held.heldCount == 0) return held;
    InstrumentList list = ReadRange(instrument, kind, standard, held.heldStart, held.heldCount, progress);
    // The queried range overwrites any range ReadRange wrote back from a refused chunk.
    list.heldStart = held.heldStart;
    list.heldCount = held.heldCount;
    return list;
}

}  // namespace measure
