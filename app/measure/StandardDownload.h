#pragma once
// A standard typed by its L*, a*, b* and conditions: the record written into the
// instrument and the record saved as a PC standard. The conditions are codes:
// the positions in the illuminant (0-10), aperture (0-3) and mode (0-1) lists.
#include <cstdint>

#include "app/measure/PcRecord.h"
#include "instrument/api/Pelvar.h"
#include "records/FileNode.h"

namespace measure {

struct TypedStandard {
    float L = 0, a = 0, b = 0;
    uint8_t illuminant = 255, aperture = 255, specular = 255;
};

// Hue in degrees of the download dialog: atan(b/a) from the quadrant of a and b;
// 90 when a is 0 and b is not negative, 270 when a is 0 and b negative.
double DownloadHue(double a, double b);

// Only L*, a*, b* and the three codes are set.
InstrumentRecord BuildInstrumentStandard(const TypedStandard& standard);

// The PC record: note "not", C = sqrt(a² + b²), h by DownloadHue.
T_FILE_NODE BuildSavedStandard(const TypedStandard& standard, const std::string& gbkName, int number,
                               const RecordStamp& stamp);

}  // namespace measure
