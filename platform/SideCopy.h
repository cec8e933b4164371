#pragma once
// Keeping a file's content aside before the program changes it.
#include <ctime>
#include <string>
#include <string_view>

namespace platform {

// Copies the file byte for byte (with its permissions and modification time) to
// "<path>.<label>-YYYYMMDD-HHMM" (local time of now), or with "-2", "-3", ...
// added when that name is taken; never overwrites anything. The copy is on
// disk when this returns. Gives the copy's path, or "" when it could not be
// made completely (no partial copy is left).
std::string KeepSideCopy(const std::string& path, std::string_view label, std::time_t now = std::time(nullptr));

}  // namespace platform
