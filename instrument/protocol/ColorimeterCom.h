#pragma once
// The instrument object: the Pelvar operations on top of a ComPort.
//
// One command at a time: `expectedCommand` holds the code whose answer is awaited
// (kIdle when none); a second request meanwhile returns 6 without sending a byte.
// The receive thread cuts every complete frame of a chunk. A frame that answers the
// awaited command is queued, releases the guard and signals the answer event (a
// condition variable and a flag with auto-reset semantics); any other frame (a late
// answer to a command that timed out, an unknown command) is dropped, so a command
// never decodes another command's answer and the guard never stays set.
//
// Closing and opening the port start the link afresh: guard idle, receive buffer
// and queue empty. When the device hangs up, the waiting command and every later
// one return 4 (invalid handle) at once, until the port is closed.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "instrument/api/Pelvar.h"
#include "instrument/protocol/ByteOrder.h"
#include "instrument/protocol/Commands.h"
#include "instrument/protocol/Frame.h"
#include "instrument/transport/ComPort.h"

namespace pelvar {

class ColorimeterCom final : public Pelvar, private ComPort {
public:
    class Packet {
    public:
        virtual ~Packet() = default;
        Bytes bytes;
    };
    // One received frame; `bytes` holds only its payload.
    class AckPacket : public Packet {
    public:
        uint8_t status = 0;
        int32_t command = 0;
    };
    using AnswerPtr = std::shared_ptr<AckPacket>;

    ColorimeterCom();
    ~ColorimeterCom() override;

    int FindNextDevicePort(int after) override;
    int FindNextBleDonglePort(int after) override;
    bool IsOpen() override;
    ResultCode OpenDevice(int port) override;
    ResultCode OpenDeviceByBleDongle(const char16_t* donglePort, const char16_t* address) override;
    void CloseDevice() override;
    intptr_t GetHandle() override;
    int GetPort() override;
    ResultCode GetDeviceInfo(DeviceInfo* info) override;
    ResultCode SetMeasureParameters(const MeasureParameters* params) override;
    ResultCode GetMeasureParameters(MeasureParameters* params) override;
    ResultCode SetChromaticParameters(const ChromaticParameters* params) override;
    ResultCode GetChromaticParameters(ChromaticParameters* params) override;
    ResultCode Calibrate(uint8_t type, CalibrationData* data) override;
    ResultCode Measure(MeasureResult* result, uint8_t kind) override;
    ResultCode TransferData(TransferRequest* request) override;
    ResultCode DeleteData(uint8_t kind, uint16_t number) override;
    ResultCode ServiceAC(const char* first, const char* second) override;
    ResultCode WriteStandardToInstrument(const InstrumentRecord* record) override;
    ResultCode SetDateTime(int year, int month, int day, int hour, int minute) override;
    ResultCode ServiceB0(uint16_t first[3], uint16_t second[3]) override;
    ResultCode ServiceB1(uint16_t v1, uint16_t v2, uint16_t v3, uint16_t v4, uint16_t v5, uint16_t v6) override;
    ResultCode ServiceB2(uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4, uint16_t* v5, uint16_t* v6) override;
    ResultCode ServiceB3(uint16_t first[3], uint16_t second[3], uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4) override;
    ResultCode ServiceB4(uint16_t first[3], uint16_t second[3], uint16_t* v1, uint16_t* v2, uint16_t* v3, uint16_t* v4) override;
    ResultCode ServiceB5(uint16_t v1, uint16_t v2, uint16_t v3) override;
    ResultCode ServiceB6(uint16_t* v1, uint16_t* v2, uint16_t* v3) override;
    ResultCode ServiceB7(const char* first, const char* second) override;
    ResultCode ServiceB8(char first[20], char second[20]) override;
    ResultCode ServiceB9(uint8_t value) override;
    ResultCode ServiceBA() override;
    ResultCode ServiceBB(uint8_t index, const uint32_t table[9]) override;
    ResultCode ServiceBC(uint8_t index, uint32_t table[9]) override;
    ResultCode ServiceC6(uint8_t value) override;
    ResultCode ServiceC7(uint8_t* value) override;
    ResultCode ServiceC8(uint8_t value) override;
    ResultCode ServiceC9(uint8_t* value) override;
    ResultCode SetCompanyName(uint8_t line, const char16_t* name) override;
    ResultCode GetCompanyName(uint8_t line, char16_t* buffer) override;
    ResultCode SetCalibrationCoefficient(const uint32_t values[25]) override;
    ResultCode GetCalibrationCoefficient(uint32_t values[5]) override;

    // Frame exchange. index -1 sends no index byte.
    ResultCode SendCommand(uint8_t command, const Bytes& payload, int index = -1);
    ResultCode WaitForAnswer(AnswerPtr& answer, int timeoutMs);
    int32_t ExpectedCommand() const { return expectedCommand_.load(); }

private:
    void OnReceive(const uint8_t* bytes, size_t count) override;
    void OnLineLost() override;
    // Queues a frame that answers the awaited command; false when it was dropped.
    // Under queueLock_.
    bool Deliver(Frame frame);
    // SendCommand and WaitForAnswer; the answer is kept only when asked for.
    ResultCode Exchange(uint8_t command, const Bytes& payload, int timeoutMs, AnswerPtr* answer = nullptr);
    ResultCode ReadMeasureParameters(MeasureParameters* params, int timeoutMs);
    ResultCode SearchInstrumentPort();
    // Closes the port and forgets everything of the link.
    void ClosePort();
    // Guard idle; receive buffer, queue, signal and the hang-up mark cleared.
    void ResetLink();
    // Empties buffer, queue and signal and sets the guard before a request is
    // written; false when the device has hung up.
    bool StartRequest(uint8_t command);
    ResultCode ReceiveRecords(TransferRequest* request);
    ResultCode ServiceThreeAndFour(uint8_t command, uint16_t first[3], uint16_t second[3], uint16_t* v1, uint16_t* v2,
                                   uint16_t* v3, uint16_t* v4);

    std::mutex queueLock_;
    std::condition_variable answerEvent_;
    bool answerSignalled_ = false;          // under queueLock_
    Bytes receiveBuffer_;                   // under queueLock_
    std::deque<AnswerPtr> answerQueue_;     // under queueLock_
    bool lineLost_ = false;                 // under queueLock_
    std::atomic<int32_t> expectedCommand_{cmd::kIdle};
};

// Writes a diagnostic line to standard error (the debugger output of the library).
void DebugOutput(const char* text);

}  // namespace pelvar
