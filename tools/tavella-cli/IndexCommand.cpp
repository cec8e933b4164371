// tavella-cli index: whiteness, yellowness and colour fastness indices.
#include <ostream>
#include <utility>

#include "colour/ColourDifference.h"
#include "colour/Indices.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"
#include "tools/tavella-cli/Records.h"

namespace cli {
namespace {

constexpr const char* kHelp =
    "Usage: tavella-cli index INDEX [--formula N] [--illuminant NAME]\n"
    "Print one index for each line of standard input.\n"
    "\n"
    "INDEX (case ignored) is one of:\n"
    "  WH   Whiteness Index (Hunter)        one record per line\n"
    "  WI   Whiteness Index (ISOR457)       one record per line\n"
    "  YI   Yellowness Index (YI)           one record per line\n"
    "  Gs   Color Fastness Index (Gs)       reference and tested record per line\n"
    "  SSR  Color Fastness Index (SSR)      reference and tested record per line\n"
    "\n"
    "A record is three numbers (L* a* b*) or five (L* a* b* C* h), separated by\n"
    "blanks or commas; a line with two records holds six or ten numbers, the\n"
    "reference first. C* and h are worked out from a* and b* when not given.\n"
    "Blank lines are skipped. Each answer is printed as \"%.6f\", or \"nan\" when\n"
    "the index has no value (YI of a record with Y = 0).\n"
    "\n"
    "Options:\n"
    "  -f, --formula N        colour difference formula of SSR, code or name as in\n"
    "                         'tavella-cli de --help' (default 0, dE*)\n"
    "  -i, --illuminant NAME  illuminant of dE*Hunter (default D65)\n"
    "  -h, --help             display this help and exit\n"
    "\n"
    "Exit status: 0 when every line was answered; 1 when a line could not be read\n"
    "(each such line is named on standard error); 2 when the command line is wrong.\n";

// Both options take a value and have defaults; --formula matters only for SSR.
constexpr OptionSpec kSpecs[] = {{"formula", 'f'}, {"illuminant", 'i'}};

enum class Index { kWH, kWI, kYI, kGs, kSSR };

// Matched with SameIgnoringCase, so "gs", "GS" and "Gs" all select kGs; no match gives nullopt and
// a usage error.
std::optional<Index> IndexFromText(std::string_view text) {
    // Spelled as in the help; the loop tries them in this order and returns the first match.
    constexpr std::pair<std::string_view, Index> kNames[] = {
        {"WH", Index::kWH}, {"WI", Index::kWI}, {"YI", Index::kYI}, {"Gs", Index::kGs}, {"SSR", Index::kSSR}};
    for (const auto& [name, index] : kNames)
        if (SameIgnoringCase(text, name)) return index;
    return std::nullopt;
}

// Reached only for WH, WI and YI; the default branch is YI's, so RunIndex must keep Gs and SSR
// away from here.
double OneRecordIndex(Index index, const T_FILE_NODE& r) {
    switch (index) {
        case Index::kWH: return colour::HunterWhiteness(r.L, r.a, r.b);
        case Index::kWI: return colour::IsoBrightnessR457(r.L, r.a, r.b);
        default: return colour::Yellowness(r.L, r.a, r.b);
    }
}

}  // namespace

// Formula and illuminant are validated whatever the index, so 'index WH -f bogus' fails with the
// usage status even though WH uses no formula.
int RunIndex(std::span<const std::string> args, Io io) {
    const ParsedOptions opts = ParseOptions(args, kSpecs);
    if (!opts.error.empty()) return UsageError(io, "index", opts.error);
    if (opts.help) {
        io.out << kHelp;
        return kExitOk;
    }
    if (opts.operands.size() != 1)
        return UsageError(io, "index", opts.operands.empty() ? "missing INDEX" : "only one INDEX at a time");
    const auto index = IndexFromText(opts.operands[0]);
    if (!index) return UsageError(io, "index", "unknown index '" + opts.operands[0] + "'");
    // Default formula 0 is dE*, used only when the index is SSR.
    const std::string formulaText(ValueOr(opts, "formula", "0"));
    const auto formula = FormulaFromText(formulaText);
    if (!formula) return UsageError(io, "index", "unknown formula '" + formulaText + "'");
    const std::string illuminantText(ValueOr(opts, "illuminant", "D65"));
    const auto illuminant = IlluminantFromText(illuminantText);
    if (!illuminant) return UsageError(io, "index", "unknown illuminant '" + illuminantText + "'");

    // The one-record indices take lines of 3 or 5 numbers; every other index goes on to the
    // two-record branch.
    if (*index == Index::kWH || *index == Index::kWI || *index == Index::kYI) {
        return ForEachLine(io, {3, 5}, [&](std::span<const double> v) {
            WriteNumber(io.out, OneRecordIndex(*index, MakeRecord(v, *illuminant)));
            io.out.put('\n');
        });
    }
    // Lines of 6 or 10 numbers are split in half, reference first: six numbers give two L* a* b*
    // records.
    return ForEachLine(io, {6, 10}, [&](std::span<const double> v) {
        const std::size_t half = v.size() / 2;
        const T_FILE_NODE reference = MakeRecord(v.first(half), *illuminant);
        const T_FILE_NODE tested = MakeRecord(v.subspan(half), *illuminant);
        double value = 0;
        // Gs compares the two records directly; the formula is not used.
        if (*index == Index::kGs) {
            value = colour::GreyScaleRating(reference, tested);
        } else {
            // SSR first takes the colour difference by the chosen formula, with the same
            // illuminant as the records, then turns that dE into a staining rating.
            float dE = 0;
            colour::ColourDifference(*formula, *illuminant, reference, tested, dE);
            value = colour::StainingRating(dE);
        }
        // One line per answered input line, printed by WriteNumber like the one-record indices.
        WriteNumber(io.out, value);
        io.out.put('\n');
    });
}

}  // namespace cli
