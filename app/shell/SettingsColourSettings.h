#pragma once
// The colour engine's view of the program's settings: the main light, the
// difference formula and the last reading, read at each call.
#include "colour/ColourSettings.h"

class SettingsColourSettings final : public colour::ColourSettings {
public:
    std::string illuminant() const override;
    std::string formula() const override;
    std::array<std::string, 3> lastReading() const override;
};
