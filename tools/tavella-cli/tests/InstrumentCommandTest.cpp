// tavella-cli instrument run as a production script would run it, against
// pelvar-sim on a pseudo-terminal: real processes, real record files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "records/RecordFile.h"
#include "records/RecordNames.h"
#include "tools/pelvar-sim/tests/SimProcess.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

// Each test gets a fresh folder under /tmp holding the config home, the captured stderr and any
// record files; the simulators the test starts are owned by sims_.
class InstrumentCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so pattern becomes the created path; the ASSERT
        // ends the test before dir_ is used if creation fails.
        char pattern[] = "/tmp/tavella-cli-instrument-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The simulator registers its port in this process's port table, which the program reads.
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    // sims_ is cleared first so every SimProcess is destroyed before the folder it works in is
    // removed.
    void TearDown() override
    {
        sims_.clear();
        fs::remove_all(dir_);
    }
    // The 4 passed here matches the --com 4 the tests use. The returned reference stays valid when
    // more simulators are added, because the vector moves only the unique_ptrs, not the objects.
    simtest::SimProcess& Sim(std::vector<std::string> args)
    {
        sims_.push_back(std::make_unique<simtest::SimProcess>(dir_.string(), 4, std::move(args)));
        EXPECT_TRUE(sims_.back()->Ready());
        return *sims_.back();
    }
    // Only the program path is quoted; args are pasted raw, so callers quote their own file paths.
    // popen captures only stdout, which is why stderr goes to a file.
    Outcome Run(const std::string& args)
    {
        const std::string cmd =
            std::string("'") + TAVELLA_CLI_PATH + "' " + args + " 2> '" + (dir_ / "err").string() + "'";
        FILE* pipe = popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        // fread returns 0 at end of output, which ends the loop; pipe is assumed non-null.
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        // pclose yields a wait status; a run ended by a signal is reported as -1.
        const int raw = pclose(pipe);
        std::ifstream err(dir_ / "err");
        std::stringstream text;
        text << err.rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out, text.str()};
    }
    // Builds a path inside the test folder; the file need not exist yet.
    std::string File(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
    std::vector<std::unique_ptr<simtest::SimProcess>> sims_;
};

// The output line is L a b C h: C = sqrt(1.25^2 + 3.75^2) = 3.952847, and h = atan2(-3.75, 1.25) +
// 360 = 288.434937. The simulator logs received bytes: "A6 00" for --kind standard and "A6 01"
// without --kind.
TEST_F(InstrumentCommand, MeasurePrintsTheReadingAndInfoTheInstrument)
{
    const std::string readings = File("readings.txt");
    std::ofstream(readings) << "50.5 1.25 -3.75\n";
    simtest::SimProcess& sim = Sim({"--measurements", readings, "--standards", "2"});
    Outcome o = Run("instrument measure --com 4 --kind standard");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "50.500000 1.250000 -3.750000 3.952847 288.434937\n");
    EXPECT_EQ(sim.Count("rx A6 00"), 1);
    o = Run("instrument measure --com 4");
    EXPECT_EQ(sim.Count("rx A6 01"), 1);

    // info reports 3 standards although the simulator began with 2.
    o = Run("instrument info --com 4");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("Model: PV-110 Colorimeter\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Standards: 3\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Black calibrated: no\n"), std::string::npos) << o.out;

    o = Run("instrument calibrate white --com 4");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "white calibration completed\n");
}

