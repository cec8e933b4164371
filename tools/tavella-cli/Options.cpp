/*
 * Parses a subcommand's arguments in one left-to-right pass into option values, the list of every
 * value given, and operands, stopping at the first error with what was gathered so far. For each
 * option the last value wins in values, while repeated keeps all values in order. The other
 * functions turn option text into values: a lookup that falls back when an option is absent, ASCII
 * comparison ignoring case, and formula and illuminant codes looked up in the colour tables.
 */
#include "tools/tavella-cli/Options.h"

#include <algorithm>
#include <cctype>

#include "colour/CodeTables.h"

namespace cli {
namespace {

// Linear search; the first spec with this name wins.
const OptionSpec* FindLong(std::span<const OptionSpec> specs, std::string_view name) {
    for (const OptionSpec& s : specs)
        if (s.longName == name) return &s;
    return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> specs, char name) {
    for (const OptionSpec& s : specs)
        if (s.shortName == name) return &s;
    return nullptr;
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string> args, std::span<const OptionSpec> specs) {
    ParsedOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after "--" is an operand, even text starting with a dash.
        if (arg == "--") {
            out.operands.insert(out.operands.end(), args.begin() + i + 1, args.end());
            break;
        }
        if (arg == "-h" || arg == "--help") {
            out.help = true;
            continue;
        }
        const OptionSpec* spec = nullptr;
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            const std::size_t eq = arg.find('=');
            // "--com=3" looks up "com" with inline value "3"; "--com" without '=' looks up the
            // whole rest.
            spec = FindLong(specs, std::string_view(arg).substr(2, eq == std::string::npos ? eq : eq - 2));
            if (eq != std::string::npos) inlineValue = arg.substr(eq + 1);
        } else if (arg.size() >= 2 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]))) {
            spec = FindShort(specs, arg[1]);
            // "-c3" gives inline value "3".
            if (arg.size() > 2) inlineValue = arg.substr(2);
        } else {
            out.operands.push_back(arg);
            continue;
        }
        if (!spec) {
            out.error = "unrecognised option '" + arg + "'";
            return out;
        }
        if (!spec->takesValue) {
            if (inlineValue) {
                out.error = "option '--" + std::string(spec->longName) + "' takes no value";
                return out;
            }
            inlineValue = "1";
        }
        if (!inlineValue) {
            if (i + 1 == args.size()) {
                out.error = "option '--" + std::string(spec->longName) + "' requires a value";
                return out;
            }
            // The next argument is taken as the value even if it starts with a dash: "--prefix -x"
            // sets prefix to "-x".
            inlineValue = args[++i];
        }
        out.values[std::string(spec->longName)] = *inlineValue;
        out.repeated[std::string(spec->longName)].push_back(*inlineValue);
    }
    return out;
}

std::string_view ValueOr(const ParsedOptions& options, std::string_view name, std::string_view fallback) {
    const auto it = options.values.find(name);
    return it == options.values.end() ? fallback : std::string_view(it->second);
}

bool SameIgnoringCase(std::string_view x, std::string_view y) {
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
               return std::tolower(static_cast<unsigned char>(p)) ==
                      std::tolower(static_cast<unsigned char>(q));
           });
}

std::optional<int> FormulaFromText(std::string_view text) {
    if (!text.empty() && std::all_of(text.begin(), text.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        // More than two digits is rejected before stoi, so "007" fails, "07" gives 7, and stoi
        // cannot overflow.
        if (text.size() > 2) return std::nullopt;
        const int code = std::stoi(std::string(text));
        if (code < colour::kFormulaCount) return code;
        return std::nullopt;
    }
    for (int code = 0; code < colour::kFormulaCount; ++code)
        if (SameIgnoringCase(text, colour::FormulaName(code))) return code;
    return std::nullopt;
}

std::optional<int> IlluminantFromText(std::string_view text) {
    // A negative index from the table means the name is unknown.
    const int code = colour::IlluminantIndex(text);
    return code < 0 ? std::nullopt : std::optional<int>(code);
}

}  // namespace cli
