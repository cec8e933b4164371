// The subcommands run in-process on string streams. Expected figures come from
// the independent calculation in colour/tests/reference/colour_reference.py.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/tavella-cli/Commands.h"

namespace cli {
namespace {

// Holds the exit status and the whole text of both streams from one in-process run, so a test can
// check all three at once.
struct Result {
    int status;
    std::string out, err;
};

// Runs the command without touching the real console: input is served from a string stream and
// both outputs are gathered in string streams handed to RunCli as one brace-built set. The first
// element of args is the subcommand, so an empty vector reaches the "missing command" case.
Result Invoke(std::vector<std::string> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCli(args, {in, out, err});
    return {status, out.str(), err.str()};
}

// Three standard/sample pairs, blank- and comma-separated.
const std::string kPairs =
    "50 2.6772 -79.7751 50 0 -82.7485\n"
    "50,2.5,0,73,25,-18\n"
    "61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620\n";

// The formula text goes verbatim after --formula, so one table covers numeric codes and names;
// expected is the whole of stdout, one six-decimal line per pair in kPairs.
struct DeCase {
    std::string formula;
    std::string expected;
};

class De : public ::testing::TestWithParam<DeCase> {};

// The three kPairs lines use blanks, bare commas and commas with spaces; each must still give
// exactly one answer line, with status 0 and nothing on stderr.
TEST_P(De, AnswersEveryLineWithTheFormula) {
    const Result r = Invoke({"de", "--formula", GetParam().formula}, kPairs);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, GetParam().expected);
    EXPECT_EQ(r.err, "");
}

// Codes and names are mixed so both lookups are reached. dE*CMC(2:1) stands in the slot of code 3,
// and its first figure, 1.736013, matches code 4 while the other two pairs differ.
INSTANTIATE_TEST_SUITE_P(
    Formulas, De,
    ::testing::Values(DeCase{"0", "4.001060\n36.868008\n1.538904\n"},
                      DeCase{"dE*1994", "1.380128\n23.805311\n1.309601\n"},
                      DeCase{"2", "6.922318\n37.337135\n1.323442\n"},
                      DeCase{"dE*CMC(2:1)", "1.736013\n37.868538\n1.762799\n"},
                      DeCase{"4", "1.736013\n42.059467\n1.765625\n"},
                      DeCase{"dE*ISO", "4.904451\n34.692554\n1.467200\n"},
                      DeCase{"6", "1.738754\n38.539810\n1.959415\n"},
                      DeCase{"7", "1.208862\n30.618423\n2.466199\n"},
                      DeCase{"dE*FMCII", "12.255840\n59.982304\n3.516751\n"},
                      DeCase{"9", "5.619232\n43.588219\n1.917158\n"},
                      DeCase{"dE*DE2000", "2.042459\n27.149231\n1.873070\n"}));

// Same pairs as the "2" row above but under F7; every figure moves (6.922318 becomes 6.893437),
// which shows the option reaches the calculation.
TEST(DeCommand, HunterUsesTheChosenIlluminant) {
    const Result r = Invoke({"de", "-f", "2", "--illuminant", "F7"}, kPairs);
    EXPECT_EQ(r.out, "6.893437\n36.957214\n1.319579\n");
}

// Each side is read as L a b C h. The standard stores C 5.5 where sqrt(3^2 + 4^2) = 5; a and b are
// equal on both sides, so dE* from code 0 is |52 - 50| = 2.000000, while CMC (code 3) gives
// 1.317251.
TEST(DeCommand, TenNumbersKeepTheGivenChromaAndHue) {
    // The stored C* differs from sqrt(a^2 + b^2): dE* ignores it, CMC weights by it.
    const std::string line = "50 3 4 5.5 60 52 3 4 5 53\n";
    EXPECT_EQ(Invoke({"de", "-f", "0"}, line).out, "2.000000\n");
    EXPECT_EQ(Invoke({"de", "-f", "3"}, line).out, "1.317251\n");
}

// Here the a, b difference is 5 but the stored sample chroma is 5.001, so 25 minus 5.001 squared
// is negative; the result prints as "nan", not as an error line.
TEST(DeCommand, NotANumberIsPrintedAsNan) {
    // Stored chroma above the chroma-plane distance: the plain hue term of dE*ISO fails.
    EXPECT_EQ(Invoke({"de", "-f", "5"}, "50 0 0 0 0 50 3 4 5.001 53.13\n").out, "nan\n");
}

TEST(DeCommand, UnreadableLinesAreNamedAndTheRestAnswered) {
    const Result r = Invoke({"de", "-f", "0"},
                         "50 0 0 53 4 0\n\nL a b\n50 0 0 50 0\n50 0 0 50 0 3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "5.000000\n3.000000\n");
    EXPECT_EQ(r.err,
              "tavella-cli: line 3: 'L' is not a number\n"
              "tavella-cli: line 4: expected 6 or 10 numbers, found 5\n");
}

// message is matched as a substring, so the rest of the usage text may change freely.
struct UsageCase {
    std::vector<std::string> args;
    std::string message;
};

class Usage : public ::testing::TestWithParam<UsageCase> {};

// The input is a valid pair, so only the command line can cause exit 2, and stdout must stay
// empty.
TEST_P(Usage, WrongCommandLinesExitWithTwo) {
    const Result r = Invoke(GetParam().args, "50 0 0 50 0 0\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// "dE" fails as a command although formula names ignore case. "11" is one past the last code, 10,
// and "D6" fails because illuminants need their full name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Usage,
    ::testing::Values(UsageCase{{}, "missing command"}, UsageCase{{"dE"}, "unknown command 'dE'"},
                      UsageCase{{"de"}, "missing --formula"},
                      UsageCase{{"de", "-f", "11"}, "unknown formula '11'"},
                      UsageCase{{"de", "-f", "1", "-i", "D6"}, "unknown illuminant 'D6'"},
                      UsageCase{{"de", "-f", "1", "extra"}, "unexpected operand 'extra'"},
                      UsageCase{{"index"}, "missing INDEX"},
                      UsageCase{{"index", "WX"}, "unknown index 'WX'"},
                      UsageCase{{"index", "YI", "WH"}, "only one INDEX"},
                      UsageCase{{"colour", "--illuminant"}, "requires a value"},
                      UsageCase{{"colour", "--bogus"}, "unrecognised option '--bogus'"}));

struct IndexCase {
    std::vector<std::string> args;
    std::string input, expected;
};

class Index : public ::testing::TestWithParam<IndexCase> {};

// Streaming r.err makes a failed status show the program's own message.
TEST_P(Index, AnswersEveryLine) {
    const Result r = Invoke(GetParam().args, GetParam().input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
}

// Three single colours, blank- or comma-separated; WH, wi and YI take one colour per line, while
// Gs and SSR take the pairs in kPairs.
const std::string kOneRecord = "95 -1.5 4\n50,20,-30\n30 60 40\n";

// YI of black, "0 0 0", prints nan. SSR with --formula 10 gives other figures than the default, so
// SSR's result depends on the chosen difference formula.
INSTANTIATE_TEST_SUITE_P(
    Indices, Index,
    ::testing::Values(IndexCase{{"index", "WH"}, kOneRecord, "93.423527\n38.355860\n-0.498756\n"},
                      IndexCase{{"index", "wi"}, kOneRecord, "82.814147\n38.060097\n1.907450\n"},
                      IndexCase{{"index", "YI"}, kOneRecord, "6.705428\n-97.372728\n258.566244\n"},
                      IndexCase{{"index", "YI"}, "0 0 0\n", "nan\n"},
                      IndexCase{{"index", "Gs"}, kPairs, "2.471443\n0.000000\n4.136941\n"},
                      IndexCase{{"index", "SSR"}, kPairs, "4.006448\n1.730275\n4.502420\n"},
                      IndexCase{{"index", "SSR", "--formula", "10"}, kPairs,
                                "4.386038\n2.114285\n4.424140\n"}));

// The accepted count depends on the index: 3 or 5 numbers for a one-colour index like WH, and 6 or
// 10 for a pair index like Gs. This holds even when the line itself would suit the other kind.
TEST(IndexCommand, RecordCountFollowsTheIndex) {
    const Result one = Invoke({"index", "WH"}, "50 0 0 50 0 0\n");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.err, "tavella-cli: line 1: expected 3 or 5 numbers, found 6\n");
    const Result two = Invoke({"index", "Gs"}, "50 0 0\n");
    EXPECT_EQ(two.err, "tavella-cli: line 1: expected 6 or 10 numbers, found 3\n");
}

// --header adds one line naming the 14 columns. Under F12 the L column repeats the L* given (95,
// 50, 30), and the last three columns are whole numbers.
TEST(ColourCommand, PrintsEveryDerivedValue) {
    const Result r = Invoke({"colour", "--header", "-i", "F12"}, "95 -1.5 4\n50 20 -30\n30,60,40\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "X Y Z x y HL Ha Hb L u v R G B\n"
              "82.292069 87.618329 88.274753 0.318733 0.339362 93.604663 -27.470675 -53.484916 "
              "95.000000 0.346542 6.318415 240 241 232\n"
              "21.410768 18.418652 39.891997 0.268570 0.231038 42.916957 3.415443 -71.566006 "
              "50.000000 4.778292 -47.027147 132 108 170\n"
              "13.067593 6.235906 0.808054 0.649756 0.310066 24.971795 40.925754 6.477119 "
              "30.000000 109.809871 17.636896 151 0 12\n");
}

// X + Y + Z is 0, so x and y come from 0/0 and print nan, while every other column, u and v
// included, prints zero.
TEST(ColourCommand, BlackHasNoChromaticity) {
    EXPECT_EQ(Invoke({"colour"}, "0 0 0\n").out,
              "0.000000 0.000000 0.000000 nan nan 0.000000 0.000000 0.000000 0.000000 0.000000 "
              "0.000000 0 0 0\n");
}

}  // namespace
}  // namespace cli
