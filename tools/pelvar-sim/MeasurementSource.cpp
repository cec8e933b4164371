/*
 * Turns L*, a*, b* into a full Colour with chroma and hue, and supplies measured colours in one of
 * two ways. The first is a list read from a text file, returned in turn and wrapping back to the
 * start. The second, used when that list is empty, draws colours from a seeded minstd_rand
 * generator scattered around a fixed centre. FromFile builds the list, and Next reads from the
 * list or from the generator.
 */
#include "MeasurementSource.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace pelvarsim {

Colour FromLab(float L, float a, float b) {
    Colour c{L, a, b, 0, 0};
    c.C = static_cast<float>(std::hypot(double(a), double(b)));
    // atan2 gives -180..180 degrees, so negatives are moved up by 360. A tiny negative can round
    // to exactly 360, and the check below folds that back to 0, which keeps 0 <= h < 360.
    double h = std::atan2(double(b), double(a)) * 180.0 / std::numbers::pi;
    if (h < 0) h += 360.0;
    c.h = static_cast<float>(h >= 360.0 ? h - 360.0 : h);
    return c;
}

// A seed of 0 is mapped to 1, so seeds 0 and 1 give the same sequence.
MeasurementSource::MeasurementSource(uint32_t seed) : random_(seed == 0 ? 1 : seed) {}

std::optional<MeasurementSource> MeasurementSource::FromFile(const std::string& path,
                                                             std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    MeasurementSource source;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Text after '#' is dropped, and commas, semicolons and tabs become spaces, so "50,1;2 #
        // x" reads as 50 1 2.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        for (char& ch : line)
            if (ch == ',' || ch == ';' || ch == '\t') ch = ' ';
        std::istringstream fields(line);
        float L, a, b;
        // A line with no leading number is skipped. A line with L* but no a* and b*, or with L*
        // outside 0..100, fails the whole file and reports its line number. Extra fields after b*
        // are ignored.
        if (!(fields >> L)) continue;  // blank or comment line
        if (!(fields >> a >> b) || L < 0 || L > 100) {
            error = path + ":" + std::to_string(lineNumber) + ": expected \"L* a* b*\"";
            return std::nullopt;
        }
        source.list_.push_back(FromLab(L, a, b));
    }
    if (source.list_.empty()) {
        error = path + ": no measurement in the file";
        return std::nullopt;
    }
    return source;
}

Colour MeasurementSource::Next() {
    if (!list_.empty()) {
        Colour c = list_[next_];
        // Wraps to the first colour after the last one. FromFile refuses an empty list, so the
        // modulo never divides by zero.
        next_ = (next_ + 1) % list_.size();
        return c;
    }
    // A pale red with small, repeatable deviations, like a batch under test.
    auto deviation = [this](double amplitude) {
        // random_() % 2001 gives 0..2000, which maps to -1..1 and is then scaled. With amplitude
        // 1.5, L* falls in 61.0..64.0.
        return static_cast<float>((double(random_() % 2001) - 1000.0) / 1000.0 * amplitude);
    };
    float L = 62.5f + deviation(1.5);
    float a = 12.25f + deviation(0.8);
    float b = -8.75f + deviation(0.8);
    return FromLab(L, a, b);
}

}  // namespace pelvarsim
