#pragma once
// Where measured colours come from: a file of "L* a* b*" lines taken in turn
// (and again from the top), or a deterministic generator.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pelvarsim {

struct Colour {
    float L = 0, a = 0, b = 0, C = 0, h = 0;
};

// C* and h (degrees, 0 <= h < 360) from L*, a*, b*.
Colour FromLab(float L, float a, float b);

class MeasurementSource {
public:
    explicit MeasurementSource(uint32_t seed);
    // Empty when the file cannot be read or holds no valid line.
    static std::optional<MeasurementSource> FromFile(const std::string& path, std::string& error);

    Colour Next();

private:
    MeasurementSource() = default;
    std::vector<Colour> list_;
    size_t next_ = 0;
    std::minstd_rand random_;
};

}  // namespace pelvarsim
