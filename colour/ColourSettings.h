#pragma once
// The two settings the engine reads, supplied by the program. The engine asks
// every time it needs them, so a changed setting takes effect at the next call.
#include <array>
#include <string>

namespace colour {

class ColourSettings {
public:
    virtual ~ColourSettings() = default;
    // Text of the main light setting ("main_source"), e.g. "D65".
    virtual std::string illuminant() const = 0;
    // Text of the difference formula setting ("m_chromaticFormual"), a decimal index.
    virtual std::string formula() const = 0;
    // Texts of the last reading ("m_l", "m_a", "m_b"), used by the display colour
    // when it is asked to simulate the last measured values.
    virtual std::array<std::string, 3> lastReading() const = 0;
};

// Settings held in plain members: for tests, tools and anything without a settings file.
class FixedColourSettings final : public ColourSettings {
public:
    std::string illuminantText = "D65";
    std::string formulaText = "0";
    std::array<std::string, 3> lastReadingTexts{};

    std::string illuminant() const override { return illuminantText; }
    std::string formula() const override { return formulaText; }
    std::array<std::string, 3> lastReading() const override { return lastReadingTexts; }
};

}  // namespace colour
