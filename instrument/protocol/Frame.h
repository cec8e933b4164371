#pragma once
// Frames of the instrument link:
//   55 AA, command, [index or status], length (4 bytes, big-endian, payload + 2),
//   payload, checksum (2 bytes, big-endian: low 16 bits of the sum of the length
//   bytes and the payload bytes).
// Instrument frames carry the status byte for every command except 0xAA; host
// frames carry an index byte only when one is given (only the 0xAA acknowledgement).
//
// Resynchronisation: a length field below 2 or above kMaxFrameLength cannot start a
// real frame (the longest answer, a data frame of 20 records, announces 725). The
// cutter then drops the 0x55 of that false start and searches again, so one corrupt
// length byte costs at most the bytes up to the next real frame and never blocks the
// link for good.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "instrument/protocol/ByteOrder.h"
#include "instrument/protocol/Commands.h"

namespace pelvar {

constexpr uint8_t kFrameStart1 = 0x55;
constexpr uint8_t kFrameStart2 = 0xAA;
// Upper bound of the length field (payload bytes + 2) of an acceptable frame.
constexpr uint32_t kMaxFrameLength = 8192;

// Who wrote the bytes being cut; it decides whether the fourth byte is present.
enum class FrameSource { Instrument, Host };

struct Frame {
    uint8_t command = 0;
    uint8_t status = 0;  // status (instrument) or index (host); 0 when absent
    bool hasStatus = false;
    bool checksumOk = true;
    Bytes payload;
};

// Low 16 bits of the byte sum.
uint16_t FrameChecksum(const uint8_t* data, size_t size);

// Builds one frame; an index below 0 or above 255 leaves out the fourth byte.
Bytes BuildFrame(uint8_t command, const uint8_t* payload, size_t size, int index = -1);
inline Bytes BuildFrame(uint8_t command, const Bytes& payload, int index = -1) {
    return BuildFrame(command, payload.data(), payload.size(), index);
}

// Cuts at most one frame from the front of buffer and removes the bytes it consumed
// (skipped garbage included). Returns nothing while no complete frame is buffered.
// Frames from the instrument are looked at only once 10 bytes are buffered, so a
// nine-byte 0xAA frame waits for one further byte.
std::optional<Frame> CutFrame(Bytes& buffer, FrameSource source = FrameSource::Instrument);

// The prefix, the bytes as upper-case hex pairs separated by single spaces, a line end.
std::string HexLine(const char* prefix, const uint8_t* data, size_t size);

inline bool IsKnownCommand(uint8_t command) { return command >= cmd::kFirstCommand && command <= cmd::kLastCommand; }

}  // namespace pelvar
