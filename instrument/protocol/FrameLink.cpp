// Request frames out, answer frames in: the busy guard, the receive side and the wait.
#include <chrono>
#include <cstdio>
#include <system_error>

#include "instrument/protocol/ColorimeterCom.h"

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
    if (!StartRequest(command)) return PV_INVALID_HANDLE;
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
            if (!answerEvent_.wait_until(lock, deadline, [this] { return answerSignalled_ || lineLost_; })) {
                expectedCommand_ = cmd::kIdle;
                return PV_TIMEOUT;
            }
            answer.reset();
            if (answerSignalled_) {
                answerSignalled_ = false;  // auto-reset
                if (!answerQueue_.empty()) {
                    answer = std::move(answerQueue_.front());
                    answerQueue_.pop_front();
                    return answer->status != 0 ? PV_COMMAND_FAILED : PV_SUCCESS;
                }
            }
            if (lineLost_) {
                expectedCommand_ = cmd::kIdle;
                return PV_INVALID_HANDLE;
            }
            // The signal is raised only with a queued answer; should the queue be
            // empty all the same, the wait goes on for the rest of its time.
        }
    } catch (const std::system_error&) {
        DebugOutput("WaitForSingleObject Failed!\n");
        expectedCommand_ = cmd::kIdle;
        return PV_SYSTEM_CALL_ERROR;
    }
}

void ColorimeterCom::OnReceive(const uint8_t* bytes, size_t count) {
    Trace("<<", bytes, count);
    bool delivered = false;
    {
        std::lock_guard lock(queueLock_);
        receiveBuffer_.insert(receiveBuffer_.end(), bytes, bytes + count);
        // A late answer and the next answer may come in one chunk: cut them all.
        while (std::optional<Frame> frame = CutFrame(receiveBuffer_, FrameSource::Instrument))
            delivered = Deliver(std::move(*frame)) || delivered;
    }
    if (delivered) answerEvent_.notify_one();
}

bool ColorimeterCom::Deliver(Frame frame) {
    if (!IsKnownCommand(frame.command)) DebugOutput("Unknown Command!\n");
    if (!frame.checksumOk) DebugOutput("Checksum error!\n");
    const int32_t expected = expectedCommand_.load();
    const bool awaited =
        frame.command == expected || (expected == cmd::kTransferStart && frame.command == cmd::kTransferData);
    if (!awaited) {
        // Handing it over would give the waiting command another command's values.
        DebugOutput("Unexpected answer dropped!\n");
        return false;
    }
    auto answer = std::make_shared<AckPacket>();
    answer->command = frame.command;
    answer->status = frame.status;
    answer->bytes = std::move(frame.payload);
    answerQueue_.push_back(std::move(answer));
    expectedCommand_ = cmd::kIdle;
    answerSignalled_ = true;
    return true;
}

void ColorimeterCom::OnLineLost() {
    {
        std::lock_guard lock(queueLock_);
        lineLost_ = true;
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

// Bytes or answers left from before (the tail of a late answer) cannot answer the
// request about to go out.
bool ColorimeterCom::StartRequest(uint8_t command) {
    std::lock_guard lock(queueLock_);
    if (lineLost_) return false;
    receiveBuffer_.clear();
    answerQueue_.clear();
    answerSignalled_ = false;
    expectedCommand_ = command;
    return true;
}

void ColorimeterCom::ResetLink() {
    std::lock_guard lock(queueLock_);
    receiveBuffer_.clear();
    answerQueue_.clear();
    answerSignalled_ = false;
    lineLost_ = false;
    expectedCommand_ = cmd::kIdle;
}

}  // namespace pelvar
