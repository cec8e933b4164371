#pragma once
// Reading one input line of numbers separated by blanks or commas.
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct ParsedLine {
    std::vector<double> numbers;
    std::string error;  // empty when the line was read
    bool blank = false;
};

// Numbers are finite decimal numbers within the range of a 32-bit float. A
// comma separates two numbers; blanks around it are allowed, an empty field
// (leading, doubled or trailing comma) is not. A trailing carriage return is
// ignored, so files with DOS line ends read as well.
ParsedLine ParseLine(std::string_view line);
// The same into out, whose storage is reused from line to line.
void ParseLine(std::string_view line, ParsedLine& out);

}  // namespace cli
