#pragma once
// The subcommands of tavella-cli. Each reads lines from io.in, answers on
// io.out, reports problems on io.err and returns the exit status.
#include <iosfwd>
#include <span>
#include <string>

namespace cli {

struct Io {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// args: everything after the program name.
int RunCli(std::span<const std::string> args, Io io);

// args: everything after the subcommand name.
int RunDe(std::span<const std::string> args, Io io);
int RunIndex(std::span<const std::string> args, Io io);
int RunColour(std::span<const std::string> args, Io io);
int RunAnalyse(std::span<const std::string> args, Io io);
// Record file commands ("records list", "records csv").
int RunRecords(std::span<const std::string> args, Io io);
int RunRecordsCsv(std::span<const std::string> args, Io io);
int RunInstrument(std::span<const std::string> args, Io io);
// Printed page or Word document of an analysis (built with the program's report code).
int RunReport(std::span<const std::string> args, Io io);

// Writes "tavella-cli: <message>" and the hint to --help; returns the usage status.
int UsageError(Io io, const std::string& command, const std::string& message);

}  // namespace cli
