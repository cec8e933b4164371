// tavella-cli records csv: the program's CSV export of a record file, for scripts.
#include <algorithm>
#include <charconv>
#include <clocale>
#include <ostream>
#include <set>

#include "colour/ColourSettings.h"
#include "platform/CodePage.h"
#include "records/CsvExport.h"
#include "records/ListOrder.h"
#include "records/RecordFile.h"
#include "records/RecordLookup.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"

namespace cli {
namespace {

constexpr const char* kCsvHelp =
    "Usage: tavella-cli records csv --mode 0|1 --columns LIST [--name NAME]...\n"
    "                              [--standards FILE --standard NAME] --out OUT FILE\n"
    "Append records of the record file FILE to the CSV file OUT exactly as the\n"
    "program's export does (code page 936, LF line ends, '.' as decimal point).\n"
    "\n"
    "  -m, --mode N         0: one row per record of FILE (chromaticity data);\n"
    "                       1: the standard's row, then one row per sample of FILE\n"
    "                       with its differences from the standard\n"
    "  -c, --columns LIST   column codes separated by commas, in any order:\n"
    "                       0 L*  1 a*  2 b*  3 c*  4 h*  5 HL*  6 Ha*  7 Hb*  8 WH\n"
    "                       9 WI  10 YI  11 X  12 Y  13 Z  21 conditions  22 test time\n"
    "                       (the differences 14-19 and the Note column 20 are\n"
    "                       written by mode 1 and always, as in the program)\n"
    "      --name NAME      export this record (repeatable); rows keep the list\n"
    "                       order of the program; without --name every record\n"
    "      --standards FILE the standard record file (mode 1)\n"
    "      --standard NAME  the standard, by exact name (mode 1)\n"
    "  -o, --out OUT        the CSV file, created when missing, always appended to\n"
    "  -f, --formula N      colour difference formula, code or name (default 0, dE*)\n"
    "  -i, --illuminant NAME  illuminant of the Hunter values and dE*Hunter (default D65)\n"
    "  -h, --help           display this help and exit\n"
    "\n"
    "Names are UTF-8 on the command line. The test time is written in the date\n"
    "format of the locale (LC_TIME).\n"
    "\n"
    "Exit status: 0 when the rows were appended; 1 when the export was refused or\n"
    "a file could not be read or written (OUT is then left as it was); 2 when the\n"
    "command line is wrong.\n";

// Every option here takes a value; --standards and --standard have no short form. --name is kept
// out because it may repeat.
constexpr OptionSpec kSpecs[] = {{"mode", 'm'},      {"columns", 'c'}, {"standards", '\0'}, {"standard", '\0'},
                                 {"out", 'o'},       {"formula", 'f'}, {"illuminant", 'i'}};

// Result of SplitNames: the --name values in the order given, and the arguments left for
// ParseOptions.
struct Request {
    std::vector<std::string> names;  // --name values, UTF-8
    std::vector<std::string> rest;   // every other argument
};

// --name may be given many times; the option parser keeps one value per option.
Request SplitNames(std::span<const std::string> args, std::string& error) {
    Request r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Everything from "--" on, the separator included, is left for ParseOptions, so a later
        // "--name" counts as an operand.
        if (args[i] == "--") {
            r.rest.insert(r.rest.end(), args.begin() + i, args.end());
            break;
        }
        // Example: ["--name", "A", "--name=B", "FILE"] gives names {A, B} and rest {FILE}.
        if (args[i].starts_with("--name=")) {
            r.names.push_back(args[i].substr(7));
        } else if (args[i] == "--name") {
            // A trailing --name records the error; the loop ends there anyway because it was the
            // last argument.
            if (i + 1 == args.size()) error = "option '--name' requires a value";
            else r.names.push_back(args[++i]);
        } else {
            r.rest.push_back(args[i]);
        }
    }
    return r;
}

// Turns a comma list such as "0,2,11" into one flag per column code. A repeated code just sets its
// flag again, and in mode 0 the difference codes are refused.
std::optional<std::array<bool, records::kCsvColumnCount>> ParseColumns(std::string_view text, bool difference,
                                                                     std::string& error) {
    std::array<bool, records::kCsvColumnCount> chosen{};
    std::size_t start = 0;
    // The <= lets the text after the last comma count as an item, so an empty LIST or a trailing
    // comma yields an empty item and fails.
    while (start <= text.size()) {
        // find returns npos when no comma is left; min clamps it to the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        int code = -1;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), code);
        // from_chars must consume the whole item, so " 1", "1x" or "+1" are bad codes, as are
        // codes outside 0 to kCsvColumnCount - 1.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || code < 0 ||
            code >= records::kCsvColumnCount) {
            error = "bad column code '" + std::string(item) + "'";
            return std::nullopt;
        }
        if (code >= records::kCsvDeltaL && code <= records::kCsvDeltaE && !difference) {
            error = "columns 14-19 are written only in mode 1";
            return std::nullopt;
        }
        chosen[static_cast<std::size_t>(code)] = true;
        start = comma + 1;
    }
    return chosen;
}

// Fails only when the file could not be opened; the error names the path as given.
bool Load(const std::string& path, records::RecordList& list, Io io) {
    if (records::ReadRecordFile(path, list).opened) return true;
    io.err << "tavella-cli: cannot read the record file '" << path << "'\n";
    return false;
}

