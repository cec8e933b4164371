/*
 * Formats numbers with six decimals and reads the input line by line for commands that answer
 * number lines. ForEachLine parses each line with ParseLine, skips blank lines, checks the count
 * of numbers against the accepted counts, and either calls the answer callback or reports the line
 * on io.err and goes on.
 */
#include "tools/tavella-cli/Output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "tools/tavella-cli/LineParser.h"

namespace cli {
namespace {

// Joins the accepted counts for a message: {3, 5, 6} gives "3, 5 or 6", {4} gives "4".
std::string CountsText(std::initializer_list<std::size_t> counts) {
    std::string text;
    std::size_t i = 0;
    for (std::size_t c : counts) {
        if (i++) text += i == counts.size() ? " or " : ", ";
        text += std::to_string(c);
    }
    return text;
}

// "%.6f" of the largest double takes 317 characters.
using NumberText = char[320];

std::string_view Format(double value, NumberText& buf) {
    if (std::isnan(value)) return "nan";
    // Fixed notation with a precision is specified as printf's "%.6f" in the C locale.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    // A failed conversion yields empty text.
    std::string_view text(buf, ec == std::errc() ? end - buf : 0);
    // Tiny negatives such as -0.0000001 would print "-0.000000"; the sign is dropped.
    if (text == "-0.000000") text.remove_prefix(1);
    return text;
}

}  // namespace

std::string FormatNumber(double value) {
    NumberText buf;
    return std::string(Format(value, buf));
}

void WriteNumber(std::ostream& out, double value) {
    NumberText buf;
    const std::string_view text = Format(value, buf);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int ForEachLine(Io io, std::initializer_list<std::size_t> counts,
                const std::function<void(std::span<const double>)>& answer) {
    int status = kExitOk;
    std::string line;
    ParsedLine parsed;
    // Blank lines are counted too, so the number in a message is the line's position in the input.
    for (long number = 1; std::getline(io.in, line); ++number) {
        ParseLine(line, parsed);
        if (parsed.blank) continue;
        std::string_view problem = parsed.error;
        std::string countProblem;
        // The count is checked only for lines that parsed.
        if (problem.empty() && std::find(counts.begin(), counts.end(), parsed.numbers.size()) == counts.end()) {
            countProblem = "expected " + CountsText(counts) + " numbers, found " +
                           std::to_string(parsed.numbers.size());
            problem = countProblem;
        }
        if (!problem.empty()) {
            // Answers and messages keep their order when both go to one place.
            io.out.flush();
            io.err << "tavella-cli: line " << number << ": " << problem << '\n';
            // Status 1 is remembered, but reading continues so every bad line is reported.
            status = kExitBadLine;
            continue;
        }
        answer(parsed.numbers);
    }
    return status;
}

}  // namespace cli
