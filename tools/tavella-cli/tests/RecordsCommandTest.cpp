// tavella-cli records list: the line format, and the built program run on real
// record files, a 100 000-record file among them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "platform/CodePage.h"
#include "records/RecordFile.h"
#include "records/RecordNames.h"
#include "tools/tavella-cli/RecordListing.h"

namespace {

namespace fs = std::filesystem;

// Builds a record from zero, with the name set from GBK bytes and a fixed timestamp of 2024-03-09
// 14:05:07. Conditions are illuminant 0, aperture 2 and specular 1, which the listings show as
// D65, Φ8mm+ and SCE. h 359.99995f lists as 359.9999, not 360.
T_FILE_NODE Record(std::string_view gbkName, int number, float L, float a, float b)
{
    T_FILE_NODE r{};
    records::SetRecordName(r, gbkName);
    r.number = number;
    r.day = 9;
    r.month = 3;
    r.year = 2024;
    r.hour = 14;
    r.minute = 5;
    r.second = 7;
    r.L = L;
    r.a = a;
    r.b = b;
    r.C = 3.25f;
    r.h = 359.99995f;
    r.illuminant = 0;
    r.aperture = 2;
    r.specular = 1;
    return r;
}

TEST(RecordListing, NumbersHaveFourDecimalsAndAPointInEveryLocale)
{
    // Four decimals with rounding: -12.34567 becomes -12.3457, and -0.00001 becomes "0.0000"
    // without a sign; NaN and -inf print as "nan" and "-inf".
    const std::pair<double, const char*> cases[] = {{2.5, "2.5000"},      {-0.00001, "0.0000"}, {359.99994, "359.9999"},
                                                    {-12.34567, "-12.3457"}, {1e6, "1000000.0000"},
                                                    {std::numeric_limits<double>::quiet_NaN(), "nan"},
                                                    {-std::numeric_limits<double>::infinity(), "-inf"}};
    // The current name is copied into a std::string because the next setlocale call may overwrite
    // the buffer it returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A German locale writes a decimal comma under printf, so passing here shows the listing keeps
    // a point. If the locale is missing, the cases still run in the saved locale and the test ends
    // as skipped.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const auto& [value, text] : cases) EXPECT_EQ(cli::ListingNumber(value), text) << value;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!comma) GTEST_SKIP() << "locale de_DE.UTF-8 missing (scripts/setup.sh makes it): checked in C only";
}

TEST(RecordListing, TimeStampsThatAreNoRealTimeStayEmpty)
{
    T_FILE_NODE r = Record("x", 1, 0, 0, 0);
    EXPECT_EQ(cli::RecordTimeText(r), "2024-03-09 14:05:07");
    struct Bad {
        int day, month, year, hour;
    };
    // Each bad time must give empty text: all zeros with hour 255, month 0 or 13, 31 April, 29
    // February 2023, year 1969, or hour 24.
    for (Bad bad : {Bad{0, 0, 0, 255}, Bad{9, 0, 2024, 14}, Bad{9, 13, 2024, 14}, Bad{31, 4, 2024, 14},
                    Bad{29, 2, 2023, 14}, Bad{9, 3, 1969, 14}, Bad{9, 3, 2024, 24}}) {
        T_FILE_NODE t = r;
        t.day = static_cast<uint8_t>(bad.day);
        t.month = static_cast<uint8_t>(bad.month);
        t.year = static_cast<uint16_t>(bad.year);
        t.hour = static_cast<uint8_t>(bad.hour);
        EXPECT_EQ(cli::RecordTimeText(t), "") << bad.day << "." << bad.month << "." << bad.year << " " << bad.hour;
    }
    // 2024 is a leap year, so 29 February there is kept.
    r.day = 29;
    r.month = 2;
    EXPECT_EQ(cli::RecordTimeText(r), "2024-02-29 14:05:07");
}

// Only a comma, quote or newline forces quotes, and quotes inside the field are doubled.
TEST(RecordListing, CsvQuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(cli::CsvField("plain name"), "plain name");
    EXPECT_EQ(cli::CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(cli::CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(cli::CsvField("two\nlines"), "\"two\nlines\"");
}

// ---------------------------------------------------------------------------
// The built program.

struct Outcome {
    int status;
    std::string out, err;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class RecordsList : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tavella-records-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // args are shell-safe; env is put before the program (e.g. "LC_ALL=C").
    Outcome Run(const std::string& args, const std::string& env = "")
    {
        // stdout and stderr go to files in the test folder, and stdin comes from /dev/null so the
        // program never waits for input. std::system returns a wait status, read like pclose's.
        const std::string cmd = env + " '" + TAVELLA_CLI_PATH + "' " + args + " > '" + (dir_ / "out").string() +
                                "' 2> '" + (dir_ / "err").string() + "' < /dev/null";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir_ / "out"), Slurp(dir_ / "err")};
    }
    // A failed write is flagged but the path is still returned, so the test goes on and reports
    // the later failures too.
    std::string Write(const std::string& name, const records::RecordList& list)
    {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(records::WriteRecordFile(path, list));
        return path;
    }

    fs::path dir_;
};

// Five records are stored out of number order. The third has a zero date, times of 255 and
// condition codes of 255, so its time and condition fields list empty. One name, converted to GBK,
// contains a comma and another contains a quote, so the CSV test needs quoting.
records::RecordList Mixed()
{
    T_FILE_NODE unreadable = Record("T.1", 3, 95.5f, 0, 0);
    unreadable.day = unreadable.month = 0;
    unreadable.year = 0;
    unreadable.hour = unreadable.minute = unreadable.second = 255;
    unreadable.illuminant = unreadable.aperture = unreadable.specular = 255;
    return {Record("S.2", 2, 50.25f, -1.5f, 2.125f), Record("S.1", 1, 49.0f, 0.5f, -0.25f), unreadable,
            Record(platform::Utf8ToGbk("标准,1"), 4, 30, 1, 1), Record("q\"x", 5, 20, 2, 2)};
}

// Lines come out sorted by number, not by file order, separated by tabs; the comma and quote stay
// unquoted in this format, and the GBK name is shown as UTF-8.
TEST_F(RecordsList, TextLinesInTheProgramsOrder)
{
    const std::string path = Write("TargetData.dat", Mixed());
    const Outcome r = Run("records list '" + path + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "S.1\t1\t2024-03-09 14:05:07\t49.0000\t0.5000\t-0.2500\t3.2500\t359.9999\tD65\tΦ8mm+\tSCE\n"
              "S.2\t2\t2024-03-09 14:05:07\t50.2500\t-1.5000\t2.1250\t3.2500\t359.9999\tD65\tΦ8mm+\tSCE\n"
              "T.1\t3\t\t95.5000\t0.0000\t0.0000\t3.2500\t359.9999\t\t\t\n"
              "标准,1\t4\t2024-03-09 14:05:07\t30.0000\t1.0000\t1.0000\t3.2500\t359.9999\tD65\tΦ8mm+\tSCE\n"
              "q\"x\t5\t2024-03-09 14:05:07\t20.0000\t2.0000\t2.0000\t3.2500\t359.9999\tD65\tΦ8mm+\tSCE\n");
}

// The same bytes must come out under C, a German locale and a Chinese LANG; only the comma and
// quote names are quoted.
TEST_F(RecordsList, CsvHasAHeaderQuotedFieldsAndPointsUnderAnyLocale)
{
    const std::string path = Write("TargetData.dat", Mixed());
    const std::string expected =
        "Name,Number,Date and time,L*,a*,b*,C*,h,Illuminant,Aperture,Specular\n"
        "S.1,1,2024-03-09 14:05:07,49.0000,0.5000,-0.2500,3.2500,359.9999,D65,Φ8mm+,SCE\n"
        "S.2,2,2024-03-09 14:05:07,50.2500,-1.5000,2.1250,3.2500,359.9999,D65,Φ8mm+,SCE\n"
        "T.1,3,,95.5000,0.0000,0.0000,3.2500,359.9999,,,\n"
        "\"标准,1\",4,2024-03-09 14:05:07,30.0000,1.0000,1.0000,3.2500,359.9999,D65,Φ8mm+,SCE\n"
        "\"q\"\"x\",5,2024-03-09 14:05:07,20.0000,2.0000,2.0000,3.2500,359.9999,D65,Φ8mm+,SCE\n";
    for (const char* env : {"LC_ALL=C", "LC_ALL=de_DE.UTF-8", "LANG=zh_CN.UTF-8"}) {
        const Outcome r = Run("records list --csv '" + path + "'", env);
        EXPECT_EQ(r.status, 0) << env << r.err;
        EXPECT_EQ(r.out, expected) << env;
    }
}

// --kind sample sorts by name (alpha beta gamma), while "database" and the default keep number
// order, which here equals stored order.
TEST_F(RecordsList, KindChoosesTheSampleOrder)
{
    const records::RecordList words{Record("beta", 1, 0, 0, 0), Record("alpha", 2, 0, 0, 0), Record("gamma", 3, 0, 0, 0)};
    const std::string path = Write("SampleData.dat", words);
    auto names = [](const std::string& out) {
        std::string first;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) first += line.substr(0, line.find('\t')) + ' ';
        return first;
    };
    EXPECT_EQ(names(Run("records list '" + path + "'").out), "beta alpha gamma ");
    EXPECT_EQ(names(Run("records list --kind sample '" + path + "'").out), "alpha beta gamma ");
    EXPECT_EQ(names(Run("records list -k database '" + path + "'").out), "beta alpha gamma ");
}

