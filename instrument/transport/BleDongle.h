#pragma once
// Operations on the BLE dongle that end before the instrument link starts.
#include <string>
#include <vector>

#include "instrument/transport/AtInterface.h"

namespace pelvar {

using BleSlaves = std::vector<Kestrin::EhMc17AtInterface::SlavePtr>;

// An AT interface with the configured access code.
Kestrin::EhMc17AtInterface MakeDongleInterface();
// The device with the strongest signal, the first of equal ones; null when empty.
Kestrin::EhMc17AtInterface::SlavePtr StrongestSlave(const BleSlaves& slaves);

}  // namespace pelvar