// The records the program's export dialog would write with these names ticked
// (all when none is given): its list order, each name looked up first match.
std::optional<std::vector<T_FILE_NODE>> Ticked(const records::RecordList& list, bool samples,
                                               const std::vector<std::string>& utf8Names, Io io) {
    // Each name is converted to code page 936, the encoding the record file is searched in. A name
    // that matches no record stops the whole export, and the set drops repeated names.
    std::set<std::string> wanted;
    for (const std::string& name : utf8Names) {
        const std::string gbk = platform::Utf8ToGbk(name);
        if (records::FindIndexByName(list, gbk) < 0) {
            io.err << "tavella-cli: no record named '" << name << "'\n";
            return std::nullopt;
        }
        wanted.insert(gbk);
    }
    const std::vector<std::string> names = records::NamesOf(list);
    std::vector<T_FILE_NODE> ticked;
    // The order is computed by ListControlOrder from the names and the mode, not taken from the
    // order of --name.
    for (std::size_t index : records::ListControlOrder(names, samples)) {
        // With no --name the set is empty and every record is taken.
        if (!wanted.empty() && !wanted.count(names[index])) continue;
        ticked.push_back(list[static_cast<std::size_t>(records::FindIndexByName(list, names[index]))]);
    }
    return ticked;
}

}  // namespace

// Checks run in order: split --name, parse options, help, mode, operand count, --out, columns,
// standard options, formula, illuminant. Any of these fails with the usage status before a file is
// opened.
int RunRecordsCsv(std::span<const std::string> args, Io io) {
    std::string error;
    const Request request = SplitNames(args, error);
    if (!error.empty()) return UsageError(io, "records csv", error);
    const ParsedOptions opts = ParseOptions(request.rest, kSpecs);
    if (!opts.error.empty()) return UsageError(io, "records csv", opts.error);
    if (opts.help) {
        io.out << kCsvHelp;
        return kExitOk;
    }
    const std::string mode(ValueOr(opts, "mode", ""));
    // --mode has no default: the empty fallback fails this test, so it must be given as 0 or 1.
    if (mode != "0" && mode != "1") return UsageError(io, "records csv", "--mode must be 0 or 1");
    const bool difference = mode == "1";
    if (opts.operands.size() != 1) return UsageError(io, "records csv", "give exactly one record FILE");
    const std::string out(ValueOr(opts, "out", ""));
    if (out.empty()) return UsageError(io, "records csv", "missing --out");
    // Presence is tested apart from the value so a missing option gets its own message; an empty
    // value fails in ParseColumns instead.
    if (!opts.values.count("columns")) return UsageError(io, "records csv", "missing --columns");
    const auto columns = ParseColumns(ValueOr(opts, "columns", ""), difference, error);
    if (!columns) return UsageError(io, "records csv", error);
    const std::string standards(ValueOr(opts, "standards", ""));
    // Mode 1 needs both --standard and a non-empty --standards; mode 0 is refused when both are
    // present.
    if (difference != (opts.values.count("standard") && !standards.empty()))
        return UsageError(io, "records csv", difference ? "mode 1 needs --standards and --standard"
                                                        : "--standards and --standard belong to mode 1");
    const std::string formulaText(ValueOr(opts, "formula", "0"));
    const auto formula = FormulaFromText(formulaText);
    if (!formula) return UsageError(io, "records csv", "unknown formula '" + formulaText + "'");
    // The formula is stored as its numeric code, so a name given on the command line reaches the
    // export as the number FormulaFromText returned.
    colour::FixedColourSettings settings;
    settings.formulaText = std::to_string(*formula);
    settings.illuminantText = ValueOr(opts, "illuminant", "D65");
    if (!IlluminantFromText(settings.illuminantText))
        return UsageError(io, "records csv", "unknown illuminant '" + settings.illuminantText + "'");

    // The test time is written as the program writes it: in the user's date format.
    std::setlocale(LC_TIME, "");
    records::RecordList list, standardList;
    // Read and lookup failures return status 1 before AppendCsv runs, so OUT is not touched.
    if (!Load(opts.operands[0], list, io)) return kExitBadLine;
    if (difference && !Load(standards, standardList, io)) return kExitBadLine;
    const auto ticked = Ticked(list, difference, request.names, io);
    if (!ticked) return kExitBadLine;

    records::CsvExportJob job;
    job.mode = difference ? records::CsvMode::kColourDifference : records::CsvMode::kChromaticity;
    job.chosen = *columns;
    job.records = *ticked;
    // The standard is looked up by exact name after the same code page conversion. With no match
    // job.standard is not set, and the outcome is whatever AppendCsv reports.
    const int standardIndex =
        difference ? records::FindIndexByName(standardList, platform::Utf8ToGbk(ValueOr(opts, "standard", ""))) : -1;
    if (standardIndex >= 0) job.standard = &standardList[static_cast<std::size_t>(standardIndex)];
    const records::CsvResult result = records::AppendCsv(out, job, settings);
    // Any other result is described on standard error and mapped to status 1.
    if (result == records::CsvResult::kExported) return kExitOk;
    io.err << "tavella-cli: " << records::CsvResultMessage(result) << '\n';
    return kExitBadLine;
}

}  // namespace cli
