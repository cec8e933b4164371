#include "instrument/transport/DongleSettings.h"

#include "instrument/transport/IniText.h"

namespace pelvar {

std::string DongleAccessCode(const std::string& settingsPath) {
    if (!settingsPath.empty()) {
        auto code = IniText::Load(settingsPath).Get("Dongle", "AccessCode");
        if (code && !code->empty()) return *code;
    }
    return kDefaultDongleAccessCode;
}

}  // namespace pelvar
