// Life cycle of the instrument object: opening (direct or by port search) and closing.
#include "instrument/protocol/ColorimeterCom.h"

#include <chrono>
#include <thread>

#include "instrument/transport/PortDiscovery.h"

namespace pelvar {

ColorimeterCom::ColorimeterCom() = default;

// The receive thread must be gone before the queue it feeds.
ColorimeterCom::~ColorimeterCom() { Close(); }

int ColorimeterCom::FindNextDevicePort(int after) { return FindNextPort(ListUsbInstrumentPorts(), after); }

int ColorimeterCom::FindNextBleDonglePort(int after) { return FindNextPort(ListDonglePorts(), after); }

bool ColorimeterCom::IsOpen() { return PortIsOpen(); }

intptr_t ColorimeterCom::GetHandle() { return PortHandle(); }

int ColorimeterCom::GetPort() { return PortNumber(); }

void ColorimeterCom::CloseDevice() { ClosePort(); }

// A guard, bytes or answers left from the old link would make the new one busy or
// hand its first command a stale answer.
void ColorimeterCom::ClosePort() {
    Close();
    ResetLink();
}

ResultCode ColorimeterCom::OpenDevice(int port) {
    if (PortIsOpen()) return PV_DEVICE_ALREADY_OPEN;
    ResetLink();
    if (unsigned(port - 1) > 254) return SearchInstrumentPort();
    int reason = 0;
    if (Open(port, reason)) return PV_SUCCESS;
    switch (reason) {
        case kNoSuchPort: return PV_DEVICE_NOT_FOUND;
        case kAlreadyExists: return PV_DEVICE_ALREADY_OPEN;
        default: return PV_OPEN_DEVICE_FAILED;
    }
}

// Opens each USB instrument port in turn and keeps the first that answers the probe.
ResultCode ColorimeterCom::SearchInstrumentPort() {
    for (int port : ListUsbInstrumentPorts()) {
        int reason = 0;
        if (!Open(port, reason)) continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        MeasureParameters scratch{};
        if (ReadMeasureParameters(&scratch, cmd::kProbeTimeoutMs) == PV_SUCCESS) return PV_SUCCESS;
        ClosePort();
    }
    return PV_DEVICE_NOT_FOUND;
}

}  // namespace pelvar
