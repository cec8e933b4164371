// pelvar-sim: the colorimeter on a pseudo-terminal, for tests and demonstrations.
#include <csignal>
#include <cstdio>
#include <memory>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "InstrumentModel.h"
#include "PseudoTerminal.h"
#include "SimOptions.h"
#include "SimServer.h"
#include "StateFile.h"
#include "instrument/transport/PortTable.h"

using namespace pelvarsim;

namespace {

// Termination signals arrive on a descriptor, so the loop ends cleanly and the
// port table entry is removed.
int BlockTerminationSignals() {
    // The three signals are blocked so they are not handled the default way; instead they queue on
    // the signalfd returned at the end. SIGPIPE is ignored so that writing to a closed peer fails
    // with an error instead of ending the process.
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return signalfd(-1, &set, SFD_CLOEXEC);
}

std::optional<MeasurementSource> MakeSource(const SimOptions& options) {
    // Without a measurement file, the source is built from the seed. With one, a read error is
    // printed, and the empty result makes main exit with 2.
    if (options.measurementFile.empty()) return MeasurementSource(options.seed);
    std::string error;
    auto source = MeasurementSource::FromFile(options.measurementFile, error);
    if (!source) std::fprintf(stderr, "pelvar-sim: %s\n", error.c_str());
    return source;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

// Exit codes are 0 after help and 2 for bad options or a bad measurement, log or state file. They
// are 1 when the signal descriptor, pseudo-terminal or port table cannot be set up, or when the
// line fails while serving.
int main(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.help ? stdout : stderr);
        if (!parsed.help) std::fputc('\n', stderr);
        return parsed.help ? 0 : 2;
    }
    const SimOptions& options = *parsed.options;
    auto source = MakeSource(options);
    if (!source) return 2;

    std::unique_ptr<FILE, FileCloser> log;
    if (!options.logFile.empty()) {
        // The log is opened for appending and made line-buffered below, so each logged line
        // reaches the file as it is written.
        log.reset(std::fopen(options.logFile.c_str(), "a"));
        if (!log) {
            std::perror(options.logFile.c_str());
            return 2;
        }
        setvbuf(log.get(), nullptr, _IOLBF, 0);
    }

    InstrumentModel model(Identity{options.model, options.modelCode, options.firmware,
                                   options.capacity, options.requireCalibration},
                          std::move(*source));
    // The fault option that ends a transfer early is handed to the model as its transfer limit.
    model.SetTransferLimit(size_t(options.faults.endTransferAfter));
    std::string error;
    std::optional<InstrumentState> saved;
    if (!options.stateFile.empty()) saved = LoadState(options.stateFile, error);
    // A missing state file leaves both saved and error empty, so the run falls back to generated
    // standards and samples. A state file that exists but does not parse ends the run with 2.
    if (!error.empty()) {
        std::fprintf(stderr, "pelvar-sim: %s\n", error.c_str());
        return 2;
    }
    if (saved)
        model.SetState(std::move(*saved));
    else
        model.StoreGenerated(options.standards, options.samples);

    int stopFd = BlockTerminationSignals();
    PseudoTerminal line;
    if (stopFd < 0 || !line.Open(error)) {
        std::fprintf(stderr, "pelvar-sim: %s\n", stopFd < 0 ? "signalfd failed" : error.c_str());
        return 1;
    }
    const pelvar::PortTableEntry entry{options.com, line.DevicePath(), options.friendlyName};
    if (!pelvar::RegisterPort(entry)) {
        std::fprintf(stderr, "pelvar-sim: cannot write the port table %s\n",
                     pelvar::PortTablePath().c_str());
        return 1;
    }
    // This line is printed only after the port is registered, so whoever reads stdout can open the
    // port as soon as it appears.
    std::printf("ready COM%d %s\n", options.com, line.DevicePath().c_str());
    std::fflush(stdout);

    SimServer server(options, model, line, log.get());
    const SimServer::End end = server.Run(stopFd);
    // On Unplugged, the line is closed and reported before the port table entry is removed. Every
    // kind of end removes the entry.
    if (end == SimServer::End::Unplugged) {
        line.Close();  // first the cable, then the port
        std::printf("unplugged COM%d\n", options.com);
        std::fflush(stdout);
    }
    pelvar::UnregisterPort(options.com, line.DevicePath());
    if (end == SimServer::End::LineFailed) std::fprintf(stderr, "pelvar-sim: the line failed\n");
    return end == SimServer::End::LineFailed ? 1 : 0;
}
