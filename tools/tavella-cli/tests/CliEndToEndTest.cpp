// The built tavella-cli run as a script would run it: real pipes, real files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "records/RecordFile.h"
#include "records/RecordNames.h"

namespace {

namespace fs = std::filesystem;

// The exit status (-1 when the program did not exit normally) plus everything written to standard
// output and standard error.
struct Outcome {
    int status;
    std::string out, err;
};

// Returns the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each test gets a fresh temporary folder for its input, error and record files, and TearDown
// removes it.
class CliProgram : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavella-cli-test-XXXXXX";
        // mkdtemp rewrites the pattern in place, which is why dir_ is taken from pattern
        // afterwards; a failure ends the test during SetUp.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with args (already shell-safe) on the given standard input.
    Outcome Start(const std::string& args, const std::string& input) {
        // Input goes through a file and a redirect, so the program reads a real file as standard
        // input, while standard output comes back through the popen pipe.
        std::ofstream(dir_ / "in", std::ios::binary) << input;
        // args are pasted into the shell line unquoted, so callers quote paths and anything with
        // shell characters themselves.
        const std::string cmd = std::string("'") + TAVELLA_CLI_PATH + "' " + args + " < '" +
                                (dir_ / "in").string() + "' 2> '" + (dir_ / "err").string() + "'";
        FILE* pipe = popen(cmd.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string out;
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        // pclose waits for the program to end; a status the program did not return itself (such as
        // a death by signal) becomes -1.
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

// Each command runs twice on the same 200 lines, and the runs must match byte for byte and give
// exactly one answer per line.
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
    for (const char* args : {"--help", "de --help", "index --help", "colour --help", "de -h", "analyse --help"}) {
        const Outcome r = Start(args, "");
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out.rfind("Usage: tavella-cli", 0), 0u) << args;
        EXPECT_EQ(r.err, "") << args;
    }
}

// An unknown formula is a usage error: nothing on standard output, status 2 and a pointer to the
// command's help.
TEST_F(CliProgram, UsageErrorsGoToStandardErrorWithStatusTwo) {
    const Outcome r = Start("de --formula 42", "50 0 0 50 0 0\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tavella-cli: unknown formula '42'\nTry 'tavella-cli de --help' for more information.\n");
}

// Writes to /dev/full fail with no space left, standing in for a full disk.
TEST_F(CliProgram, AnswersThatCannotBeWrittenAreAFailure) {
    // A script must not take lost answers for success (disk full, closed pipe).
    std::ofstream(dir_ / "in", std::ios::binary) << "50 0 0 51 0 0\n";
    const std::string cmd = std::string("'") + TAVELLA_CLI_PATH + "' de -f 0 < '" +
                            (dir_ / "in").string() + "' > /dev/full 2> '" + (dir_ / "err").string() + "'";
    // std::system is used rather than Start because standard output must go to /dev/full instead
    // of a pipe.
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(Slurp(dir_ / "err"), "tavella-cli: write error\n");
}

// name becomes the test-name suffix; the expected status follows from err (1 when any message is
// expected, 0 otherwise).
struct EdgeCase {
    std::string name, args, input, out, err;
};

class CliInputEdges : public CliProgram, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CliInputEdges, GiveTheSameAnswersAndMessages) {
    const Outcome r = Start(GetParam().args, GetParam().input);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, GetParam().err.empty() ? 0 : 1);
}

// 200000 blanks, so a single line is longer than a read block.
const std::string kLongBlank(200000, ' ');

