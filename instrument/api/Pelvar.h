#pragma once
// Public interface of the instrument library: the abstract instrument object, its
// result codes and the records that cross the library boundary by pointer.
// Records are packed exactly as the instrument program expects them; wide texts are
// UTF-16 code units (char16_t) so that every record keeps its size.
#include <cstddef>
#include <cstdint>

#define PELVAR_API __attribute__((visibility("default")))

// Result of every operation that talks to the instrument.
enum ResultCode : int32_t {
    PV_SUCCESS = 0,
    PV_DEVICE_NOT_FOUND = 1,
    PV_DEVICE_ALREADY_OPEN = 2,
    PV_OPEN_DEVICE_FAILED = 3,
    PV_INVALID_HANDLE = 4,
    PV_TIMEOUT = 5,
    PV_DEVICE_BUSY = 6,
    PV_INVALID_COMMAND = 7,    // reserved
    PV_COMMAND_FAILED = 8,
    PV_GET_RESULT_FAILED = 9,  // reserved
    PV_INVALID_PARAMETERS = 10,
    PV_SYSTEM_CALL_ERROR = 11,
};

#pragma pack(push, 1)

struct DeviceInfo {
    char model[40];            // zero-padded; a 40-byte text has no terminator
    char modelCode[40];
    char firmwareVersion[40];
    uint16_t capacity;
    uint16_t storedStandards;
    uint16_t storedSamples;
    uint8_t whiteCalibrated;
    uint8_t blackCalibrated;
};

struct MeasureParameters {
    uint8_t illuminant;            // 0..10
    uint8_t referenceIlluminant1;  // 0..10
    uint8_t referenceIlluminant2;  // 0..10
    uint8_t aperture;              // 0..3
    uint8_t specular;              // 0 SCI, 1 SCE
};

struct ChromaticParameters {
    uint8_t colorSystem;  // 0..3
    uint8_t formula;      // 0..10
    float tolerance;
    float limits[6];      // three (lower, upper) pairs
};

struct MeasureResult {
    float L;
    float a;
    float b;
    float C;
    float h;  // degrees
};

struct CalibrationData {
    uint32_t values[5];  // bit patterns copied as received
};

struct InstrumentRecord {
    uint8_t day;
    uint8_t month;
    uint16_t year;  // full year
    uint8_t second;
    uint8_t minute;
    uint8_t hour;
    uint8_t reserved1;  // ignored on receipt, left untouched
    float L;
    float a;
    float b;
    float C;
    float h;
    uint8_t illuminant;
    uint8_t aperture;
    uint8_t specular;
    uint8_t reserved2;
    uint16_t number;  // the instrument's record number
    uint8_t reserved3[2];
};

struct TransferRequest {
    uint8_t kind;  // 0 standards, 1 samples
    uint8_t gap;
    uint16_t standardNumber;
    uint16_t start;  // first record wanted, counted from 1
    uint16_t count;
    InstrumentRecord* records;  // null asks only for the available range
};

struct BleSlaveInfo {
    char16_t name[16];     // cut to 15 code units, terminated
    char16_t address[16];  // cut to 15 code units, terminated
    int32_t rssi;
};

#pragma pack(pop)

static_assert(sizeof(DeviceInfo) == 128);
static_assert(offsetof(DeviceInfo, modelCode) == 40);
static_assert(offsetof(DeviceInfo, firmwareVersion) == 80);
static_assert(offsetof(DeviceInfo, capacity) == 120);
static_assert(offsetof(DeviceInfo, storedStandards) == 122);
static_assert(offsetof(DeviceInfo, storedSamples) == 124);
static_assert(offsetof(DeviceInfo, whiteCalibrated) == 126);
static_assert(offsetof(DeviceInfo, blackCalibrated) == 127);
static_assert(sizeof(MeasureParameters) == 5);
static_assert(offsetof(MeasureParameters, specular) == 4);
static_assert(sizeof(ChromaticParameters) == 30);
static_assert(offsetof(ChromaticParameters, tolerance) == 2);
static_assert(offsetof(ChromaticParameters, limits) == 6);
static_assert(sizeof(MeasureResult) == 20);
static_assert(sizeof(CalibrationData) == 20);
static_assert(sizeof(InstrumentRecord) == 36);
static_assert(offsetof(InstrumentRecord, year) == 2);
static_assert(offsetof(InstrumentRecord, second) == 4);
static_assert(offsetof(InstrumentRecord, hour) == 6);
static_assert(offsetof(InstrumentRecord, L) == 8);
static_assert(offsetof(InstrumentRecord, a) == 12);
static_assert(offsetof(InstrumentRecord, b) == 16);
static_assert(offsetof(InstrumentRecord, C) == 20);
static_assert(offsetof(InstrumentRecord, h) == 24);
static_assert(offsetof(InstrumentRecord, illuminant) == 28);
static_assert(offsetof(InstrumentRecord, aperture) == 29);
static_assert(offsetof(InstrumentRecord, specular) == 30);
static_assert(offsetof(InstrumentRecord, number) == 32);
static_assert(offsetof(TransferRequest, standardNumber) == 2);
static_assert(offsetof(TransferRequest, start) == 4);
static_assert(offsetof(TransferRequest, count) == 6);
static_assert(offsetof(TransferRequest, records) == 8);
static_assert(sizeof(TransferRequest) == 8 + sizeof(void*));
static_assert(sizeof(BleSlaveInfo) == 68);
static_assert(offsetof(BleSlaveInfo, address) == 32);
static_assert(offsetof(BleSlaveInfo, rssi) == 64);

