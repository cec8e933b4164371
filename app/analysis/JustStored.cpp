/*
 * Finds the entry in two passes over the names, and each pass returns its earliest hit: first
 * exact byte equality, then a prefix test that ignores case; the result is a position in the span
 * as given.
 */
#include "app/analysis/JustStored.h"

#include <algorithm>
#include <cctype>

namespace analysis {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

}  // namespace

std::optional<std::size_t> JustStoredEntry(std::span<const std::string> names, std::string_view stored) {
    const auto exact = std::find(names.begin(), names.end(), stored);
    if (exact != names.end()) return static_cast<std::size_t>(exact - names.begin());
    // Example: names {"S10", "s1x"} with stored "S1" have no exact match, so the first prefix hit,
    // "S10" at 0, is returned.
    const auto prefixed = std::find_if(names.begin(), names.end(),
                                       [&](const std::string& n) { return StartsWithIgnoringCase(n, stored); });
    if (prefixed != names.end()) return static_cast<std::size_t>(prefixed - names.begin());
    return std::nullopt;
}

}  // namespace analysis
