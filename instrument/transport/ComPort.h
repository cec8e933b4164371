#pragma once
// Serial port of the instrument link on termios: 115200 baud, 8N1, raw, no flow
// control, DTR and RTS raised where the device has them. One receive thread per open
// port waits with poll() and hands every chunk it reads to OnReceive; Close wakes it
// through an eventfd, so stopping takes microseconds, not a polling period.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace pelvar {

// Terminal settings of the instrument link on an open descriptor; DTR and RTS
// are set to the given levels where the device supports modem lines.
bool ConfigureSerialLine(int fd, bool dtr, bool rts);
// Opens a device for exclusive use (O_NONBLOCK, advisory lock); -1 with errno set.
int OpenSerialDevice(const std::string& device);
// Writes all bytes to a non-blocking descriptor, waiting while the line is full;
// false on an error or when the line stalls for a second.
bool WriteAll(int fd, const uint8_t* data, size_t size);

class ComPort {
public:
    enum OpenFailure { kOpenOk = 0, kNoSuchPort = 1, kAlreadyExists = 2, kOtherFailure = 3 };

    ComPort();
    virtual ~ComPort();
    ComPort(const ComPort&) = delete;
    ComPort& operator=(const ComPort&) = delete;

    // Opens COM `port` (1-254) as found by port discovery. The port must be closed.
    bool Open(int port, int& reason);
    // Opens a device path under the given COM number.
    bool OpenDevicePath(const std::string& device, int port, int& reason);
    // Stops the receive thread and closes the port; the number becomes 0.
    void Close();
    // Writes one frame completely (the caller's bytes are not kept).
    void Write(const uint8_t* data, size_t size);

    bool PortIsOpen() const { return fd_.load() >= 0; }
    int PortNumber() const { return port_.load(); }
    int PortHandle() const { return fd_.load(); }

protected:
    // Called on the receive thread for every chunk read.
    virtual void OnReceive(const uint8_t* bytes, size_t count);
    // Called once on the receive thread when the device hangs up (unplugged, or the
    // far end of a pseudo-terminal closed); nothing more will be read until Close.
    virtual void OnLineLost();
    void StopThread();

private:
    class ReadComThread {
    public:
        explicit ReadComThread(ComPort& owner) : owner_(owner) {}
        ~ReadComThread() { Stop(); }
        bool Start(int fd);
        void Stop();

    private:
        void Run(int fd, int wakeFd);
        ComPort& owner_;
        std::thread thread_;
        int wakeFd_ = -1;
    };

    std::atomic<int> fd_{-1};
    std::atomic<int> port_{0};
    ReadComThread reader_{*this};
};

}  // namespace pelvar
