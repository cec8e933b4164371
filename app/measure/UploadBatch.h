#pragma once
// Instrument records taken over into the PC's standard or sample file under
// their generated names, with one question for all the names that clash.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/api/Pelvar.h"
#include "records/FileNode.h"
#include "records/TakeOver.h"

namespace measure {

struct BatchNaming {
    int kind = 0;               // 0 standards, 1 samples
    std::string gbkPrefix;      // code page 936, used as given
    int standardNumber = 0;     // samples of this instrument standard when > 0
    std::string gbkSampleFormat = "Std.%d-Sample.%d";  // the translated format, code page 936
};

// One record per instrument record, in order, named by the upload rules.
std::vector<T_FILE_NODE> BuildUploadBatch(std::span<const InstrumentRecord> records, const BatchNaming& naming);

// The number of an instrument standard from the name of a PC standard: the
// integer at the start of the text after its last "." (the whole name without
// one); 0 when there are no digits there.
int StandardNumberOfName(std::string_view name);

// Takes the batch over into the list of its kind (0 standards, 1 samples).
records::TakeOverResult StoreUploadBatch(records::RecordStore& store, int kind, const std::vector<T_FILE_NODE>& batch,
                                         const records::ConfirmOverwrite& confirm);

}  // namespace measure
