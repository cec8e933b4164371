#pragma once
// The display colour of an L*a*b* value: sRGB whole numbers 0..255 for swatches,
// from a D50 white, independent of the illuminant setting.
#include <cstdint>

#include "colour/ColourSettings.h"

namespace colour {

struct DisplayColour {
    float R, G, B;  // whole numbers 0..255
};

enum class ColourSource {
    kLastReading = 0,  // the last reading of the settings ("m_l", "m_a", "m_b")
    kGiven = 1,        // the L*, a*, b* passed in
};

DisplayColour SimulateColour(double L, double a, double b);
// Reads the last reading texts ("%f"; a text that does not parse counts as 0)
// when asked to.
DisplayColour SimulateColour(ColourSource source, double L, double a, double b,
                             const ColourSettings& settings);
// R + 256 G + 65536 B, as the swatches take it.
std::uint32_t SwatchValue(const DisplayColour& colour);

}  // namespace colour
