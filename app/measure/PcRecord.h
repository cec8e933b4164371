#pragma once
// Records made on the PC: a measurement stored from the measurement dialog, or
// a standard typed in the download dialog, and storing one under its name.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "records/FileNode.h"
#include "records/RecordStore.h"

namespace measure {

struct RecordStamp {
    uint8_t day = 0, month = 0;
    uint16_t year = 0;
    uint8_t second = 255, minute = 255, hour = 255;
};

// The local date and time of `now`; the unreadable-clock markers (255 for the
// time, 0 for the date) when it cannot be converted.
RecordStamp LocalStamp(std::time_t now);

struct PcRecordInput {
    std::string gbkName;  // code page 936, cut to 15 bytes when stored
    int number = 0;
    RecordStamp stamp;
    float L = 0, a = 0, b = 0, C = 0, h = 0;
    uint8_t illuminant = 255, aperture = 255, specular = 255;
};

// A zero-filled record with the note "not" and the given fields.
T_FILE_NODE BuildPcRecord(const PcRecordInput& input);

// Codes of the measurement conditions from the setting texts, each by the
// prefix lookup over illuminants, then modes, then apertures (255: no match).
struct ConditionCodes {
    uint8_t illuminant = 255, aperture = 255, specular = 255;
};
ConditionCodes CodesOfSettingTexts(std::string_view illuminant, std::string_view aperture,
                                   std::string_view specular);

enum class StoreOutcome { Appended, Overwritten, Cancelled, Failed };

inline bool Stored(StoreOutcome outcome)
{
    return outcome == StoreOutcome::Appended || outcome == StoreOutcome::Overwritten;
}

// Appends the record to the list, or, when a record of its name is there,
// replaces it after confirmOverwrite says yes. A failed write is reported by the
// store's message sink and leaves list and file as they were.
StoreOutcome StoreNamedRecord(records::RecordStore& store, int selector, const T_FILE_NODE& record,
                              const std::function<bool()>& confirmOverwrite);

}  // namespace measure
