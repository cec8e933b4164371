/*
 * Converts between the API structures and their big-endian wire form, field by field in a fixed
 * order. Each Encode function mirrors its Decode twin, so a simulator's output decodes back into
 * the same fields. CopyFixedText and FixedText bridge the fixed-size char fields and wire strings.
 * Instrument records take 36 bytes each, with pad bytes that encoders write as zero and decoders
 * skip, and DecodeDataRecords walks a data-frame payload in steps of that size.
 */
#include "instrument/protocol/RecordCodec.h"

#include <algorithm>
#include <cstring>

namespace pelvar {

// With fieldSize 20, a 25-character string keeps its first 20 characters and no zero byte, so
// readers must use FixedText, not strlen.
void CopyFixedText(char* field, size_t fieldSize, std::string_view s) {
    size_t n = std::min(s.size(), fieldSize);
    std::memcpy(field, s.data(), n);
    std::memset(field + n, 0, fieldSize - n);
}

// memchr stops at the field end, so a full field without a zero byte yields all fieldSize
// characters.
std::string_view FixedText(const char* field, size_t fieldSize) {
    const char* end = static_cast<const char*>(std::memchr(field, 0, fieldSize));
    return {field, end ? size_t(end - field) : fieldSize};
}

// The order here must match DecodeDeviceInfo field for field.
void EncodeDeviceInfo(WireWriter& w, const DeviceInfo& info) {
    w.NarrowString(FixedText(info.model, sizeof info.model));
    w.NarrowString(FixedText(info.modelCode, sizeof info.modelCode));
    w.NarrowString(FixedText(info.firmwareVersion, sizeof info.firmwareVersion));
    w.U16(info.capacity);
    w.U16(info.storedStandards);
    w.U16(info.storedSamples);
    w.U8(info.whiteCalibrated);
    w.U8(info.blackCalibrated);
}

void DecodeDeviceInfo(WireReader& r, DeviceInfo& info) {
    CopyFixedText(info.model, sizeof info.model, r.NarrowString());
    CopyFixedText(info.modelCode, sizeof info.modelCode, r.NarrowString());
    CopyFixedText(info.firmwareVersion, sizeof info.firmwareVersion, r.NarrowString());
    info.capacity = r.U16();
    info.storedStandards = r.U16();
    info.storedSamples = r.U16();
    info.whiteCalibrated = r.U8();
    info.blackCalibrated = r.U8();
}

void EncodeMeasureParameters(WireWriter& w, const MeasureParameters& p) {
    w.U8(p.illuminant);
    w.U8(p.referenceIlluminant1);
    w.U8(p.referenceIlluminant2);
    w.U8(p.aperture);
    w.U8(p.specular);
}

void DecodeMeasureParameters(WireReader& r, MeasureParameters& p) {
    p.illuminant = r.U8();
    p.referenceIlluminant1 = r.U8();
    p.referenceIlluminant2 = r.U8();
    p.aperture = r.U8();
    p.specular = r.U8();
}

// SetMeasureParameters calls this before sending.
bool MeasureParametersValid(const MeasureParameters& p) {
    return p.illuminant < 11 && p.referenceIlluminant1 < 11 && p.referenceIlluminant2 < 11 &&
           p.aperture < 4 && p.specular < 2;
}

void EncodeChromaticParameters(WireWriter& w, const ChromaticParameters& p) {
    w.U8(p.colorSystem);
    w.U8(p.formula);
    w.F32(p.tolerance);
    for (size_t i = 0; i < 6; ++i) w.F32(p.limits[i]);  // packed record: no references
}

void DecodeChromaticParameters(WireReader& r, ChromaticParameters& p) {
    p.colorSystem = r.U8();
    p.formula = r.U8();
    p.tolerance = r.F32();
    for (size_t i = 0; i < 6; ++i) p.limits[i] = r.F32();
}

void EncodeMeasureResult(WireWriter& w, const MeasureResult& m) {
    for (float v : {m.L, m.a, m.b, m.C, m.h}) w.F32(v);
}

void DecodeMeasureResult(WireReader& r, MeasureResult& m) {
    m.L = r.F32();
    m.a = r.F32();
    m.b = r.F32();
    m.C = r.F32();
    m.h = r.F32();
}

// 36 bytes: date and time 8 with one pad, five floats 20, three codes and a pad 4, number 2,
// trailing pad 2.
void EncodeInstrumentRecord(WireWriter& w, const InstrumentRecord& rec) {
    w.U8(rec.day);
    w.U8(rec.month);
    w.U16(rec.year);
    w.U8(rec.second);
    w.U8(rec.minute);
    w.U8(rec.hour);
    w.U8(0);
    for (float v : {rec.L, rec.a, rec.b, rec.C, rec.h}) w.F32(v);
    w.U8(rec.illuminant);
    w.U8(rec.aperture);
    w.U8(rec.specular);
    w.U8(0);
    w.U16(rec.number);
    w.U16(0);
}

// The skips mirror the encoder's zero pads, keeping each record at 36 bytes.
void DecodeInstrumentRecord(WireReader& r, InstrumentRecord& rec) {
    rec.day = r.U8();
    rec.month = r.U8();
    rec.year = r.U16();
    rec.second = r.U8();
    rec.minute = r.U8();
    rec.hour = r.U8();
    r.Skip(1);
    rec.L = r.F32();
    rec.a = r.F32();
    rec.b = r.F32();
    rec.C = r.F32();
    rec.h = r.F32();
    rec.illuminant = r.U8();
    rec.aperture = r.U8();
    rec.specular = r.U8();
    r.Skip(1);
    rec.number = r.U16();
    r.Skip(2);
}

// Same field order in request and answer, so DecodeTransferRange reads what this writes.
void EncodeTransferRange(WireWriter& w, uint8_t kind, uint16_t standardNumber, uint16_t start, uint16_t count) {
    w.U8(kind);
    w.U16(standardNumber);
    w.U16(start);
    w.U16(count);
}

void DecodeTransferRange(WireReader& r, TransferRequest& req) {
    req.kind = r.U8();
    req.standardNumber = r.U16();
    req.start = r.U16();
    req.count = r.U16();
}

// Only whole records are taken, and a trailing fragment under 36 bytes stays unread. With capacity
// 50 and filled 45, a frame of 20 records stores 5 and skips 15.
size_t DecodeDataRecords(WireReader& r, InstrumentRecord* out, size_t filled, size_t capacity) {
    while (r.Remaining() >= kRecordWireSize) {
        if (filled < capacity)
            DecodeInstrumentRecord(r, out[filled++]);
        else
            r.Skip(kRecordWireSize);
    }
    return filled;
}

}  // namespace pelvar
