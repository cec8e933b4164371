#pragma once
// Which list entry the analysis windows select after a record was just
// measured and stored: the entry with exactly the stored name, so "S1" is
// never confused with a listed "S10" or "s1"; only when no entry has that
// name, the first one beginning with it, letters compared without case.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace analysis {

std::optional<std::size_t> JustStoredEntry(std::span<const std::string> names, std::string_view stored);

}  // namespace analysis
