// Request frames out, answer frames in: the busy guard, the receive side and the wait.
#include <chrono>
#include <cstdio>
#include <system_error>

#include "instrument/protocol/ColorimeterCom.h"
#include "instrument/protocol/Frame.h"

namespace pelvar {

void DebugOutput(const char* text) { std::fputs(text, stderr); }

namespace {

void Trace(const char* prefix, const uint8_t* data, size_t size) {
    std::string line = HexLine(prefix, data, size);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

ResultCode ColorimeterCom::SendCommand(uint8_t command, const Bytes& payload, int index) {
    if (!PortIsOpen()) return PV_INVALID_HANDLE;
    if (expectedCommand_.load() != cmd::kIdle) return PV_DEVICE_BUSY;
    expectedCommand_ = command;
    DropStaleAnswers();
    Bytes frame = BuildFrame(command, payload, index);
    Trace(">>", frame.data(), frame.size());
    Write(frame.data(), frame.size());
    return PV_SUCCESS;
}

ResultCode ColorimeterCom::WaitForAnswer(AnswerPtr& answer, int timeoutMs) {
    try {
        std::unique_lock lock(queueLock_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (!answerEvent_.wait_until(lock, deadline, [this] { return answerSignalled_; })) {
                expectedCommand_ = cmd::kIdle;
                return PV_TIMEOUT;
            }
            answerSignalled_ = false;  // auto-reset
            answer.reset();
            if (!answerQueue_.empty()) {
                answer = std::move(answerQueue_.front());
                answerQueue_.pop_front();
                return answer->status != 0 ? PV_COMMAND_FAILED : PV_SUCCESS;
            }
            // Signalled, but a retry emptied the queue in between: keep waiting.
        }
    } catch (const std::system_error&) {
        DebugOutput("WaitForSingleObject Failed!\n");
        expectedCommand_ = cmd::kIdle;
        return PV_SYSTEM_CALL_ERROR;
    }
}

void ColorimeterCom::OnReceive(const uint8_t* bytes, size_t count) {
    Trace("<<", bytes, count);
    {
        std::lock_guard lock(queueLock_);
        receiveBuffer_.insert(receiveBuffer_.end(), bytes, bytes + count);
        std::optional<Frame> frame = CutFrame(receiveBuffer_, FrameSource::Instrument);
        if (!frame) return;
        if (!IsKnownCommand(frame->command)) DebugOutput("Unknown Command!\n");
        if (!frame->checksumOk) DebugOutput("Checksum error!\n");

        auto answer = std::make_shared<AckPacket>();
        answer->command = frame->command;
        answer->status = frame->status;
        answer->bytes = std::move(frame->payload);
        answerQueue_.push_back(std::move(answer));

        const int32_t expected = expectedCommand_.load();
        if (frame->command == expected || (expected == cmd::kTransferStart && frame->command == cmd::kTransferData))
            expectedCommand_ = cmd::kIdle;
        answerSignalled_ = true;
    }
    answerEvent_.notify_one();
}

ResultCode ColorimeterCom::Exchange(uint8_t command, const Bytes& payload, int timeoutMs, AnswerPtr* answer) {
    ResultCode rc = SendCommand(command, payload);
    if (rc != PV_SUCCESS) return rc;
    AnswerPtr local;
    rc = WaitForAnswer(local, timeoutMs);
    if (answer) *answer = std::move(local);
    return rc;
}

// Whatever arrived while no command was outstanding (an answer that came after its
// command timed out) cannot answer the request about to go out; handing it over
// would give the caller the previous command's values.
void ColorimeterCom::DropStaleAnswers() {
    std::lock_guard lock(queueLock_);
    receiveBuffer_.clear();
    answerQueue_.clear();
    answerSignalled_ = false;
}

}  // namespace pelvar
