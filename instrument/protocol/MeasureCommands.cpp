// The instrument commands used by the program: information, settings, calibration,
// measurement, record deletion and writing a standard.
#include <chrono>
#include <cstring>
#include <thread>

#include "instrument/protocol/ColorimeterCom.h"
#include "instrument/protocol/RecordCodec.h"

namespace pelvar {
namespace {

// Up to three rounds, because each waits only kDeviceInfoTimeoutMs.
constexpr int kDeviceInfoAttempts = 3;
// Counted in UTF-16 code units and checked before anything is sent.
constexpr size_t kMaxCompanyNameUnits = 20;

}  // namespace

// When all attempts fail, the code of the last one is returned; a send failure (closed port, busy
// guard, lost line) returns at once without further attempts.
ResultCode ColorimeterCom::GetDeviceInfo(DeviceInfo* info) {
    if (!info) return PV_INVALID_PARAMETERS;
    ResultCode rc = PV_SUCCESS;
    for (int attempt = 0; attempt < kDeviceInfoAttempts; ++attempt) {
        // SendCommand drops whatever arrived late for the previous attempt.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        rc = SendCommand(cmd::kGetDeviceInfo, {});
        if (rc != PV_SUCCESS) return rc;
        AnswerPtr answer;
        rc = WaitForAnswer(answer, cmd::kDeviceInfoTimeoutMs);
        // A nonzero status comes back as PV_COMMAND_FAILED and is retried like a timeout.
        if (rc == PV_SUCCESS) {
            WireReader r(answer->bytes);
            DecodeDeviceInfo(r, *info);
            return rc;
        }
    }
    return rc;
}

ResultCode ColorimeterCom::SetMeasureParameters(const MeasureParameters* params) {
    // Ranges are checked here, so an out-of-range code never reaches the instrument.
    if (!params || !MeasureParametersValid(*params)) return PV_INVALID_PARAMETERS;
    Bytes payload;
    WireWriter w(payload);
    EncodeMeasureParameters(w, *params);
    return Exchange(cmd::kSetMeasureParameters, payload, cmd::kCommandTimeoutMs);
}

ResultCode ColorimeterCom::GetMeasureParameters(MeasureParameters* params) {
    return ReadMeasureParameters(params, cmd::kCommandTimeoutMs);
}

// Shared reader, so callers can wait less than the kCommandTimeoutMs that GetMeasureParameters
// uses.
ResultCode ColorimeterCom::ReadMeasureParameters(MeasureParameters* params, int timeoutMs) {
    if (!params) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kGetMeasureParameters, {}, timeoutMs, &answer);
    // On failure the output keeps its previous contents.
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        DecodeMeasureParameters(r, *params);
    }
    return rc;
}

ResultCode ColorimeterCom::SetChromaticParameters(const ChromaticParameters* params) {
    // Only the pointer is checked; the colour system, formula and values go out as given.
    if (!params) return PV_INVALID_PARAMETERS;
    Bytes payload;
    WireWriter w(payload);
    EncodeChromaticParameters(w, *params);
    return Exchange(cmd::kSetChromaticParameters, payload, cmd::kCommandTimeoutMs);
}

ResultCode ColorimeterCom::GetChromaticParameters(ChromaticParameters* params) {
    if (!params) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kGetChromaticParameters, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        DecodeChromaticParameters(r, *params);
    }
    return rc;
}

ResultCode ColorimeterCom::Calibrate(uint8_t type, CalibrationData* data) {
    // The type, 0 or 1, is the single payload byte of the request.
    if (type > 1) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kCalibrate, {type}, cmd::kCommandTimeoutMs, &answer);
    // data may be null; the calibration still runs and only the returned values are not stored.
    if (rc == PV_SUCCESS && data) {
        // An answer shorter than data->values zeroes the whole structure rather than leaving
        // partly decoded values.
        if (answer->bytes.size() >= sizeof data->values) {
            WireReader r(answer->bytes);
            for (size_t i = 0; i < 5; ++i) data->values[i] = r.U32();
        } else {
            std::memset(data, 0, sizeof *data);
        }
    }
    return rc;
}

