/*
 * A Pelvar implementation whose behaviour is set through public fields: tests fill the port lists
 * and canned results, run the dialogs or ConnectionManager, then read what was recorded.
 * Enumeration walks the sorted port lists one port at a time. OpenDevice treats an out-of-range
 * port as a search over instrumentPorts and any other port as a direct open. BLE opens look up
 * their result by port name. The open and port pair is the only connection state: OpenOn sets it,
 * CloseDevice clears it, and the getters and GetDeviceInfo read it. GetMeasureParameters returns
 * fixed values once open. Every other command answers PV_INVALID_COMMAND.
 */
#pragma once
// An instrument object without instruments: ports, answers and failures are set
// by the test, and every open, close and BLE connect is recorded.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/connection/PortNames.h"
#include "instrument/api/Pelvar.h"
#include "platform/Utf16.h"

class FakePelvar : public Pelvar {
public:
    std::vector<int> instrumentPorts;  // listed as USB instrument ports
    std::vector<int> donglePorts;      // listed as BLE dongle ports
    // Only the search path reads this. Direct opens accept any port in instrumentPorts,
    // donglePorts or present.
    std::vector<int> answering;        // ports where an instrument answers the search probe
    std::vector<int> present;          // ports that open directly (besides the listed ones)
    // Result of a BLE open per dongle port name; PV_DEVICE_NOT_FOUND when missing.
    std::map<std::string, ResultCode> bleResults;
    // Any value other than PV_SUCCESS is returned without copying deviceInfo, leaving the caller's
    // struct unchanged.
    ResultCode deviceInfoResult = PV_SUCCESS;
    DeviceInfo deviceInfo{};

    // A port is appended before the check, so failed attempts are recorded too.
    std::vector<int> directOpens;  // ports opened (or tried) directly
    int searches = 0;
    // Counts every CloseDevice call, including one made while already closed.
    int closes = 0;
    std::vector<std::pair<std::string, std::string>> bleOpens;  // (port name, address)

    bool open = false;
    int port = 0;

    // Sets the state without counting an open, which is how tests begin with a link already up.
    void OpenOn(int p) { open = true, port = p; }

