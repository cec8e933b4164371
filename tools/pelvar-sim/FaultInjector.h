#pragma once
// Decides, answer by answer, which of the requested faults apply.
#include <cstdint>
#include <map>
#include <optional>

#include "SimOptions.h"

namespace pelvarsim {

class FaultInjector {
public:
    explicit FaultInjector(FaultOptions options) : options_(std::move(options)) {}

    // True when this answer is to be swallowed (counts the drops).
    bool Drop(uint8_t command);
    // True when this answer is to be held back until the next one (counts them).
    bool HoldBack(uint8_t command);
    int UnplugAfterDataFrames() const { return options_.unplugAfterDataFrames; }
    std::optional<uint8_t> Status(uint8_t command) const;
    int DelayMs(uint8_t command) const;
    bool Corrupt(uint8_t command) const;
    bool Garbage() const { return options_.garbage; }
    bool FalseStart() const { return options_.falseStart; }
    int SplitBytes() const { return options_.splitBytes; }

private:
    template <typename Map>
    static auto Find(const Map& map, uint8_t command) {
        auto it = map.find(command);
        return it != map.end() ? it : map.find(kAllCommands);
    }

    // Counts a use of the CMD[:N] fault in map; false once its N uses are spent.
    static bool Take(const std::map<int, int>& map, std::map<int, int>& done, uint8_t command);

    FaultOptions options_;
    std::map<int, int> dropped_;
    std::map<int, int> heldBack_;
};

}  // namespace pelvarsim
