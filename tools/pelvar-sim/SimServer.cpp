#include "SimServer.h"

#include <chrono>
#include <filesystem>
#include <poll.h>
#include <thread>

#include "StateFile.h"
#include "instrument/protocol/Frame.h"
#include "instrument/transport/DongleSettings.h"

namespace pelvarsim {
namespace {

// Noise that the frame search skips without losing the frame after it: no byte
// pair 55 AA, and it does not end in 0x55.
const Bytes kGarbage = {0x00, 0x13, 0x55, 0x01, 0xAA, 0xFF, 0x7E};
// A frame header whose length no frame can have; the receiver must drop it and
// find the real frame behind it.
const Bytes kFalseStart = {0x55, 0xAA, 0xA1, 0x00, 0xFF, 0xFF, 0xFF, 0xF0};
// Pause between the chunks of a split answer, so that each arrives on its own.
constexpr auto kChunkPause = std::chrono::milliseconds(3);

void Sleep(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

SimServer::SimServer(const SimOptions& options, InstrumentModel& model, PseudoTerminal& line,
                     FILE* log)
    : model_(model), line_(line), log_(log), faults_(options.faults), statePath_(options.stateFile) {
    // A new state file holds the generated records from the start, so that they
    // are there again whenever the instrument comes back.
    if (!statePath_.empty()) {
        if (std::filesystem::exists(statePath_))
            savedState_ = FormatState(model_.State());
        else
            SaveState();
    }
    if (options.dongle) {
        std::string code =
            options.accessCode.empty() ? pelvar::kDefaultDongleAccessCode : options.accessCode;
        dongle_.emplace(options.slaves, code, options.scanEnded);
    }
}

SimServer::~SimServer() { SaveState(); }

void SimServer::SaveState() {
    if (statePath_.empty()) return;
    std::string text = FormatState(model_.State());
    if (text == savedState_) return;
    if (pelvarsim::SaveState(statePath_, text))
        savedState_ = text;
    else
        std::fprintf(stderr, "pelvar-sim: cannot write %s\n", statePath_.c_str());
}

SimServer::End SimServer::Run(int stopFd) {
    pollfd fds[2] = {{line_.MasterFd(), POLLIN, 0}, {stopFd, POLLIN, 0}};
    uint8_t buffer[4096];
    while (!failed_ && !unplugged_) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return End::LineFailed;
        }
        if (fds[1].revents) return End::Stopped;
        if (fds[0].revents & (POLLERR | POLLNVAL)) return End::LineFailed;
        long n = line_.Read(buffer, sizeof buffer);
        if (n < 0) return End::LineFailed;
        if (n > 0) OnBytes(buffer, size_t(n));
    }
    return unplugged_ ? End::Unplugged : End::LineFailed;
}

void SimServer::OnBytes(const uint8_t* bytes, size_t size) {
    if (dongle_) {
        // In transparent mode an AT line still reaches the module: the access
        // command takes it back to command mode.
        bool atLine = size >= 3 && bytes[0] == 'A' && bytes[1] == 'T' && bytes[2] == '+';
        if (dongle_->Transparent() && atLine) {
            dongle_->LeaveTransparent();
            received_.clear();
        }
        if (!dongle_->Transparent()) {
            OnDongleBytes(bytes, size);
            return;
        }
    }
    received_.insert(received_.end(), bytes, bytes + size);
    while (!unplugged_) {
        auto frame = pelvar::CutFrame(received_, pelvar::FrameSource::Host);
        if (!frame) break;
        Log("rx", frame->command, frame->payload, frame->checksumOk);
        // The instrument ignores a request it cannot trust.
        if (frame->checksumOk) Serve(Request{frame->command, std::move(frame->payload)});
    }
    SaveState();
}

void SimServer::OnDongleBytes(const uint8_t* bytes, size_t size) {
    auto replies = dongle_->Feed(bytes, size);
    if (log_) {
        for (const auto& line : dongle_->LastLines()) std::fprintf(log_, "at %s\n", line.c_str());
    }
    for (const auto& reply : replies) {
        Sleep(reply.delayMs);
        Write(Bytes(reply.text.begin(), reply.text.end()));
    }
    if (dongle_->Transparent() && dongle_->Connected()) {
        model_.SetModel(dongle_->Connected()->name);
        if (log_) std::fprintf(log_, "connected %s\n", dongle_->Connected()->address.c_str());
    }
}

void SimServer::Serve(const Request& request) {
    std::optional<Answer> answer;
    auto status = faults_.Status(request.command);
    if (status && request.command != 0xAA) {
        // A refused command changes nothing, yet its answer is complete.
        InstrumentModel untouched = model_;
        answer = untouched.Handle(request);
        if (answer) answer->status = *status;
    } else {
        answer = model_.Handle(request);
    }
    if (!answer || faults_.Drop(request.command)) return;
    Send(*answer, request.command);
}

void SimServer::Send(const Answer& answer, uint8_t request) {
    Bytes frame = pelvar::BuildFrame(answer.command, answer.payload, answer.status);
    if (faults_.Corrupt(request)) frame.back() ^= 0x5A;
    if (faults_.FalseStart()) frame.insert(frame.begin(), kFalseStart.begin(), kFalseStart.end());
    if (faults_.Garbage()) frame.insert(frame.begin(), kGarbage.begin(), kGarbage.end());
    Sleep(faults_.DelayMs(request));
    if (faults_.HoldBack(request)) {
        if (log_) std::fprintf(log_, "held %02X\n", answer.command);
        heldBack_.push_back({answer, std::move(frame)});
        return;
    }
    // Late answers go first, in the same write as this one.
    Bytes out;
    for (HeldAnswer& held : heldBack_) {
        LogAnswer(held.answer, " late");
        out.insert(out.end(), held.frame.begin(), held.frame.end());
    }
    heldBack_.clear();
    LogAnswer(answer, "");
    out.insert(out.end(), frame.begin(), frame.end());
    Write(out);
    if (answer.command == 0xAA && ++dataFramesSent_ == faults_.UnplugAfterDataFrames()) unplugged_ = true;
}

void SimServer::LogAnswer(const Answer& answer, const char* note) {
    if (!log_) return;
    if (answer.status >= 0)
        std::fprintf(log_, "tx %02X status %d%s\n", answer.command, answer.status, note);
    else
        std::fprintf(log_, "tx %02X%s\n", answer.command, note);
}

void SimServer::Write(const Bytes& bytes) {
    size_t chunk = faults_.SplitBytes() > 0 ? size_t(faults_.SplitBytes()) : bytes.size();
    for (size_t at = 0; at < bytes.size() && !failed_; at += chunk) {
        if (at > 0) std::this_thread::sleep_for(kChunkPause);
        failed_ = !line_.Write(bytes.data() + at, std::min(chunk, bytes.size() - at));
    }
}

void SimServer::Log(const char* what, uint8_t command, const Bytes& payload, bool checksumOk) {
    if (!log_) return;
    std::string hex = pelvar::HexLine("", payload.data(), payload.size());
    hex.pop_back();
    std::fprintf(log_, "%s %02X%s %s\n", what, command, checksumOk ? "" : " checksum-error",
                 hex.c_str());
}

}  // namespace pelvarsim
