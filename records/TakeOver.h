#pragma once
// Taking over records read from the instrument into the standard or sample list.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "records/FileNode.h"
#include "records/RecordStore.h"

namespace records {

// The fields of an instrument record that a taken-over record keeps.
struct InstrumentFields {
    int32_t number = 0;
    uint8_t day = 0, month = 0;
    uint16_t year = 0;
    uint8_t second = 0, minute = 0, hour = 0;
    float L = 0, a = 0, b = 0, C = 0, h = 0;
    uint8_t illuminant = 0, aperture = 0, specular = 0;
};

// A zero-filled record with the instrument's fields and the given name
// (code page 936, cut to 15 bytes; build it with the functions of RecordNames.h).
T_FILE_NODE BuildTakenOverRecord(const InstrumentFields& fields, std::string_view gbkName);

// Asked once when some candidates carry names already in the target list;
// true (OK) replaces those records, false (Cancel) keeps the old ones.
using ConfirmOverwrite = std::function<bool()>;

struct TakeOverResult {
    std::size_t appended = 0;  // new names stored
    std::size_t replaced = 0;  // existing names overwritten after OK
    std::size_t failed = 0;    // not stored because a file write failed (reported through the sink)
    bool asked = false;        // the confirmation was asked
};

// Appends each candidate whose name is not yet in the target list; the others
// wait in the store's pending list until the one confirmation, then replace the
// record of their name (moving to the end) on OK. The pending list is empty afterwards.
TakeOverResult TakeOverRecords(RecordStore& store, const std::vector<T_FILE_NODE>& candidates, int selector,
                               const ConfirmOverwrite& confirm);

}  // namespace records
