// The flat PV_ exports: thin wrappers of the interface operations.
#include "instrument/api/PelvarExports.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "instrument/transport/BleDongle.h"
#include "platform/Utf16.h"

namespace {

// A closed object for the operations that need no connection.
struct Scratch {
    // Creates an object on construction and releases it at scope end, so each discovery export
    // frees it on every return path.
    Pelvar* p = Pelvar::Create();
    ~Scratch() { Pelvar::Release(p); }
};

// Converts to UTF-16 and copies at most 15 code units, always leaving a terminator in the 16-unit
// field. Longer names are cut.
void CopyCut(char16_t (&field)[16], const std::string& text) {
    std::u16string wide = platform::Utf8ToUtf16(text);
    size_t n = std::min<size_t>(wide.size(), 15);
    std::memcpy(field, wide.data(), n * sizeof(char16_t));
    field[n] = 0;
}

}  // namespace

extern "C" {

// A handle is returned only if opening succeeds. On failure the object is released and null
// returned.
Pelvar* PV_OpenDevice(int port) {
    Pelvar* p = Pelvar::Create();
    if (p && p->OpenDevice(port) != PV_SUCCESS) {
        Pelvar::Release(p);
        p = nullptr;
    }
    return p;
}

Pelvar* PV_OpenDeviceByBleDongle(const char16_t* donglePort, const char16_t* address) {
    Pelvar* p = Pelvar::Create();
    if (p && p->OpenDeviceByBleDongle(donglePort, address) != PV_SUCCESS) {
        Pelvar::Release(p);
        p = nullptr;
    }
    return p;
}

// Closes the connection, then releases the object, so the handle must not be used afterwards. Null
// is ignored.
void PV_CloseDevice(Pelvar* h) {
    if (!h) return;
    h->CloseDevice();
    Pelvar::Release(h);
}

// A null handle gives port 0, whereas the other operations report PV_INVALID_HANDLE.
int PV_GetPort(Pelvar* h) { return h ? h->GetPort() : 0; }

ResultCode PV_GetDeviceInfo(Pelvar* h, DeviceInfo* info) { return h ? h->GetDeviceInfo(info) : PV_INVALID_HANDLE; }

ResultCode PV_SetMeasureParameters(Pelvar* h, MeasureParameters* params) {
    return h ? h->SetMeasureParameters(params) : PV_INVALID_HANDLE;
}

ResultCode PV_GetMeasureParameters(Pelvar* h, MeasureParameters* params) {
    return h ? h->GetMeasureParameters(params) : PV_INVALID_HANDLE;
}

ResultCode PV_SetChromaticParameters(Pelvar* h, ChromaticParameters* params) {
    return h ? h->SetChromaticParameters(params) : PV_INVALID_HANDLE;
}

ResultCode PV_GetChromaticParameters(Pelvar* h, ChromaticParameters* params) {
    return h ? h->GetChromaticParameters(params) : PV_INVALID_HANDLE;
}

ResultCode PV_Calibrate(Pelvar* h, uint8_t type, CalibrationData* data) {
    return h ? h->Calibrate(type, data) : PV_INVALID_HANDLE;
}

// Passes 0 as Measure's second argument.
ResultCode PV_Measure(Pelvar* h, MeasureResult* result) { return h ? h->Measure(result, 0) : PV_INVALID_HANDLE; }

ResultCode PV_TransferData(Pelvar* h, TransferRequest* request) {
    return h ? h->TransferData(request) : PV_INVALID_HANDLE;
}

ResultCode PV_DeleteData(Pelvar* h, uint8_t kind, uint16_t number) {
    return h ? h->DeleteData(kind, number) : PV_INVALID_HANDLE;
}

ResultCode PV_WriteStandardToInstrument(Pelvar* h, InstrumentRecord* record) {
    return h ? h->WriteStandardToInstrument(record) : PV_INVALID_HANDLE;
}

ResultCode PV_SetDateTime(Pelvar* h, int year, int month, int day, int hour, int minute) {
    return h ? h->SetDateTime(year, month, day, hour, minute) : PV_INVALID_HANDLE;
}

ResultCode PV_SetCompanyName(Pelvar* h, uint8_t line, const char16_t* name) {
    return h ? h->SetCompanyName(line, name) : PV_INVALID_HANDLE;
}

ResultCode PV_GetCompanyName(Pelvar* h, uint8_t line, char16_t* buffer) {
    return h ? h->GetCompanyName(line, buffer) : PV_INVALID_HANDLE;
}

ResultCode PV_SetCalibrationCoefficient(Pelvar* h, const uint32_t* values) {
    return h ? h->SetCalibrationCoefficient(values) : PV_INVALID_HANDLE;
}

ResultCode PV_GetCalibrationCoefficient(Pelvar* h, uint32_t* values) {
    return h ? h->GetCalibrationCoefficient(values) : PV_INVALID_HANDLE;
}

// Port discovery needs no open device, so it runs on a scratch object. It returns 0 if the object
// cannot be created.
int PV_FindNextDevicePort(int after) {
    Scratch s;
    return s.p ? s.p->FindNextDevicePort(after) : 0;
}

int PV_FindNextBleDonglePort(int after) {
    Scratch s;
    return s.p ? s.p->FindNextBleDonglePort(after) : 0;
}

ResultCode PV_ScanBleSlaves(const char16_t* donglePort, BleSlaveInfo** slaves) {
    // The port must be non-null and non-empty. From here on, *slaves stays null on every path
    // except a successful scan that found slaves.
    if (!donglePort || !slaves || !*donglePort) return PV_INVALID_PARAMETERS;
    *slaves = nullptr;
    auto dongle = pelvar::MakeDongleInterface();
    if (!dongle.Open(platform::Utf16ToUtf8(donglePort)) || !dongle.Initialise()) return PV_OPEN_DEVICE_FAILED;
    pelvar::BleSlaves found = dongle.Scan();
    // Finding no slaves is a success with a null list.
    if (found.empty()) return PV_SUCCESS;
    // Allocating one extra zero-filled entry marks the end of the list, since no count is
    // returned. The caller frees the block with PV_Free.
    auto* block = static_cast<BleSlaveInfo*>(std::calloc(found.size() + 1, sizeof(BleSlaveInfo)));
    if (!block) return PV_SYSTEM_CALL_ERROR;
    for (size_t i = 0; i < found.size(); ++i) {
        CopyCut(block[i].name, found[i]->name);
        CopyCut(block[i].address, found[i]->address);
        block[i].rssi = found[i]->rssi;
    }
    *slaves = block;
    return PV_SUCCESS;
}

// Pairs with the calloc in PV_ScanBleSlaves, so blocks must be freed here and not by the caller's
// own allocator.
void PV_Free(void* block) { std::free(block); }

}  // extern "C"
