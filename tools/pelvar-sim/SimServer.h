#pragma once
// The simulator's loop: reads the line, cuts the library's requests, lets the
// instrument (or, before a BLE link, the dongle module) answer, and writes the
// answers with the requested faults.
#include <cstdio>
#include <optional>
#include <vector>

#include "DongleModule.h"
#include "FaultInjector.h"
#include "InstrumentModel.h"
#include "PseudoTerminal.h"
#include "SimOptions.h"

namespace pelvarsim {

class SimServer {
public:
    SimServer(const SimOptions& options, InstrumentModel& model, PseudoTerminal& line, FILE* log);
    ~SimServer();

    enum class End { Stopped, LineFailed, Unplugged };

    // Serves until stopFd becomes readable (the signal descriptor), the line fails or
    // the cable is to be pulled.
    End Run(int stopFd);

private:
    void OnBytes(const uint8_t* bytes, size_t size);
    void OnDongleBytes(const uint8_t* bytes, size_t size);
    void Serve(const Request& request);
    void Send(const Answer& answer, uint8_t request);
    void Write(const Bytes& bytes);
    void LogAnswer(const Answer& answer, const char* note);
    void Log(const char* what, uint8_t command, const Bytes& payload, bool checksumOk);
    void SaveState();

    InstrumentModel& model_;
    PseudoTerminal& line_;
    FILE* log_;
    FaultInjector faults_;
    std::optional<DongleModule> dongle_;
    Bytes received_;
    bool failed_ = false;
    bool unplugged_ = false;
    int dataFramesSent_ = 0;
    struct HeldAnswer {
        Answer answer;
        Bytes frame;
    };
    std::vector<HeldAnswer> heldBack_;  // answers that come late, written before the next one
    std::string statePath_;
    std::string savedState_;
};

}  // namespace pelvarsim
