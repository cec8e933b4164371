// Decodes arbitrary answer payloads into every record the library fills, and checks
// that an instrument record survives decode-encode-decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "instrument/protocol/RecordCodec.h"

using namespace pelvar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        WireReader r(data, size);
        DeviceInfo info;
        DecodeDeviceInfo(r, info);
        // The reader never moves past its end, so Remaining can never exceed the input size.
        if (r.Remaining() > size) std::abort();
    }
    {
        WireReader r(data, size);
        MeasureParameters mp;
        ChromaticParameters cp;
        MeasureResult m;
        TransferRequest req{};
        DecodeMeasureParameters(r, mp);
        DecodeChromaticParameters(r, cp);
        DecodeMeasureResult(r, m);
        // All four decoders share one reader, so each starts where the previous stopped and often
        // meets a short payload.
        DecodeTransferRange(r, req);
        (void)r.WideString();
        (void)r.NarrowString();
    }
    {
        WireReader r(data, size);
        r.Skip(kDataHeaderSize);
        InstrumentRecord records[4];
        // The decoder is given room for 4 records and must report no more than that.
        size_t filled = DecodeDataRecords(r, records, 0, 4);
        if (filled > 4) std::abort();
    }
    if (size >= kRecordWireSize) {
        // Both records start zeroed, so reserved bytes that decoding leaves untouched still
        // compare equal in the memcmp.
        InstrumentRecord a{}, b{};
        WireReader r(data, size);
        DecodeInstrumentRecord(r, a);
        Bytes wire;
        WireWriter w(wire);
        EncodeInstrumentRecord(w, a);
        WireReader again(wire);
        DecodeInstrumentRecord(again, b);
        // Encoding must give exactly one wire record, and decoding it again must reproduce every
        // byte.
        if (wire.size() != kRecordWireSize || std::memcmp(&a, &b, sizeof a) != 0) std::abort();
    }
    return 0;
}
