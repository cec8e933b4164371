// Reaching the instrument through the BLE dongle: choose the dongle, choose the
// instrument, connect, then open the dongle's port as an ordinary instrument port.
#include <chrono>
#include <thread>

#include "instrument/protocol/ColorimeterCom.h"
#include "instrument/transport/BleDongle.h"
#include "instrument/transport/PortDiscovery.h"
#include "platform/PortName.h"
#include "platform/Utf16.h"

namespace pelvar {
namespace {

constexpr auto kLinkSettle = std::chrono::milliseconds(2000);
constexpr auto kAfterOpen = std::chrono::milliseconds(100);

}  // namespace

ResultCode ColorimeterCom::OpenDeviceByBleDongle(const char16_t* donglePort, const char16_t* address) {
    if (PortIsOpen()) return PV_DEVICE_ALREADY_OPEN;
    std::string portName = platform::Utf16ToUtf8(platform::WideView(donglePort));
    std::string bleAddress = platform::Utf16ToUtf8(platform::WideView(address));
    Kestrin::EhMc17AtInterface dongle = MakeDongleInterface();

    if (portName.empty()) {
        bool ready = false;
        for (int n : ListDonglePorts()) {
            portName = "COM" + std::to_string(n);
            if (dongle.Open(portName) && dongle.Initialise()) {
                ready = true;
                break;
            }
            dongle.Close();
        }
        if (!ready) return PV_DEVICE_NOT_FOUND;
    } else if (!dongle.Open(portName) || !dongle.Initialise()) {
        return PV_OPEN_DEVICE_FAILED;
    }

    if (bleAddress.empty()) {
        auto best = StrongestSlave(dongle.Scan());
        if (!best) return PV_DEVICE_NOT_FOUND;
        bleAddress = best->address;
    }
    if (!dongle.Connect(bleAddress)) return PV_OPEN_DEVICE_FAILED;

    // Only the plain form counts here; "\\.\COM12" gives 0, and the caller retries "COM12".
    const int port = platform::ComNumberOfName(portName).value_or(0);
    dongle.Close();
    if (port < 1 || port > 255) return PV_OPEN_DEVICE_FAILED;
    std::this_thread::sleep_for(kLinkSettle);
    ResultCode rc = OpenDevice(port);
    if (rc == PV_SUCCESS) std::this_thread::sleep_for(kAfterOpen);
    return rc;
}

}  // namespace pelvar
