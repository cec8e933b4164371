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

bool IsSeparator(char c) { return IsBlank(c) || c == ','; }

// Reads the number at pos, which must end at a separator or at the end of the
// line; returns where it ends, or npos when the text there is no number. One
// pass over the digits: the conversion finds the end of the number itself.
std::size_t ReadNumber(std::string_view line, std::size_t pos, double& value) {
    const char* first = line.data() + pos;
    const char* const last = line.data() + line.size();
    if (*first == '+') {
        ++first;
        if (first != last && (*first == '+' || *first == '-')) return std::string_view::npos;
    }
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || (end != last && !IsSeparator(*end))) return std::string_view::npos;
    if (!std::isfinite(value) || !std::isfinite(static_cast<float>(value))) return std::string_view::npos;
    return static_cast<std::size_t>(end - line.data());
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    ParsedLine out;
    ParseLine(line, out);
    return out;
}

void ParseLine(std::string_view line, ParsedLine& out) {
    out.numbers.clear();
    out.error.clear();
    out.blank = false;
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
                return;
            }
            commaPending = true;
            ++pos;
            continue;
        }
        double value = 0;
        const std::size_t end = ReadNumber(line, pos, value);
        if (end == std::string_view::npos) {
            std::size_t tokenEnd = pos;
            while (tokenEnd < line.size() && !IsSeparator(line[tokenEnd])) ++tokenEnd;
            out.error = Quote(line.substr(pos, tokenEnd - pos)) + " is not a number";
            return;
        }
        pos = end;
        out.numbers.push_back(value);
        commaPending = false;
    }
    out.blank = out.numbers.empty() && out.error.empty();
}

}  // namespace cli
