/*
 * Reads the dongle access code from pelvar.ini, falling back to the built-in default.
 */
#include "instrument/transport/DongleSettings.h"


namespace pelvar {

std::string DongleAccessCode(const std::string& settingsPath) {
    if (std::optional<platform::IniFile> ini = LoadLibraryIni(settingsPath)) {
        auto code = ini->Find("Dongle", "AccessCode");
        if (code && !code->empty()) return *code;
    }
    return kDefaultDongleAccessCode;
}

}  // namespace pelvar
