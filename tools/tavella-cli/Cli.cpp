/*
 * Routes a command line to the subcommand named by its first argument, giving it the arguments
 * after that name and the same Io streams, and answers the global --help and --version itself. No
 * argument or an unknown name goes to UsageError, which writes the message and a --help hint to
 * io.err and returns kExitUsage. The subcommands report their own command line faults through the
 * same function, passing their own name.
 */
#include <ostream>

#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Output.h"

#ifndef TAVELLA_VERSION
// Used when the build defines no version, so --version still prints a line.
#define TAVELLA_VERSION "unknown"
#endif

namespace cli {
namespace {

// The report entry is compiled in only with TAVELLA_CLI_REPORTS, the same condition that adds the
// report dispatch in RunCli.
constexpr const char* kHelp =
    "Usage: tavella-cli COMMAND [OPTION]...\n"
    "Colour calculations of the Tavella colorimetry engine, for scripts. The\n"
    "calculators (de, index, colour) read numbers from standard input, one case\n"
    "per line, and write one answer line per input line; the record commands\n"
    "read record files.\n"
    "\n"
    "Commands:\n"
    "  de       colour difference of a sample from a standard\n"
    "  index    whiteness, yellowness and colour fastness indices\n"
    "  colour   XYZ, xy, Hunter Lab, L*u*v* and display colour of L*a*b* values\n"
    "  analyse  compare the samples of a record file with one standard\n"
    "  records  record files: 'records list [--csv] FILE' lists the records in\n"
    "           the program's order, 'records csv' appends their CSV export\n"
    "  instrument  the instrument on a serial port: info, calibrate, measure,\n"
    "           upload its records into a record file, delete them\n"
#ifdef TAVELLA_CLI_REPORTS
    "  report   the colour difference or cumulative report of record files,\n"
    "           as a PDF page or a Word document\n"
#endif
    "\n"
    "Options:\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Run 'tavella-cli COMMAND --help' for the input and options of a command.\n";

}  // namespace

// With an empty command the hint reads 'tavella-cli --help'; with "de" it reads 'tavella-cli de
// --help'.
int UsageError(Io io, const std::string& command, const std::string& message) {
    io.err << "tavella-cli: " << message << '\n'
           << "Try 'tavella-cli " << (command.empty() ? "" : command + " ") << "--help' for more information.\n";
    return kExitUsage;
}

int RunCli(std::span<const std::string> args, Io io) {
    if (args.empty()) return UsageError(io, "", "missing command");
    const std::string& command = args[0];
    const auto rest = args.subspan(1);
    if (command == "de") return RunDe(rest, io);
    if (command == "index") return RunIndex(rest, io);
    if (command == "colour" || command == "color") return RunColour(rest, io);
    if (command == "analyse" || command == "analyze") return RunAnalyse(rest, io);
    if (command == "records") return RunRecords(rest, io);
    if (command == "instrument") return RunInstrument(rest, io);
#ifdef TAVELLA_CLI_REPORTS
    if (command == "report") return RunReport(rest, io);
#endif
    // Checked after the subcommand names, so only a leading --help prints this page, while 'de
    // --help' reaches RunDe.
    if (command == "-h" || command == "--help") {
        io.out << kHelp;
        return kExitOk;
    }
    if (command == "--version") {
        io.out << "tavella-cli " << TAVELLA_VERSION << '\n';
        return kExitOk;
    }
    return UsageError(io, "", "unknown command '" + command + "'");
}

}  // namespace cli