// The instrument object. The order of the virtual operations is the calling
// interface between the library and its callers: do not reorder or insert.
class PELVAR_API Pelvar {
public:
    Pelvar(const Pelvar&) {}
    Pelvar& operator=(const Pelvar&) { return *this; }

    // A new closed object; nothing is opened.
    static Pelvar* Create();
    // Destroys p (closing its port); null does nothing.
    static void Release(Pelvar* p);

    /* 0 */ virtual int FindNextDevicePort(int after) = 0;
    /* 1 */ virtual int FindNextBleDonglePort(int after) = 0;
    /* 2 */ virtual bool IsOpen() = 0;
    // Any port outside 1-255 searches the USB instrument ports and probes each.
    /* 3 */ virtual ResultCode OpenDevice(int port) = 0;
    /* 4 */ virtual ResultCode OpenDeviceByBleDongle(const char16_t* donglePort, const char16_t* address) = 0;
    /* 5 */ virtual void CloseDevice() = 0;
    // File descriptor of the open port, -1 when closed.
    /* 6 */ virtual intptr_t GetHandle() = 0;
    /* 7 */ virtual int GetPort() = 0;
    /* 8 */ virtual ResultCode GetDeviceInfo(DeviceInfo* info) = 0;
    /* 9 */ virtual ResultCode SetMeasureParameters(const MeasureParameters* params) = 0;
    /* 10 */ virtual ResultCode GetMeasureParameters(MeasureParameters* params) = 0;
    /* 11 */ virtual ResultCode SetChromaticParameters(const ChromaticParameters* params) = 0;
    /* 12 */ virtual ResultCode GetChromaticParameters(ChromaticParameters* params) = 0;
    // type 0 black, 1 white; data may be null.
    /* 13 */ virtual ResultCode Calibrate(uint8_t type, CalibrationData* data) = 0;
    // kind 0 standard, 1 sample.
    /* 14 */ virtual ResultCode Measure(MeasureResult* result, uint8_t kind) = 0;
    /* 15 */ virtual ResultCode TransferData(TransferRequest* request) = 0;
    /* 16 */ virtual ResultCode DeleteData(uint8_t kind, uint16_t number) = 0;
    /* 17 */ virtual ResultCode ServiceAC(const char* first, const char* second) = 0;
    /* 18 */ virtual ResultCode WriteStandardToInstrument(const InstrumentRecord* record) = 0;
    /* 19 */ virtual ResultCode SetDateTime(int year, int month, int day, int hour, int minute) = 0;
    /* 20 */ virtual ResultCode ServiceB0(uint16_t first[3], uint16_t second[3]) = 0;
    /* 21 */ virtual ResultCode ServiceB1(uint16_t v1, uint16_t v2, uint16_t v3, uint16_t v4, uint16_t v5, uint16_t v6) = 0;
    /* 22 */ virtual ResultCode ServiceB2(uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4, uint16_t* v5, uint16_t* v6) = 0;
    /* 23 */ virtual ResultCode ServiceB3(uint16_t first[3], uint16_t second[3], uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4) = 0;
    /* 24 */ virtual ResultCode ServiceB4(uint16_t first[3], uint16_t second[3], uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4) = 0;
    /* 25 */ virtual ResultCode ServiceB5(uint16_t v1, uint16_t v2, uint16_t v3) = 0;
    /* 26 */ virtual ResultCode ServiceB6(uint16_t* v1, uint16_t* v2, uint16_t* v3) = 0;
    /* 27 */ virtual ResultCode ServiceB7(const char* first, const char* second) = 0;
    /* 28 */ virtual ResultCode ServiceB8(char first[20], char second[20]) = 0;
    /* 29 */ virtual ResultCode ServiceB9(uint8_t value) = 0;
    /* 30 */ virtual ResultCode ServiceBA() = 0;
    /* 31 */ virtual ResultCode ServiceBB(uint8_t index, const uint32_t table[9]) = 0;
    /* 32 */ virtual ResultCode ServiceBC(uint8_t index, uint32_t table[9]) = 0;
    /* 33 */ virtual ResultCode ServiceC6(uint8_t value) = 0;
    /* 34 */ virtual ResultCode ServiceC7(uint8_t* value) = 0;
    /* 35 */ virtual ResultCode ServiceC8(uint8_t value) = 0;
    /* 36 */ virtual ResultCode ServiceC9(uint8_t* value) = 0;
    // At most 20 code units, zero-terminated.
    /* 37 */ virtual ResultCode SetCompanyName(uint8_t line, const char16_t* name) = 0;
    // buffer must hold 256 code units; receives a zero-terminated text.
    /* 38 */ virtual ResultCode GetCompanyName(uint8_t line, char16_t* buffer) = 0;
    // 25 values, sent in host byte order.
    /* 39 */ virtual ResultCode SetCalibrationCoefficient(const uint32_t values[25]) = 0;
    // 5 values.
    /* 40 */ virtual ResultCode GetCalibrationCoefficient(uint32_t values[5]) = 0;
    /* 41 */ virtual ~Pelvar();

protected:
    Pelvar() = default;
};
