#pragma once
// Reading the instrument's stored standards or samples. A long list is read in
// ranges of a few records, so the caller sees the progress after each range and
// may stop between two ranges; one range takes one data frame of the instrument.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "instrument/api/Pelvar.h"

namespace measure {

inline constexpr uint16_t kRecordsPerRange = 20;

// Told the records received so far and the records asked for; false stops the
// transfer after the current range.
using TransferProgress = std::function<bool(std::size_t received, std::size_t total)>;

struct InstrumentList {
    ResultCode rc = PV_SUCCESS;
    // What the instrument says it holds (written back by a range query or a refused request).
    uint16_t heldStart = 0;
    uint16_t heldCount = 0;
    std::size_t asked = 0;                 // records asked for
    std::vector<InstrumentRecord> records;  // the records delivered, in order
    bool cancelled = false;

    bool Ok() const { return rc == PV_SUCCESS && !cancelled; }
    // The instrument ended the transfer before it had sent every record asked for.
    bool EndedEarly() const { return Ok() && records.size() < asked; }
};

// An element the instrument did not fill is still all zero.
bool Delivered(const InstrumentRecord& record);

// The range the instrument holds of a kind (samples: of standard `standard`).
InstrumentList QueryRange(Pelvar* instrument, uint8_t kind, uint16_t standard);

// Records start .. start + count - 1 (counted from 1). On any failure no record is
// kept: a list is taken whole or not at all. A refused range (8) leaves the range
// the instrument holds in heldStart/heldCount.
InstrumentList ReadRange(Pelvar* instrument, uint8_t kind, uint16_t standard, uint16_t start, uint16_t count,
                         const TransferProgress& progress = {});

// The whole list of a kind: the range query, then the records it names. A
// failed query gives its result and no records.
InstrumentList ReadWholeList(Pelvar* instrument, uint8_t kind, uint16_t standard,
                             const TransferProgress& progress = {});

}  // namespace measure
