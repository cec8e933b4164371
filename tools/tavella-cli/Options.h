#pragma once
// Command-line options of the subcommands: "--name value", "--name=value",
// "-n value", "-h"/"--help", and "--" to end the options.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct OptionSpec {
    std::string_view longName;  // without the dashes
    char shortName;
    bool takesValue = true;     // a flag without value is stored as "1"
};

struct ParsedOptions {
    std::map<std::string, std::string, std::less<>> values;  // by long name
    std::map<std::string, std::vector<std::string>, std::less<>> repeated;  // every value of an option, in order
    std::vector<std::string> operands;
    bool help = false;
    std::string error;  // empty when the command line was understood
};

// Options of specs take a value unless marked as flags; --help takes none.
ParsedOptions ParseOptions(std::span<const std::string> args, std::span<const OptionSpec> specs);

// The value given for the option named name (long name), or fallback without one.
std::string_view ValueOr(const ParsedOptions& options, std::string_view name, std::string_view fallback);

// Equal texts when ASCII letters are compared without regard to case.
bool SameIgnoringCase(std::string_view x, std::string_view y);

// A formula code 0..10 or a formula name such as "dE*CMC(2:1)" (case ignored).
std::optional<int> FormulaFromText(std::string_view text);
// An illuminant name such as "D65" (case ignored).
std::optional<int> IlluminantFromText(std::string_view text);

}  // namespace cli
