// tavella-cli colour: the derived values of each L*a*b* line.
#include <ostream>

#include "colour/Conversions.h"
#include "colour/Simulation.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"
#include "tools/tavella-cli/Records.h"

namespace cli {
namespace {

constexpr const char* kHelp =
    "Usage: tavella-cli colour [--illuminant NAME] [--header]\n"
    "Print the values derived from each L*a*b* line of standard input.\n"
    "\n"
    "Each line holds three numbers (L* a* b*) or five (L* a* b* C* h), separated by\n"
    "blanks or commas; the values are taken as 32-bit floats, as a record stores\n"
    "them. Blank lines are skipped. Each answer line holds, separated by blanks:\n"
    "  X Y Z     tristimulus values (white 94.81, 100, 107.34)\n"
    "  x y       chromaticity (\"nan\" for black)\n"
    "  HL Ha Hb  Hunter Lab under the illuminant\n"
    "  L u v     CIE L*u*v*\n"
    "  R G B     display colour, whole numbers 0 to 255\n"
    "Numbers other than R, G and B are printed as \"%.6f\".\n"
    "\n"
    "Options:\n"
    "  -i, --illuminant NAME  illuminant of Hunter Lab (default D65): D65, D50, A,\n"
    "                         C, F2, F6, F7, F8, F10, F11, F12\n"
    "      --header           print a first line naming the columns\n"
    "  -h, --help             display this help and exit\n"
    "\n"
    "Exit status: 0 when every line was answered; 1 when a line could not be read\n"
    "(each such line is named on standard error); 2 when the command line is wrong.\n";

// Only --illuminant takes a value; --header is a flag and is removed in RunColour before
// ParseOptions sees the arguments.
constexpr OptionSpec kSpecs[] = {{"illuminant", 'i'}};

// Every column but R G B comes from one XYZ worked out from the record's L*a*b*. The illuminant
// only changes the Hunter Lab triple, and the display colour is simulated straight from L*a*b*.
void Answer(std::ostream& out, const T_FILE_NODE& r, int illuminant) {
    const colour::Xyz xyz = colour::LabToXyz(r.L, r.a, r.b);
    const colour::Chromaticity xy = colour::XyzToXy(xyz);
    const colour::HunterLab hunter = colour::XyzToHunter(xyz, illuminant);
    const colour::Luv luv = colour::XyzToLuv(xyz);
    const colour::DisplayColour rgb = colour::SimulateColour(r.L, r.a, r.b);
    // Eleven numbers, each followed by one blank, so the R G B triple follows with the same
    // separator; the order matches the --header line.
    for (double v : {xyz.X, xyz.Y, xyz.Z, xy.x, xy.y, hunter.L, hunter.a, hunter.b, luv.L, luv.u, luv.v}) {
        WriteNumber(out, v);
        out.put(' ');
    }
    // Widened to int so each component prints as a whole number, whatever its stored type.
    out << static_cast<int>(rgb.R) << ' ' << static_cast<int>(rgb.G) << ' ' << static_cast<int>(rgb.B)
        << '\n';
}

}  // namespace

int RunColour(std::span<const std::string> args, Io io) {
    // --header is a flag; take it out before the options that carry values.
    std::vector<std::string> rest;
    bool header = false;
    // Every "--header" is taken as the flag, wherever it stands among the arguments.
    for (const std::string& a : args) {
        if (a == "--header") header = true;
        else rest.push_back(a);
    }
    const ParsedOptions opts = ParseOptions(rest, kSpecs);
    if (!opts.error.empty()) return UsageError(io, "colour", opts.error);
    if (opts.help) {
        io.out << kHelp;
        return kExitOk;
    }
    if (!opts.operands.empty())
        return UsageError(io, "colour", "unexpected operand '" + opts.operands[0] + "'");
    // Validated before any input is read, so a bad name fails with the usage status and no answers
    // are written.
    const std::string illuminantText(ValueOr(opts, "illuminant", "D65"));
    const auto illuminant = IlluminantFromText(illuminantText);
    if (!illuminant)
        return UsageError(io, "colour", "unknown illuminant '" + illuminantText + "'");

    // Written before the first answer, even when the input holds no lines.
    if (header) io.out << "X Y Z x y HL Ha Hb L u v R G B\n";
    // Lines of 3 or 5 numbers are accepted; each becomes a record with the chosen illuminant, and
    // ForEachLine's result is the exit status.
    return ForEachLine(io, {3, 5}, [&](std::span<const double> v) {
        Answer(io.out, MakeRecord(v, *illuminant), *illuminant);
    });
}

}  // namespace cli
