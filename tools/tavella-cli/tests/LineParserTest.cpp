/*
 * These tests check the line and option parsers of the command-line tool, plus its number
 * formatting, by calling them directly. ParseLine turns one input line into numbers or an error
 * text, and its blank flag is checked on lines that fail. ParseOptions splits an argument vector
 * into option values and operands using a spec table of long and short names. FormulaFromText and
 * IlluminantFromText map command-line text to codes, or to nothing when it is refused.
 * FormatNumber is the fixed six-decimal form every numeric answer is printed in.
 */
#include "tools/tavella-cli/LineParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"

namespace cli {
namespace {

struct GoodLine {
    std::string text;
    std::vector<double> numbers;
};

class ReadableLines : public ::testing::TestWithParam<GoodLine> {};

// An empty error text is how ParseLine reports success.
TEST_P(ReadableLines, GiveTheirNumbers) {
    const ParsedLine p = ParseLine(GetParam().text);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.numbers, GetParam().numbers);
}

// A trailing \r is dropped, so CRLF input parses like LF. A signed or exponent form is accepted,
// and an empty or blank line gives no numbers and no error.
INSTANTIATE_TEST_SUITE_P(
    Separators, ReadableLines,
    ::testing::Values(GoodLine{"1 2 3", {1, 2, 3}}, GoodLine{"1,2,3", {1, 2, 3}},
                      GoodLine{" 1 ,\t2,  -3.5 ", {1, 2, -3.5}}, GoodLine{"1\t2\r", {1, 2}},
                      GoodLine{"+1 -0 1e2 .5", {1, -0.0, 100, 0.5}}, GoodLine{"", {}},
                      GoodLine{"  \t \r", {}}));

class UnreadableLines : public ::testing::TestWithParam<std::string> {};

TEST_P(UnreadableLines, SayWhy) {
    const ParsedLine p = ParseLine(GetParam());
    EXPECT_NE(p.error, "") << GetParam();
    // A line that fails is never flagged blank, so it cannot be skipped silently the way a blank
    // line is.
    EXPECT_FALSE(p.blank);
}

// Among the rejects are empty fields between commas, leading or trailing commas, other separators,
// spelled-out nan/inf, hex and doubled signs. 1e39 fails while 1e38 is accepted, as the last test
// shows.
INSTANTIATE_TEST_SUITE_P(Faults, UnreadableLines,
                         ::testing::Values("1,,2", ",1", "1,", "1 abc 2", "1;2", "nan 1",
                                           "inf", "1e39", "0x10", "++1", "+-1", "1 2 3,"));

TEST(Options, LongShortAndInlineValues) {
    const OptionSpec specs[] = {{"formula", 'f'}, {"illuminant", 'i'}};
    // -iA carries its value inline, --illuminant=F12 uses '=', and "--" ends the options, so the
    // "-f" after it is kept as an operand.
    const std::vector<std::string> args{"--formula", "3", "-iA", "x", "--illuminant=F12", "--", "-f"};
    const ParsedOptions p = ParseOptions(args, specs);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.values.at("formula"), "3");
    EXPECT_EQ(p.values.at("illuminant"), "F12");  // the last one wins
    EXPECT_EQ(p.operands, (std::vector<std::string>{"x", "-f"}));
    EXPECT_NE(ParseOptions(std::vector<std::string>{"--formula"}, specs).error, "");
    EXPECT_NE(ParseOptions(std::vector<std::string>{"--bogus", "1"}, specs).error, "");
}

// Codes run from 0 to 10 and names ignore case. "dE*CMC" needs its "(2:1)" to match, and a
// zero-padded 1 is refused despite its value.
TEST(Options, FormulaByCodeOrName) {
    EXPECT_EQ(FormulaFromText("0"), 0);
    EXPECT_EQ(FormulaFromText("10"), 10);
    EXPECT_EQ(FormulaFromText("dE*CMC(2:1)"), 3);
    EXPECT_EQ(FormulaFromText("de*de2000"), 10);
    EXPECT_FALSE(FormulaFromText("11"));
    EXPECT_FALSE(FormulaFromText("-1"));
    EXPECT_FALSE(FormulaFromText(""));
    EXPECT_FALSE(FormulaFromText("dE*CMC"));
    EXPECT_FALSE(FormulaFromText("0000000000000000000001"));
}

TEST(Options, IlluminantByExactName) {
    EXPECT_EQ(IlluminantFromText("D65"), 0);
    EXPECT_EQ(IlluminantFromText("f10"), 8);
    EXPECT_FALSE(IlluminantFromText("F1"));  // no prefix guessing on the command line
    EXPECT_FALSE(IlluminantFromText("SCI"));
}

// Six decimals always; -0.0000001 rounds to zero and loses its sign, and a NaN of either sign
// prints "nan".
TEST(Output, NumbersAreStable) {
    EXPECT_EQ(FormatNumber(1.5), "1.500000");
    EXPECT_EQ(FormatNumber(-0.0000001), "0.000000");
    EXPECT_EQ(FormatNumber(-2.25), "-2.250000");
    EXPECT_EQ(FormatNumber(std::nan("")), "nan");
    EXPECT_EQ(FormatNumber(-std::nan("")), "nan");
}

// The negative largest double needs 317 characters: '-', 309 integer digits, '.', and 6 decimals.
TEST(Output, HugeNumbersArePrintedInFull) {
    // Absurd but accepted input (L* = 1e38) gives XYZ far beyond any short buffer.
    EXPECT_EQ(FormatNumber(std::ldexp(1.0, 300)),
              "2037035976334486086268445688409378161051468393665936250636140449354381299763336706183397376"
              ".000000");
    EXPECT_EQ(FormatNumber(-1.7976931348623157e308).size(), 317u);
}

}  // namespace
}  // namespace cli
