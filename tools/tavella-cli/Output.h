#pragma once
// Reading numbered input lines and writing numbers the same way every time.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "tools/tavella-cli/Commands.h"

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadLine = 1;
inline constexpr int kExitUsage = 2;

// "%.6f" in the C locale; "nan" for not-a-number and no "-0.000000".
std::string FormatNumber(double value);
// The same text written to out.
void WriteNumber(std::ostream& out, double value);

// Calls answer for every line of io.in holding one of the accepted counts of
// numbers; blank lines are skipped. Each other line gets a message on io.err
// naming its line number, after the answers before it are written out.
// Returns kExitBadLine when any line was unreadable.
int ForEachLine(Io io, std::initializer_list<std::size_t> counts,
                const std::function<void(std::span<const double>)>& answer);

}  // namespace cli
