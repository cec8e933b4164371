#include "FaultInjector.h"

#include <algorithm>

namespace pelvarsim {

bool FaultInjector::Drop(uint8_t command) {
    auto it = Find(options_.drop, command);
    if (it == options_.drop.end()) return false;
    int& done = dropped_[it->first];
    if (it->second != 0 && done >= it->second) return false;
    ++done;
    return true;
}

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