// File problems exit 1 with the path and reason, and usage errors exit 2. Each usage error starts
// with "tavella-cli: " and points to --help.
TEST_F(RecordsList, BadFilesAndCommandLinesFailClearly)
{
    const std::string missing = (dir_ / "missing.dat").string();
    Outcome r = Run("records list '" + missing + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tavella-cli: " + missing + ": No such file or directory\n");
    EXPECT_EQ(r.out, "");

    r = Run("records list '" + dir_.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is a folder"), std::string::npos) << r.err;

    // A count of 3 over two records: the two are listed, the damage is told.
    const std::string damaged = Write("damaged.dat", {Record("A.1", 1, 1, 1, 1), Record("A.2", 2, 2, 2, 2)});
    {
        // Opening in|out does not truncate, so put(3) overwrites only the first byte.
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        f.put(3);
    }
    r = Run("records list '" + damaged + "'");
    EXPECT_EQ(r.status, 1);
    // Both records are still listed despite the error.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_NE(r.err.find("damaged record file (148 bytes)"), std::string::npos) << r.err;

    // A text file with no valid record layout is reported as damaged too.
    std::ofstream(dir_ / "text.dat") << "Name,L,a,b\n";
    r = Run("records list '" + (dir_ / "text.dat").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("damaged record file"), std::string::npos) << r.err;

    // An empty record list lists fine; CSV still prints its header.
    const std::string empty = Write("empty.dat", {});
    r = Run("records list --csv '" + empty + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Name,Number,Date and time,L*,a*,b*,C*,h,Illuminant,Aperture,Specular\n");

    for (const char* args : {"records", "records show x", "records list", "records list --kind blue x",
                             "records list --colour x", "records list a b"}) {
        r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(r.err.rfind("tavella-cli: ", 0), 0u) << args << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << args << r.err;
    }
}

TEST_F(RecordsList, HelpDescribesTheCommand)
{
    // Help goes to stdout with exit 0, whichever spelling is used.
    for (const char* args : {"records --help", "records list --help", "records list -h"}) {
        const Outcome r = Run(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out.rfind("Usage: tavella-cli records list [--csv]", 0), 0u) << args << r.out;
    }
    EXPECT_NE(Run("--help").out.find("records list [--csv] FILE"), std::string::npos);
}

// Writing numbers 100000 down to 1 checks the sort at scale. P.1 lists L* 1 % 100 = 1.0000, and
// P.100000 lists 100000 % 100 = 0.0000.
TEST_F(RecordsList, AHundredThousandRecords)
{
    constexpr int kCount = 100000;
    records::RecordList list;
    list.reserve(kCount);
    for (int i = kCount; i >= 1; --i) {  // stored backwards; listed by number
        list.push_back(Record("P." + std::to_string(i), i, static_cast<float>(i % 100), -1, 1));
    }
    const std::string path = Write("big.dat", list);
    const Outcome r = Run("records list --csv '" + path + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // Each of the 100000 records gives one line, plus one for the header.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), kCount + 1);
    const std::size_t second = r.out.find('\n') + 1;
    EXPECT_EQ(r.out.substr(second, r.out.find('\n', second) - second),
              "P.1,1,2024-03-09 14:05:07,1.0000,-1.0000,1.0000,3.2500,359.9999,D65,Φ8mm+,SCE");
    // Starting the search at size - 2 skips the final newline, so rfind finds the start of the
    // last line.
    const std::size_t last = r.out.rfind('\n', r.out.size() - 2) + 1;
    EXPECT_EQ(r.out.substr(last), "P.100000,100000,2024-03-09 14:05:07,0.0000,-1.0000,1.0000,3.2500,359.9999,D65,Φ8mm+,SCE\n");
}

}  // namespace
