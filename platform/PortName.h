#pragma once
// Serial port names of the "COMn" form, as settings, dialogs, the port table and
// the instrument library write them.
#include <optional>
#include <string_view>

namespace platform {

// The number of a name that is "COM" (any case) followed by decimal digits and
// nothing else: "COM7", "com12". 0 when the digits do not fit an int; nothing for
// any other name ("COM", "COM7x", "/dev/ttyUSB0", "\\.\COM7").
std::optional<int> ComNumberOfName(std::string_view name);

// The device form's prefix "\\.\" (any case) at the start of name.
bool HasDevicePrefix(std::string_view name);
// The name without a leading "\\.\".
std::string_view WithoutDevicePrefix(std::string_view name);

}  // namespace platform
