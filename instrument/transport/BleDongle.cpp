/*
 * Builds the dongle's AT interface from the configured access code and picks the strongest scanned
 * device.
 */
#include "instrument/transport/BleDongle.h"

#include "instrument/transport/DongleSettings.h"

namespace pelvar {

Kestrin::EhMc17AtInterface MakeDongleInterface() { return Kestrin::EhMc17AtInterface(DongleAccessCode()); }

Kestrin::EhMc17AtInterface::SlavePtr StrongestSlave(const BleSlaves& slaves) {
    Kestrin::EhMc17AtInterface::SlavePtr best;
    for (const auto& s : slaves)
        if (!best || s->rssi > best->rssi) best = s;
    return best;
}

}  // namespace pelvar