// Among other things, the cases cover a long bad token cut short with "..." in its message, every
// nan and inf form rejected, and an empty field, a trailing comma or a "+-1" each rejected on its
// own line while good lines are still answered.
INSTANTIATE_TEST_SUITE_P(
    Lines, CliInputEdges,
    ::testing::Values(
        EdgeCase{"BlankLines", "de -f 0", "\n \t \n50 0 0 53 4 0\n\n\r\n", "5.000000\n", ""},
        EdgeCase{"CrLfAndTrailingBlanks", "de -f 0", "50 0 0 53 4 0 \t\r\n50,0,0,50,0,3  \r\n",
                 "5.000000\n3.000000\n", ""},
        EdgeCase{"LastLineWithoutNewline", "index WH", "95 -1.5 4\n50,20,-30", "93.423527\n38.355860\n", ""},
        EdgeCase{"LineLongerThanABlock", "de -f 0", kLongBlank + "50 0 0" + kLongBlank + "53 4 0\n51 0 0 53 4 0\n",
                 "5.000000\n4.472136\n", ""},
        EdgeCase{"LongUnreadableToken", "de -f 0", std::string(100000, '7') + "x 0 0 0 0 0\n", "",
                 "tavella-cli: line 1: '777777777777777777777777...' is not a number\n"},
        EdgeCase{"NotANumberInInput", "de -f 0", "nan 0 0 50 0 0\n50 0 0 nan(1) 0 0\n-inf 0 0 1 2 3\n", "",
                 "tavella-cli: line 1: 'nan' is not a number\n"
                 "tavella-cli: line 2: 'nan(1)' is not a number\n"
                 "tavella-cli: line 3: '-inf' is not a number\n"},
        EdgeCase{"NumbersRightAtTheirSeparators", "colour", "+1,-2\t+3e0\n1,,2\n1 ,2,\n+-1 0 0\n",
                 "0.056259 0.110706 -0.087935 0.711873 1.400824 3.327246 -2.656952 3.861841 1.000000 "
                 "-0.558686 2.810299 1 5 0\n",
                 "tavella-cli: line 2: empty field\n"
                 "tavella-cli: line 3: the line ends with a comma\n"
                 "tavella-cli: line 4: '+-1' is not a number\n"}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// 30000 lines mixing comma and CRLF lines with space and LF lines, so many line ends fall across
// block boundaries.
TEST_F(CliProgram, ManyLinesAcrossBlockBoundariesGiveEveryAnswer) {
    std::string input, expected;
    for (int i = 0; i < 30000; ++i) {
        input += i % 2 ? "50 0 0 53 4 0\n" : "50,0,0,50,0,3\r\n";
        expected += i % 2 ? "5.000000\n" : "3.000000\n";
    }
    const Outcome r = Start("de -f 0", input);
    EXPECT_EQ(r.status, 0);
    // EXPECT_TRUE on == keeps a failure from printing two outputs of 30000 lines.
    EXPECT_TRUE(r.out == expected) << "answers differ";
    EXPECT_EQ(r.err, "");
}

// A script that sends one line and waits for the answer gets it while the
// program still waits for more input.
TEST_F(CliProgram, EachAnswerComesWhileTheInputStaysOpen) {
    const std::pair<std::string, std::vector<std::pair<std::string, std::string>>> dialogues[] = {
        {"de", {{"50 0 0 53 4 0\n", "5.000000\n"}, {"50,0,0,50,0,3\n", "3.000000\n"}}},
        {"index", {{"95 -1.5 4\n", "93.423527\n"}, {"50 20 -30\n", "38.355860\n"}}},
        {"colour", {{"0 0 0\n", "0.000000 0.000000 0.000000 nan nan 0.000000 0.000000 0.000000 0.000000 "
                                 "0.000000 0.000000 0 0 0\n"}}},
    };
    for (const auto& [command, exchanges] : dialogues) {
        int toProgram[2], fromProgram[2];
        ASSERT_EQ(pipe(toProgram), 0);
        ASSERT_EQ(pipe(fromProgram), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child closes all four original descriptors after dup2, so when the parent closes its
        // write end the program sees end of input.
        if (pid == 0) {
            dup2(toProgram[0], STDIN_FILENO);
            dup2(fromProgram[1], STDOUT_FILENO);
            for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]}) close(fd);
            // index gets WH, de gets -f0 below, and colour stops after its command because args[2]
            // stays null.
            const char* args[] = {"tavella-cli", command.c_str(), command == "index" ? "WH" : nullptr, nullptr};
            if (command == "de") args[2] = "-f0";
            execv(TAVELLA_CLI_PATH, const_cast<char* const*>(args));
            // _exit keeps a child whose execv failed from running the parent's test code.
            _exit(127);
        }
        // The parent closes the child's ends, so a read returns 0 once the program ends instead of
        // blocking.
        close(toProgram[0]);
        close(fromProgram[1]);
        for (const auto& [line, answer] : exchanges) {
            ASSERT_EQ(write(toProgram[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
            std::string got;
            // Each answer is read while the input is still open, with up to 30 seconds per poll,
            // so a program that holds its answers until end of input fails the test rather than
            // hanging it.
            while (got.size() < answer.size()) {
                pollfd p{fromProgram[0], POLLIN, 0};
                ASSERT_EQ(poll(&p, 1, 30000), 1) << command << ": no answer to " << line;
                char buf[256];
                const ssize_t n = read(fromProgram[0], buf, sizeof buf);
                ASSERT_GT(n, 0) << command;
                got.append(buf, static_cast<std::size_t>(n));
            }
            EXPECT_EQ(got, answer) << command;
        }
        // Closing the write end gives the program end of input, after which it must exit with
        // status 0.
        close(toProgram[1]);
        int raw = 0;
        ASSERT_EQ(waitpid(pid, &raw, 0), pid);
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
        close(fromProgram[0]);
    }
}

TEST_F(CliProgram, EmptyInputIsNoError) {
    const Outcome r = Start("index WH", "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

// A home of its own, so the program's settings file is the test's.
class AnalyseProgram : public CliProgram {
protected:
    // HOME points to the test folder and XDG_CONFIG_HOME is removed so that the program, which
    // inherits this environment through the shell, reads the settings file under the test folder.
    void SetUp() override {
        CliProgram::SetUp();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv("HOME", dir_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        Write("std.dat", {Record("STD", 50, 0, 0)});
        // The samples file holds S.2 before S.1; the expected outputs list S.1 first, as the list
        // order puts it.
        Write("smp.dat", {Record("S.2", 53, 4, 0), Record("S.1", 50, 1, 0)});
    }
    void TearDown() override {
        // Each variable is restored to its old value, or unset when it had none.
        for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        CliProgram::TearDown();
    }
    static T_FILE_NODE Record(const std::string& name, float L, float a, float b) {
        T_FILE_NODE r{};
        records::SetRecordName(r, name);
        // C* = |a*| and h = 0 suit these records because each has b* = 0 and a* >= 0.
        r.L = L, r.a = a, r.b = b, r.C = std::abs(a), r.h = 0;
        return r;
    }
    void Write(const std::string& name, const records::RecordList& list) {
        ASSERT_TRUE(records::WriteRecordFile((dir_ / name).string(), list));
    }
    std::string Files() const {
        return " --standards '" + (dir_ / "std.dat").string() + "' --samples '" + (dir_ / "smp.dat").string() + "'";
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// With formula 0 and tolerance 1, S.1 has dE 1 and passes, while S.2 has dE 5 and fails. The mean
// is (1 + 5) / 2 = 3, and the standard deviation uses n - 1: sqrt((4 + 4) / 1) = 2.828427.
TEST_F(AnalyseProgram, SamplesInListOrderWithTheScreenVerdictAndTheSummary) {
    const Outcome r = Start("analyse --standard STD -f 0 -t 1" + Files(), "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "S.1\t0.000000\t1.000000\t0.000000\t1.000000\t0.000000\t1.000000\tPass\n"
              "S.2\t3.000000\t4.000000\t0.000000\t4.000000\t0.000000\t5.000000\tFail\n"
              "Samples\t2\nMean dE\t3.000000\nStd dev dE\t2.828427\nMax dE\t5.000000\n"
              "Mean dL*\t1.500000\nMean da*\t2.500000\nMean db*\t0.000000\nMean dC*\t2.500000\n"
              "Mean dH*\t0.000000\nPass rate\t50.000000%\n");
}

// The settings file gives tolerance 5 and formula 0, so S.2 with dE 5 now passes and the pass rate
// is 100%; the comparison stops at the first blank line, which ends the per-sample rows.
TEST_F(AnalyseProgram, FormulaAndToleranceDefaultToTheProgramSettings) {
    fs::create_directories(dir_ / "Documents/Tavella");
    std::ofstream(dir_ / "Documents/Tavella/Tavella_cfg.ini")
        << "[SCRC Parameter]\r\nm_toleranceDeltaE=5.0\r\nm_chromaticFormual=0\r\n";
    const Outcome r = Start("analyse --csv --standard STD" + Files(), "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("\n\n") + 2),
              "Name,dL*,da*,db*,dC*,dH*,dE,Verdict\n"
              "S.1,0.000000,1.000000,0.000000,1.000000,0.000000,1.000000,Pass\n"
              "S.2,3.000000,4.000000,0.000000,4.000000,0.000000,5.000000,Pass\n\n");
    EXPECT_NE(r.out.find("\nPass rate,100.000000%\n"), std::string::npos);
}

// A name holding a comma and quotes is written quoted with its quotes doubled; a samples file with
// no records reports 0 samples and "-" for each figure.
TEST_F(AnalyseProgram, NamesWithCommasAreQuotedAndEmptyFilesHaveNoFigures) {
    Write("smp.dat", {Record("Blue, \"dark\"", 50, 0, 0)});
    EXPECT_TRUE(Start("analyse --csv --standard STD -t 1" + Files(), "")
                    .out.starts_with("Name,dL*,da*,db*,dC*,dH*,dE,Verdict\n\"Blue, \"\"dark\"\"\",0.000000,"));
    Write("smp.dat", {});
    const Outcome r = Start("analyse --standard STD" + Files(), "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Samples\t0\nMean dE\t-\nStd dev dE\t-\nMax dE\t-\n")) << r.out;
}

// 'std' fails against 'STD' because names match case-sensitively; command-line faults exit 2 and
// file or name faults exit 1, with nothing on standard output in any case.
TEST_F(AnalyseProgram, BadFilesAndNamesFailWithAMessage) {
    struct Case {
        std::string args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases{
        {"analyse --standard NONE" + Files(), 1, "no standard named 'NONE'"},
        {"analyse --standard std" + Files(), 1, "no standard named 'std'"},
        {"analyse --standard STD --standards /nonexistent.dat --samples /nonexistent.dat", 1,
         "cannot read the record file '/nonexistent.dat'"},
        {"analyse --standard STD", 2, "missing option '--standards'"},
        {"analyse --standard STD -t 1,5" + Files(), 2, "tolerance '1,5' is no number"},
        {"analyse --csv=1 --standard STD" + Files(), 2, "option '--csv' takes no value"},
    };
    for (const Case& c : cases) {
        const Outcome r = Start(c.args, "");
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

// --- records csv: real record files in, the program's CSV bytes out -------------

T_FILE_NODE CsvRecord(const char* name, float L, float a, float b, float C) {
    // h stays zero from the value initialisation; only name, L*, a*, b* and C* are set.
    T_FILE_NODE r{};
    records::SetRecordName(r, name);
    r.L = L, r.a = a, r.b = b, r.C = C;
    return r;
}

class CsvCommand : public CliProgram {
protected:
    void SetUp() override {
        CliProgram::SetUp();
        ASSERT_TRUE(records::WriteRecordFile((dir_ / "std.dat").string(), {CsvRecord("STD", 50, 10, -5, 11)}));
        ASSERT_TRUE(records::WriteRecordFile((dir_ / "smp.dat").string(),
                                             {CsvRecord("S2", 1, 0, 0, 0), CsvRecord("S1", 51.25f, 9.5f, -4, 10)}));
    }
    Outcome Csv(const std::string& args) {
        // --out always comes last and points to the same out.csv for every call in a test.
        return Start("records csv " + args + " --out '" + Out() + "'", "");
    }
    std::string Out() const { return (dir_ / "out.csv").string(); }
    std::string Std() const { return "--standards '" + (dir_ / "std.dat").string() + "' --standard STD"; }
    std::string Smp() const { return " '" + (dir_ / "smp.dat").string() + "'"; }

    // The expected header bytes followed by the standard's line, which precede the sample lines of
    // each export.
    static std::string Header() {
        const std::string t = "\xA1\xF7";
        return "Standard/Sample Name,L*,a*,b*," + t + "L*," + t + "a*," + t + "b*," + t + "C*," + t + "H*," + t +
               "E*," + std::string(16, ' ') + "Note" + std::string(20, ' ') + "\n" +
               "       STD,50.000,10.000,-5.000,,,,,,\n";
    }
    // S1 against STD: dL* = 51.25 - 50 = 1.25, da* = 9.5 - 10 = -0.5, db* = -4 + 5 = 1, dC* = 10 -
    // 11 = -1, and dE = sqrt(1.5625 + 0.25 + 1) = 1.677; names are right-aligned in 10 characters.
    static constexpr const char* kS1 = "        S1,51.250,9.500,-4.000,1.250,-0.500,1.000,-1.000,0.500,1.677\n";
    static constexpr const char* kS2 = "        S2,1.000,0.000,0.000,-49.000,-10.000,5.000,-11.000,2.000,50.259\n";
};

TEST_F(CsvCommand, ExportsSamplesAgainstAStandardInListOrder) {
    const Outcome all = Csv("--mode 1 --columns 2,0,1 " + Std() + Smp());
    EXPECT_EQ(all.status, 0) << all.err;
    // S1 comes before S2 although the file holds S2 first: samples are exported in list order, and
    // --columns 2,0,1 gives the same bytes as 0,1,2.
    EXPECT_EQ(Slurp(Out()), Header() + kS1 + kS2);
    const Outcome picked = Csv("--mode=1 -c 0,1,2 --name S1 " + Std() + Smp());
    EXPECT_EQ(picked.status, 0) << picked.err;
    // The second export is added after the first in the same file, so the file holds both, the
    // second limited to S1 by --name.
    EXPECT_EQ(Slurp(Out()), Header() + kS1 + kS2 + Header() + kS1);
}

// out.csv is never created before these cases, so its absence afterwards shows that no refused
// export wrote anything.
TEST_F(CsvCommand, RefusedExportsLeaveTheFileAsItWas) {
    struct Case {
        std::string args;
        int status;
        std::string err;
    };
    for (const Case& c : {
             Case{"--mode 1 --columns 0 --standards '" + (dir_ / "std.dat").string() + "' --standard NONE" + Smp(), 1,
                  "Please choose the correct standard record"},
             Case{"--mode 0 --columns 20" + Smp(), 1, "Please correct choose the index"},
             Case{"--mode 0 --columns 0 --name S3" + Smp(), 1, "no record named 'S3'"},
             Case{"--mode 0 --columns 0 '" + (dir_ / "missing.dat").string() + "'", 1, "cannot read"},
             Case{"--mode 0 --columns 14" + Smp(), 2, "only in mode 1"},
             Case{"--mode 0 --columns 0,x" + Smp(), 2, "bad column code 'x'"},
             Case{"--mode 2 --columns 0" + Smp(), 2, "--mode must be 0 or 1"},
             Case{"--mode 1 --columns 0" + Smp(), 2, "mode 1 needs --standards"},
         }) {
        const Outcome r = Csv(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(Out())) << c.args;
    }
}

TEST_F(CsvCommand, ADecimalCommaLocaleWritesTheSameBytes) {
    // setlocale is used only to test whether the locale exists, and is then reset to C so the test
    // process itself keeps '.' as its decimal point.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    std::setlocale(LC_NUMERIC, "C");
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    // Only the child program sees the German locale, through LC_ALL in the inherited environment.
    ASSERT_EQ(setenv("LC_ALL", "de_DE.UTF-8", 1), 0);
    const Outcome r = Csv("--mode 1 --columns 0,1,2 " + Std() + Smp());
    // The old LC_ALL is restored before the checks, so a failing expectation still leaves the
    // environment as it was.
    old ? setenv("LC_ALL", saved.c_str(), 1) : unsetenv("LC_ALL");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(Out()), Header() + kS1 + kS2);
}

}  // namespace
