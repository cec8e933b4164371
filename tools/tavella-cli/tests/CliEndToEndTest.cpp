// The built tavella-cli run as a script would run it: real pipes, real files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class CliProgram : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavella-cli-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with args (already shell-safe) on the given standard input.
    Outcome Start(const std::string& args, const std::string& input) {
        std::ofstream(dir_ / "in", std::ios::binary) << input;
        const std::string cmd = std::string("'") + TAVELLA_CLI_PATH + "' " + args + " < '" +
                                (dir_ / "in").string() + "' 2> '" + (dir_ / "err").string() + "'";
        FILE* pipe = popen(cmd.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string out;
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        const int raw = pclose(pipe);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out, Slurp(dir_ / "err")};
    }

    fs::path dir_;
};

TEST_F(CliProgram, DeAnswersLinesAndFlagsTheUnreadableOne) {
    const Outcome r = Start("de --formula 10",
                        "50 2.6772 -79.7751 50 0 -82.7485\r\n50 2.5 0 73 25\r\n"
                        "50,2.5,0,73,25,-18\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "2.042459\n27.149231\n");
    EXPECT_EQ(r.err, "tavella-cli: line 2: expected 6 or 10 numbers, found 5\n");
}

TEST_F(CliProgram, SameInputGivesTheSameBytes) {
    std::string input;
    for (int i = 0; i < 200; ++i)
        input += std::to_string(20 + i % 70) + " " + std::to_string(i % 41 - 20) + ".25 " +
                 std::to_string(i % 17 - 8) + " 50 3.5 -7\n";
    for (const char* args : {"de -f 3", "de -f 'dE*BFD(1.5:1)'", "index Gs", "index SSR -f 8"}) {
        const Outcome first = Start(args, input);
        const Outcome second = Start(args, input);
        EXPECT_EQ(first.status, 0) << args << first.err;
        EXPECT_EQ(first.out, second.out) << args;
        EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 200) << args;
    }
    const std::string colourInput = "50 10 10\n95 -1 3\n";
    EXPECT_EQ(Start("colour", colourInput).out, Start("colour", colourInput).out);
}

TEST_F(CliProgram, EveryCommandHasHelp) {
    for (const char* args : {"--help", "de --help", "index --help", "colour --help", "de -h"}) {
        const Outcome r = Start(args, "");
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out.rfind("Usage: tavella-cli", 0), 0u) << args;
        EXPECT_EQ(r.err, "") << args;
    }
}

TEST_F(CliProgram, UsageErrorsGoToStandardErrorWithStatusTwo) {
    const Outcome r = Start("de --formula 42", "50 0 0 50 0 0\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavella-cli: unknown formula '42'\nTry 'tavella-cli de --help' for more information.\n");
}

TEST_F(CliProgram, AnswersThatCannotBeWrittenAreAFailure) {
    // A script must not take lost answers for success (disk full, closed pipe).
    std::ofstream(dir_ / "in", std::ios::binary) << "50 0 0 51 0 0\n";
    const std::string cmd = std::string("'") + TAVELLA_CLI_PATH + "' de -f 0 < '" +
                            (dir_ / "in").string() + "' > /dev/full 2> '" + (dir_ / "err").string() + "'";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(Slurp(dir_ / "err"), "tavella-cli: write error\n");
}

TEST_F(CliProgram, EmptyInputIsNoError) {
    const Outcome r = Start("index WH", "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

}  // namespace
