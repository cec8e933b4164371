#pragma once
// Command codes of the instrument's frames.
#include <cstdint>

namespace pelvar::cmd {

constexpr uint8_t kGetDeviceInfo = 0xA1;
constexpr uint8_t kSetMeasureParameters = 0xA2;
constexpr uint8_t kSetChromaticParameters = 0xA3;
constexpr uint8_t kGetChromaticParameters = 0xA4;
constexpr uint8_t kCalibrate = 0xA5;
constexpr uint8_t kMeasure = 0xA6;
constexpr uint8_t kTransferRange = 0xA7;
constexpr uint8_t kTransferStart = 0xA8;
// Data frames of a transfer and their acknowledgements; instrument frames with
// this code carry no status byte.
constexpr uint8_t kTransferData = 0xAA;
constexpr uint8_t kDeleteData = 0xAB;
constexpr uint8_t kServiceAC = 0xAC;
constexpr uint8_t kWriteStandard = 0xAD;
constexpr uint8_t kGetMeasureParameters = 0xAE;
constexpr uint8_t kSetDateTime = 0xAF;
constexpr uint8_t kServiceB0 = 0xB0;
constexpr uint8_t kServiceB1 = 0xB1;
constexpr uint8_t kServiceB2 = 0xB2;
constexpr uint8_t kServiceB3 = 0xB3;
constexpr uint8_t kServiceB4 = 0xB4;
constexpr uint8_t kServiceB5 = 0xB5;
constexpr uint8_t kServiceB6 = 0xB6;
constexpr uint8_t kServiceB7 = 0xB7;
constexpr uint8_t kServiceB8 = 0xB8;
constexpr uint8_t kServiceB9 = 0xB9;
constexpr uint8_t kServiceBA = 0xBA;
constexpr uint8_t kServiceBB = 0xBB;
constexpr uint8_t kServiceBC = 0xBC;
constexpr uint8_t kServiceC6 = 0xC6;
constexpr uint8_t kServiceC7 = 0xC7;
constexpr uint8_t kServiceC8 = 0xC8;
constexpr uint8_t kServiceC9 = 0xC9;
constexpr uint8_t kSetCompanyName = 0xD4;
constexpr uint8_t kGetCompanyName = 0xD5;
constexpr uint8_t kSetCalibrationCoefficient = 0xD6;
constexpr uint8_t kGetCalibrationCoefficient = 0xD7;

// Value of the expected-command guard when no answer is awaited.
constexpr int32_t kIdle = 0xD8;

constexpr uint8_t kFirstCommand = 0xA1;
constexpr uint8_t kLastCommand = 0xD7;

// Time limits in milliseconds.
constexpr int kDeviceInfoTimeoutMs = 800;
constexpr int kProbeTimeoutMs = 1000;
constexpr int kCommandTimeoutMs = 10000;

}  // namespace pelvar::cmd
