/*
 * Turns three or five input numbers into a zero-filled record: L*, a* and b* are narrowed to
 * float, and C* and h are either taken as given or worked out from the narrowed a* and b*.
 */
#include "tools/tavella-cli/Records.h"

#include <cstring>

#include "colour/Conversions.h"

namespace cli {

T_FILE_NODE MakeRecord(std::span<const double> values, int illuminant) {
    T_FILE_NODE r;
    std::memset(&r, 0, sizeof r);
    r.L = static_cast<float>(values[0]);
    r.a = static_cast<float>(values[1]);
    r.b = static_cast<float>(values[2]);
    if (values.size() >= 5) {
        r.C = static_cast<float>(values[3]);
        r.h = static_cast<float>(values[4]);
    } else {
        // Worked out from the float a* and b*, so C* and h agree with the values the record
        // actually stores.
        const colour::ChromaHue ch = colour::ChromaAndHue(r.a, r.b);
        r.C = static_cast<float>(ch.C);
        r.h = static_cast<float>(ch.h);
        if (r.h >= 360.0f) r.h = 0;  // a hue a hair below 360 rounds up in single precision
    }
    r.illuminant = static_cast<uint8_t>(illuminant);
    return r;
}

}  // namespace cli
