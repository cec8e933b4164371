// Feeds arbitrary bytes, in arbitrary chunks, to the frame cutter as the receive
// side does: one cut per chunk, then drains what is left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "instrument/protocol/Frame.h"

using namespace pelvar;

static void Check(const std::optional<Frame>& f) {
    if (f && f->payload.size() > kMaxFrameLength - 2) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const FrameSource source = data[0] & 1 ? FrameSource::Host : FrameSource::Instrument;
    const size_t chunk = 1 + (data[0] >> 1);
    Bytes buffer;
    for (size_t at = 1; at < size; at += chunk) {
        size_t n = std::min(chunk, size - at);
        buffer.insert(buffer.end(), data + at, data + at + n);
        Check(CutFrame(buffer, source));
    }
    for (;;) {
        size_t before = buffer.size();
        auto f = CutFrame(buffer, source);
        Check(f);
        if (!f) break;
        if (buffer.size() >= before) std::abort();  // every cut consumes bytes
    }
    // What stays is either too short to judge or the start of a plausible frame.
    if (buffer.size() >= 10 && (buffer[0] != kFrameStart1 || buffer[1] != kFrameStart2)) std::abort();
    return 0;
}
