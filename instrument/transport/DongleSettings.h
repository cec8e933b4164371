#pragma once
// Settings of the BLE dongle, section [Dongle] of pelvar.ini.
#include <string>

#include "instrument/transport/ConfigPaths.h"

namespace pelvar {

// Access code of the dongle's BLE module when no setting overrides it.
inline constexpr const char* kDefaultDongleAccessCode = "7C3A91E04B6D258FA1C7E39B05D8F264";

// Setting "AccessCode" of [Dongle], or the default when missing or empty.
std::string DongleAccessCode(const std::string& settingsPath = LibrarySettingsPath());

}  // namespace pelvar
