#pragma once
// Wire form of the instrument records (big-endian numbers, floats as IEEE bit
// patterns). Decoders never read outside the payload: missing bytes read as zero.
// Encoders produce what the instrument sends, for simulators and tests.
#include <cstddef>
#include <string_view>

#include "instrument/api/Pelvar.h"
#include "instrument/protocol/ByteOrder.h"

namespace pelvar {

constexpr size_t kRecordWireSize = 36;
// Data frame header: sequence number (2) and the "last" byte.
constexpr size_t kDataHeaderSize = 3;

// Copies s into a fixed field: zero-padded when shorter, cut without terminator
// when it fills the field.
void CopyFixedText(char* field, size_t fieldSize, std::string_view s);
// Text of a fixed field: up to the first zero byte or the end of the field.
std::string_view FixedText(const char* field, size_t fieldSize);

void EncodeDeviceInfo(WireWriter& w, const DeviceInfo& info);
void DecodeDeviceInfo(WireReader& r, DeviceInfo& info);

void EncodeMeasureParameters(WireWriter& w, const MeasureParameters& p);
void DecodeMeasureParameters(WireReader& r, MeasureParameters& p);
// Codes inside their ranges (illuminants 0-10, aperture 0-3, specular 0-1).
bool MeasureParametersValid(const MeasureParameters& p);

void EncodeChromaticParameters(WireWriter& w, const ChromaticParameters& p);
void DecodeChromaticParameters(WireReader& r, ChromaticParameters& p);

void EncodeMeasureResult(WireWriter& w, const MeasureResult& m);
void DecodeMeasureResult(WireReader& r, MeasureResult& m);

// Decoding leaves the unused bytes of the record as they were.
void EncodeInstrumentRecord(WireWriter& w, const InstrumentRecord& rec);
void DecodeInstrumentRecord(WireReader& r, InstrumentRecord& rec);

// kind, standardNumber, start, count: the range request and the range answer.
void EncodeTransferRange(WireWriter& w, uint8_t kind, uint16_t standardNumber, uint16_t start, uint16_t count);
void DecodeTransferRange(WireReader& r, TransferRequest& req);

// Decodes the complete records of a data frame payload (after its header) into
// out[filled..capacity); surplus records are dropped. Returns the new fill level.
size_t DecodeDataRecords(WireReader& r, InstrumentRecord* out, size_t filled, size_t capacity);

}  // namespace pelvar
