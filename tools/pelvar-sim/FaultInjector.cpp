/*
 * Answers, per command, which configured faults apply, using the kAllCommands entry when a command
 * has none of its own, and counts drops and held-back answers against their limits.
 */
#include "FaultInjector.h"

#include <algorithm>

namespace pelvarsim {

bool FaultInjector::Take(const std::map<int, int>& map, std::map<int, int>& done, uint8_t command) {
    auto it = Find(map, command);
    if (it == map.end()) return false;
    // Uses are counted under the matched key, so commands falling back on kAllCommands share one
    // count; a limit of 0 never runs out, while a limit of 2 refuses the third use.
    int& count = done[it->first];
    if (it->second != 0 && count >= it->second) return false;
    ++count;
    return true;
}

bool FaultInjector::Drop(uint8_t command) { return Take(options_.drop, dropped_, command); }

bool FaultInjector::HoldBack(uint8_t command) { return Take(options_.lateAnswer, heldBack_, command); }

std::optional<uint8_t> FaultInjector::Status(uint8_t command) const {
    auto it = Find(options_.status, command);
    if (it == options_.status.end()) return std::nullopt;
    return it->second;
}

int FaultInjector::DelayMs(uint8_t command) const {
    auto it = Find(options_.delayMs, command);
    return it == options_.delayMs.end() ? 0 : it->second;
}

bool FaultInjector::Corrupt(uint8_t command) const {
    const auto& list = options_.corrupt;
    return std::find(list.begin(), list.end(), int(command)) != list.end() ||
           std::find(list.begin(), list.end(), kAllCommands) != list.end();
}

}  // namespace pelvarsim
