#include "tools/tavella-cli/Output.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>
#include <vector>

#include "tools/tavella-cli/LineParser.h"

namespace cli {
namespace {

std::string CountsText(std::initializer_list<std::size_t> counts) {
    std::string text;
    std::size_t i = 0;
    for (std::size_t c : counts) {
        if (i++) text += i == counts.size() ? " or " : ", ";
        text += std::to_string(c);
    }
    return text;
}

}  // namespace

std::string FormatNumber(double value) {
    if (std::isnan(value)) return "nan";
    char buf[320];  // "%.6f" of the largest double takes 317 characters
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string s(buf);
    if (s == "-0.000000") s.erase(0, 1);
    return s;
}

int ForEachLine(std::istream& in, std::ostream& err, std::initializer_list<std::size_t> counts,
                const std::function<void(std::span<const double>)>& answer) {
    int status = kExitOk;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        const ParsedLine parsed = ParseLine(line);
        if (parsed.blank) continue;
        std::string problem = parsed.error;
        if (problem.empty() && std::find(counts.begin(), counts.end(), parsed.numbers.size()) == counts.end())
            problem = "expected " + CountsText(counts) + " numbers, found " +
                      std::to_string(parsed.numbers.size());
        if (!problem.empty()) {
            err << "tavella-cli: line " << number << ": " << problem << '\n';
            status = kExitBadLine;
            continue;
        }
        answer(parsed.numbers);
    }
    return status;
}

}  // namespace cli