// Every --com 4 case exits 2 before any simulator runs, so the command line is checked before a
// port is opened. Only COM9, with nothing registered, reaches exit 3. stdout stays empty in all
// cases.
TEST_F(InstrumentCommand, BadInputMissingInstrumentAndBadFileFailWithAMessage)
{
    const struct {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {"instrument measure", 2, "--com N (1-255) is required"},
        {"instrument measure --com 0", 2, "--com N (1-255) is required"},
        {"instrument measure --com 4 --kind both", 2, "unknown kind 'both'"},
        {"instrument calibrate grey --com 4", 2, "calibrate needs black or white"},
        {"instrument upload --com 4 --kind sample x.dat", 2, "--kind sample needs --standard S"},
        {"instrument upload --com 4 --kind standard", 2, "upload needs one record FILE"},
        {"instrument delete --com 4 --kind sample --standard 70000", 2, "bad standard number '70000'"},
        {"instrument fly --com 4", 2, "unknown action 'fly'"},
        {"instrument measure --com 9", 3, "no instrument on COM9: Device not found"},
    };
    for (const auto& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << ": " << o.err;
        EXPECT_TRUE(o.out.empty()) << c.args;
    }
    // With a simulator running, file problems exit 3, the code also used for a missing instrument,
    // rather than the usage code 2.
    Sim({"--standards", "2"});
    fs::create_directories(File("folder"));
    Outcome o = Run("instrument upload --com 4 --kind standard '" + File("folder") + "'");
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find("is a folder"), std::string::npos) << o.err;
    // The string is built with an explicit length of 7 because it holds NUL bytes, which the plain
    // const char* constructor would stop at.
    std::ofstream(File("short.dat"), std::ios::binary) << std::string("\x05\0\0\0abc", 7);
    o = Run("instrument upload --com 4 --kind standard '" + File("short.dat") + "'");
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find("not a whole record file"), std::string::npos) << o.err;
    EXPECT_TRUE(Run("instrument --help").out.find("upload --kind K") != std::string::npos);
}

// T.dat and S.dat do not exist beforehand; upload creates them. With --prefix X the third standard
// is named X.3 with number 3, and samples for standard 1 are named like Std.1-Sample.2.
TEST_F(InstrumentCommand, UploadNamesRecordsSkipsClashesUnlessOverwriteAndDeletes)
{
    simtest::SimProcess& sim = Sim({"--standards", "3", "--samples", "4"});
    const std::string standards = File("T.dat");
    Outcome o = Run("instrument upload --com 4 --kind standard --prefix X '" + standards + "'");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "stored 3, replaced 0, skipped 0 of 3 records\n");
    records::RecordList list;
    records::ReadRecordFile(standards, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(records::RecordName(list[2]), "X.3");
    EXPECT_EQ(list[2].number, 3);

    const std::string samples = File("S.dat");
    o = Run("instrument upload --com 4 --kind sample --standard 1 '" + samples + "'");
    EXPECT_EQ(o.out, "stored 4, replaced 0, skipped 0 of 4 records\n");
    // Keeps the file's bytes so the clashing upload below can be shown to leave it byte-for-byte
    // unchanged.
    const std::string before = [&] { std::ifstream f(samples, std::ios::binary); std::stringstream s; s << f.rdbuf(); return s.str(); }();
    o = Run("instrument upload --com 4 --kind sample --standard 1 '" + samples + "'");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "stored 0, replaced 0, skipped 4 of 4 records\n");
    EXPECT_NE(o.err.find("skipped Std.1-Sample.2: the name is in"), std::string::npos) << o.err;
    std::ifstream f(samples, std::ios::binary);
    std::stringstream after;
    after << f.rdbuf();
    EXPECT_EQ(after.str(), before);
    o = Run("instrument upload --com 4 --kind sample --standard 1 --overwrite '" + samples + "'");
    EXPECT_EQ(o.out, "stored 0, replaced 4, skipped 0 of 4 records\n");

    // After the delete, which the simulator sees as one "AB 01 00 01", standard 1 has no samples
    // left, so the next upload reports 0 of 0.
    o = Run("instrument delete --com 4 --kind sample --standard 1");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(sim.Count("rx AB 01 00 01"), 1);
    o = Run("instrument upload --com 4 --kind sample --standard 1 '" + samples + "'");
    EXPECT_EQ(o.out, "stored 0, replaced 0, skipped 0 of 0 records\n");
}

// The simulator stops the transfer after 7 of 30 records. The 7 received are still stored, and the
// exit is 1, not the failure code 3.
TEST_F(InstrumentCommand, AnUploadTheInstrumentEndsEarlyStoresWhatCameAndExitsWithOne)
{
    Sim({"--standards", "30", "--end-transfer-after", "7"});
    const Outcome o = Run("instrument upload --com 4 --kind standard '" + File("T.dat") + "'");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "stored 7, replaced 0, skipped 0 of 7 records\n");
    EXPECT_NE(o.err.find("the instrument sent only 7 of 30 records"), std::string::npos) << o.err;
}

}  // namespace
