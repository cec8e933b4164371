/*
 * Builds and cuts the link frames described in Frame.h, and formats bytes as hex lines for
 * tracing. BuildFrame writes the start bytes, command, optional index, length and payload through
 * WireWriter, then appends a checksum over everything from the length field on. CutFrame skips to
 * a 55 AA pair and decides from the command and the source whether a fourth byte comes before the
 * length. It then checks the length and removes bytes only once a whole frame is buffered; the
 * anonymous-namespace helpers serve it alone.
 */
#include "instrument/protocol/Frame.h"

namespace pelvar {
namespace {

// The two sources decide oppositely for the same command: instrument 0xAA data frames lack the
// status byte, while host frames have a fourth byte only for 0xAA.
bool HasFourthByte(uint8_t command, FrameSource source) {
    return source == FrameSource::Instrument ? command != 0xAA : command == 0xAA;
}

// The caller must supply four readable bytes; CutFrame's minimum of nine or ten buffered bytes
// covers offset 4 plus 4.
uint32_t ReadLength(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Index of the first byte that may start a frame, dropping a lone 0x55 or a 0x55
// followed by anything but 0xAA; stops early when fewer than `minimum` bytes remain.
size_t SkipToStart(const Bytes& buffer, size_t minimum) {
    size_t drop = 0;
    // The condition keeps at least minimum bytes from drop on, so buffer[drop + 1] is in range;
    // for 55 12 55 AA the first pair is skipped and drop is 2.
    while (buffer.size() - drop >= minimum) {
        if (buffer[drop] != kFrameStart1)
            drop += 1;
        else if (buffer[drop + 1] != kFrameStart2)
            drop += 2;
        else
            break;
    }
    return drop;
}

}  // namespace

// The sum wraps through the uint16_t cast: bytes summing to 70000 give 4464.
uint16_t FrameChecksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    return uint16_t(sum);
}

Bytes BuildFrame(uint8_t command, const uint8_t* payload, size_t size, int index) {
    Bytes frame;
    // Ten bytes of overhead: two start bytes, command, optional index, four length bytes and two
    // checksum bytes.
    frame.reserve(size + 10);
    WireWriter w(frame);
    w.U8(kFrameStart1);
    w.U8(kFrameStart2);
    w.U8(command);
    if (index >= 0 && index < 256) w.U8(uint8_t(index));
    size_t lengthAt = frame.size();
    // A 5-byte payload announces 7, since the length counts the checksum too.
    w.U32(uint32_t(size + 2));
    w.Raw(payload, size);
    // The sum skips the start bytes, command and index, matching what CutFrame sums from lengthAt.
    w.U16(FrameChecksum(frame.data() + lengthAt, frame.size() - lengthAt));
    return frame;
}

std::optional<Frame> CutFrame(Bytes& buffer, FrameSource source) {
    // Host requests without index are nine bytes long; instrument frames are looked
    // at from ten bytes on.
    const size_t minimum = source == FrameSource::Instrument ? 10 : 9;
    for (;;) {
        size_t drop = SkipToStart(buffer, minimum);
        buffer.erase(buffer.begin(), buffer.begin() + drop);
        // Any partial start left over stays buffered for the next call.
        if (buffer.size() < minimum) return std::nullopt;

        Frame frame;
        frame.command = buffer[2];
        frame.hasStatus = HasFourthByte(frame.command, source);
        const size_t lengthAt = frame.hasStatus ? 4 : 3;
        const uint32_t length = ReadLength(buffer.data() + lengthAt);
        if (length < 2 || length > kMaxFrameLength) {
            buffer.erase(buffer.begin());  // false start: resynchronise
            continue;
        }
        // Header, four length bytes, then payload plus checksum: a status frame announcing 7 spans
        // 4 + 4 + 7 = 15 bytes.
        const size_t total = lengthAt + 4 + length;
        if (buffer.size() < total) return std::nullopt;

        const uint8_t* body = buffer.data() + lengthAt;
        const uint16_t sent = uint16_t(buffer[total - 2] << 8 | buffer[total - 1]);
        // A mismatch does not discard the frame; it is returned with checksumOk false.
        frame.checksumOk = FrameChecksum(body, 4 + length - 2) == sent;
        frame.status = frame.hasStatus ? buffer[3] : 0;
        frame.payload.assign(body + 4, body + 4 + (length - 2));
        buffer.erase(buffer.begin(), buffer.begin() + total);
        return frame;
    }
}

std::string HexLine(const char* prefix, const uint8_t* data, size_t size) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string line(prefix);
    line.reserve(line.size() + size * 3 + 1);
    for (size_t i = 0; i < size; ++i) {
        if (i > 0) line.push_back(' ');
        line.push_back(kHex[data[i] >> 4]);
        line.push_back(kHex[data[i] & 15]);
    }
    line.push_back('\n');
    return line;
}

}  // namespace pelvar
