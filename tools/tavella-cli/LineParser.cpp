#include "tools/tavella-cli/LineParser.h"

#include <charconv>
#include <cmath>

namespace cli {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Text of a token for messages, cut to keep one error on one short line.
std::string Quote(std::string_view token) {
    constexpr std::size_t kMax = 24;
    std::string s(token.substr(0, kMax));
    if (token.size() > kMax) s += "...";
    return "'" + s + "'";
}

bool ParseNumber(std::string_view token, double& value) {
    std::string_view digits = token;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('+') || digits.starts_with('-')) return false;
    }
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    return std::isfinite(value) && std::isfinite(static_cast<float>(value));
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    ParsedLine out;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t pos = 0;
    bool commaPending = false;
    for (;;) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos == line.size()) {
            if (commaPending) out.error = "the line ends with a comma";
            break;
        }
        if (line[pos] == ',') {
            if (out.numbers.empty() || commaPending) {
                out.error = "empty field";
                return out;
            }
            commaPending = true;
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != ',') ++pos;
        const std::string_view token = line.substr(start, pos - start);
        double value = 0;
        if (!ParseNumber(token, value)) {
            out.error = Quote(token) + " is not a number";
            return out;
        }
        out.numbers.push_back(value);
        commaPending = false;
    }
    out.blank = out.numbers.empty() && out.error.empty();
    return out;
}

}  // namespace cli
