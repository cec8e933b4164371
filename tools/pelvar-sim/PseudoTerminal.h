#pragma once
// The simulator's end of the serial line: the master side of a pseudo-terminal in
// raw mode. The slave stays open here too, so the line never hangs up while the
// library closes and reopens its end.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelvarsim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // False with a message in `error` when no pseudo-terminal can be made.
    bool Open(std::string& error);
    int MasterFd() const { return master_; }
    const std::string& DevicePath() const { return path_; }

    // Reads what is waiting (non-blocking); 0 when nothing, -1 on error.
    long Read(uint8_t* buffer, size_t size);
    // Writes all bytes; false when the line is gone.
    bool Write(const uint8_t* bytes, size_t size);
    // Closes both ends: the program on the device sees a hang-up, as when the cable
    // is pulled. The device path stays known.
    void Close();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace pelvarsim
