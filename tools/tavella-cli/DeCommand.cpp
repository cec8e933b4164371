// tavella-cli de: the colour difference of each standard and sample line.
#include <ostream>

#include "colour/ColourDifference.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"
#include "tools/tavella-cli/Records.h"

namespace cli {
namespace {

constexpr const char* kHelp =
    "Usage: tavella-cli de --formula N [--illuminant NAME]\n"
    "Print the colour difference of a sample from a standard for each line of\n"
    "standard input.\n"
    "\n"
    "Each line holds six numbers (standard L* a* b*, sample L* a* b*) or ten\n"
    "(standard L* a* b* C* h, sample L* a* b* C* h), separated by blanks or commas.\n"
    "The values are stored as 32-bit floats, as the program stores a measurement;\n"
    "C* and h are worked out from a* and b* when not given. Blank lines are\n"
    "skipped. Each answer is printed as \"%.6f\", or \"nan\" when the formula\n"
    "gives no number.\n"
    "\n"
    "Options:\n"
    "  -f, --formula N        formula, by code or name (case ignored):\n"
    "                           0 dE*          4 dE*CMC(1:1)    8 dE*FMCII\n"
    "                           1 dE*1994      5 dE*ISO         9 dE*Luv1976\n"
    "                           2 dE*Hunter    6 dE*JPC79      10 dE*DE2000\n"
    "                           3 dE*CMC(2:1)  7 dE*BFD(1.5:1)\n"
    "  -i, --illuminant NAME  illuminant of dE*Hunter (default D65): D65, D50, A,\n"
    "                         C, F2, F6, F7, F8, F10, F11, F12\n"
    "  -h, --help             display this help and exit\n"
    "\n"
    "Exit status: 0 when every line was answered; 1 when a line could not be read\n"
    "(each such line is named on standard error and the others are answered);\n"
    "2 when the command line is wrong.\n";

// Both options take a value; --formula has no default in this command.
constexpr OptionSpec kSpecs[] = {{"formula", 'f'}, {"illuminant", 'i'}};

}  // namespace

// The option error is checked before --help, so 'de --bogus --help' is a usage error rather than
// the help page.
int RunDe(std::span<const std::string> args, Io io) {
    const ParsedOptions opts = ParseOptions(args, kSpecs);
    if (!opts.error.empty()) return UsageError(io, "de", opts.error);
    if (opts.help) {
        io.out << kHelp;
        return kExitOk;
    }
    if (!opts.operands.empty()) return UsageError(io, "de", "unexpected operand '" + opts.operands[0] + "'");
    // Looked up directly so an absent --formula is told apart from an unknown one; unlike index
    // and records csv there is no default.
    const auto formulaText = opts.values.find("formula");
    if (formulaText == opts.values.end()) return UsageError(io, "de", "missing --formula");
    const auto formula = FormulaFromText(formulaText->second);
    if (!formula) return UsageError(io, "de", "unknown formula '" + formulaText->second + "'");
    const std::string illuminantText(ValueOr(opts, "illuminant", "D65"));
    const auto illuminant = IlluminantFromText(illuminantText);
    // All options are validated before any input line is read.
    if (!illuminant) return UsageError(io, "de", "unknown illuminant '" + illuminantText + "'");

    // Lines of 6 or 10 numbers: with ten, the first five are the standard's L* a* b* C* h and the
    // last five the sample's.
    return ForEachLine(io, {6, 10}, [&](std::span<const double> v) {
        const std::size_t half = v.size() / 2;
        // Both records get the same illuminant, which dE*Hunter uses.
        const T_FILE_NODE standard = MakeRecord(v.first(half), *illuminant);
        const T_FILE_NODE sample = MakeRecord(v.subspan(half), *illuminant);
        // dE is a float, as a record stores it; ColourDifference writes the result through this
        // reference, and its return value is not used here.
        float dE = 0;
        colour::ColourDifference(*formula, *illuminant, standard, sample, dE);
        // One answer line per input line, so answers stay aligned with the input for scripts.
        WriteNumber(io.out, dE);
        io.out.put('\n');
    });
}

}  // namespace cli