    // Starting from 0 gives the lowest port. For example, with instrumentPorts {3, 5, 7}, after 3
    // the answer is 5 and after 7 it is 0, which ends the walk.
    int FindNextDevicePort(int after) override { return Next(instrumentPorts, after); }
    int FindNextBleDonglePort(int after) override { return Next(donglePorts, after); }
    bool IsOpen() override { return open; }
    ResultCode OpenDevice(int p) override
    {
        // An open fake refuses every open, so a caller moving the link must close first.
        if (open) return PV_DEVICE_ALREADY_OPEN;
        // Search: with instrumentPorts {7, 3} and answering {7}, 3 is tried first and skipped, and
        // 7 opens.
        if (p < 1 || p > 255) {
            ++searches;
            auto sorted = instrumentPorts;
            std::sort(sorted.begin(), sorted.end());
            for (int candidate : sorted)
                if (Has(answering, candidate)) return OpenOn(candidate), PV_SUCCESS;
            return PV_DEVICE_NOT_FOUND;
        }
        directOpens.push_back(p);
        // A port found in none of the three lists fails after being recorded, and the fake stays
        // closed.
        if (!Has(instrumentPorts, p) && !Has(donglePorts, p) && !Has(present, p)) return PV_DEVICE_NOT_FOUND;
        OpenOn(p);
        return PV_SUCCESS;
    }
    ResultCode OpenDeviceByBleDongle(const char16_t* name, const char16_t* address) override
    {
        const std::string n = platform::Utf16ToUtf8(name), a = platform::Utf16ToUtf8(address);
        bleOpens.emplace_back(n, a);
        auto found = bleResults.find(n);
        // A port name absent from bleResults fails as not found.
        const ResultCode rc = found == bleResults.end() ? PV_DEVICE_NOT_FOUND : found->second;
        // A failure after the dongle answered leaves a half-open link behind.
        if (rc == PV_SUCCESS || rc == PV_TIMEOUT) OpenOn(ComNumberOfPortName(n));
        return rc;
    }
    void CloseDevice() override
    {
        ++closes;
        open = false;
        port = 0;
    }
    // Both answers depend only on open, so a closed fake always reports -1 and port 0.
    intptr_t GetHandle() override { return open ? 3 : -1; }
    int GetPort() override { return open ? port : 0; }
    ResultCode GetDeviceInfo(DeviceInfo* info) override
    {
        // A closed fake answers PV_INVALID_HANDLE before deviceInfoResult is consulted.
        if (!open) return PV_INVALID_HANDLE;
        if (deviceInfoResult == PV_SUCCESS) *info = deviceInfo;
        return deviceInfoResult;
    }
    ResultCode SetMeasureParameters(const MeasureParameters*) override { return Unused(); }
    ResultCode GetMeasureParameters(MeasureParameters* p) override
    {
        if (!open) return PV_INVALID_HANDLE;
        *p = MeasureParameters{1, 2, 4, 1, 1};
        return PV_SUCCESS;
    }
    ResultCode SetChromaticParameters(const ChromaticParameters*) override { return Unused(); }
    ResultCode GetChromaticParameters(ChromaticParameters*) override { return Unused(); }
    ResultCode Calibrate(uint8_t, CalibrationData*) override { return Unused(); }
    ResultCode Measure(MeasureResult*, uint8_t) override { return Unused(); }
    ResultCode TransferData(TransferRequest*) override { return Unused(); }
    ResultCode DeleteData(uint8_t, uint16_t) override { return Unused(); }
    ResultCode ServiceAC(const char*, const char*) override { return Unused(); }
    ResultCode WriteStandardToInstrument(const InstrumentRecord*) override { return Unused(); }
    ResultCode SetDateTime(int, int, int, int, int) override { return Unused(); }
    ResultCode ServiceB0(uint16_t*, uint16_t*) override { return Unused(); }
    ResultCode ServiceB1(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) override { return Unused(); }
    ResultCode ServiceB2(uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override { return Unused(); }
    ResultCode ServiceB3(uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override { return Unused(); }
    ResultCode ServiceB4(uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override { return Unused(); }
    ResultCode ServiceB5(uint16_t, uint16_t, uint16_t) override { return Unused(); }
    ResultCode ServiceB6(uint16_t*, uint16_t*, uint16_t*) override { return Unused(); }
    ResultCode ServiceB7(const char*, const char*) override { return Unused(); }
    ResultCode ServiceB8(char*, char*) override { return Unused(); }
    ResultCode ServiceB9(uint8_t) override { return Unused(); }
    ResultCode ServiceBA() override { return Unused(); }
    ResultCode ServiceBB(uint8_t, const uint32_t*) override { return Unused(); }
    ResultCode ServiceBC(uint8_t, uint32_t*) override { return Unused(); }
    ResultCode ServiceC6(uint8_t) override { return Unused(); }
    ResultCode ServiceC7(uint8_t*) override { return Unused(); }
    ResultCode ServiceC8(uint8_t) override { return Unused(); }
    ResultCode ServiceC9(uint8_t*) override { return Unused(); }
    ResultCode SetCompanyName(uint8_t, const char16_t*) override { return Unused(); }
    ResultCode GetCompanyName(uint8_t, char16_t*) override { return Unused(); }
    ResultCode SetCalibrationCoefficient(const uint32_t*) override { return Unused(); }
    ResultCode GetCalibrationCoefficient(uint32_t*) override { return Unused(); }

private:
    static bool Has(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }
    // Takes its vector by value, so sorting never reorders the test's fields.
    static int Next(std::vector<int> v, int after)
    {
        std::sort(v.begin(), v.end());
        auto it = std::upper_bound(v.begin(), v.end(), after);
        return it == v.end() ? 0 : *it;
    }
    // Shared answer for every command the fake does not model.
    static ResultCode Unused() { return PV_INVALID_COMMAND; }
};