ResultCode ColorimeterCom::Measure(MeasureResult* result, uint8_t kind) {
    // The kind, 0 or 1, is the single payload byte of the request.
    if (!result || kind > 1) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kMeasure, {kind}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        DecodeMeasureResult(r, *result);
    }
    return rc;
}

// Three-byte payload: the kind, then the number as a 16-bit value.
ResultCode ColorimeterCom::DeleteData(uint8_t kind, uint16_t number) {
    if (kind > 1) return PV_INVALID_PARAMETERS;
    Bytes payload;
    WireWriter w(payload);
    w.U8(kind);
    w.U16(number);
    return Exchange(cmd::kDeleteData, payload, cmd::kCommandTimeoutMs);
}

// The payload holds only L, a, b and the three codes, 15 bytes; the record's date, C, h and number
// are not sent.
ResultCode ColorimeterCom::WriteStandardToInstrument(const InstrumentRecord* record) {
    if (!record) return PV_INVALID_PARAMETERS;
    Bytes payload;
    WireWriter w(payload);
    w.F32(record->L);
    w.F32(record->a);
    w.F32(record->b);
    w.U8(record->illuminant);
    w.U8(record->aperture);
    w.U8(record->specular);
    return Exchange(cmd::kWriteStandard, payload, cmd::kCommandTimeoutMs);
}

// The arguments are not range-checked; each is cut to a byte, hour and minute first.
ResultCode ColorimeterCom::SetDateTime(int year, int month, int day, int hour, int minute) {
    // The year travels as (low byte + 0x30) modulo 256: 2025 becomes 25.
    Bytes payload{uint8_t(hour), uint8_t(minute), uint8_t((year & 0xFF) + 0x30), uint8_t(month), uint8_t(day)};
    return Exchange(cmd::kSetDateTime, payload, cmd::kCommandTimeoutMs);
}

ResultCode ColorimeterCom::SetCompanyName(uint8_t line, const char16_t* name) {
    if (!name) return PV_INVALID_PARAMETERS;
    std::u16string_view text(name);
    // A 21-unit name is refused before sending.
    if (text.size() > kMaxCompanyNameUnits) return PV_INVALID_PARAMETERS;
    Bytes payload;
    WireWriter w(payload);
    w.U8(line);
    w.WideString(text);
    return Exchange(cmd::kSetCompanyName, payload, cmd::kCommandTimeoutMs);
}

// buffer must hold 256 units; on success it is zero-terminated after the copied text.
ResultCode ColorimeterCom::GetCompanyName(uint8_t line, char16_t* buffer) {
    if (!buffer) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kGetCompanyName, {line}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        std::u16string text = r.WideString();  // at most 255 units: fits the 256-unit buffer
        std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
        buffer[text.size()] = 0;
    }
    return rc;
}

// values must point to 25 words; the payload is their 100 raw bytes.
ResultCode ColorimeterCom::SetCalibrationCoefficient(const uint32_t values[25]) {
    if (!values) return PV_INVALID_PARAMETERS;
    // Host byte order, as the instrument takes them.
    const auto* raw = reinterpret_cast<const uint8_t*>(values);
    Bytes payload(raw, raw + 25 * sizeof(uint32_t));
    return Exchange(cmd::kSetCalibrationCoefficient, payload, cmd::kCommandTimeoutMs);
}

// Five 32-bit values are read from the answer in order.
ResultCode ColorimeterCom::GetCalibrationCoefficient(uint32_t values[5]) {
    if (!values) return PV_INVALID_PARAMETERS;
    AnswerPtr answer;
    ResultCode rc = Exchange(cmd::kGetCalibrationCoefficient, {}, cmd::kCommandTimeoutMs, &answer);
    if (rc == PV_SUCCESS) {
        WireReader r(answer->bytes);
        for (int i = 0; i < 5; ++i) values[i] = r.U32();
    }
    return rc;
}

}  // namespace pelvar
