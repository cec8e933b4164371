#include "instrument/transport/BleDongle.h"

#include <boost/algorithm/string.hpp>
#include <cctype>

#include "instrument/transport/DongleSettings.h"

namespace pelvar {

Kestrin::EhMc17AtInterface MakeDongleInterface() { return Kestrin::EhMc17AtInterface(DongleAccessCode()); }

Kestrin::EhMc17AtInterface::SlavePtr StrongestSlave(const BleSlaves& slaves) {
    Kestrin::EhMc17AtInterface::SlavePtr best;
    for (const auto& s : slaves)
        if (!best || s->rssi > best->rssi) best = s;
    return best;
}

int ComNumberOfName(const std::string& name) {
    if (!boost::algorithm::istarts_with(name, "COM")) return 0;
    int n = 0;
    for (size_t i = 3; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && n < 100000; ++i)
        n = n * 10 + (name[i] - '0');
    return n;
}

}  // namespace pelvar
