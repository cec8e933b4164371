// Update archives are accepted only whole and with plain, relative entries.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/update/SafeZip.h"
#include "app/update/tests/UpdateTestKit.h"

namespace {

using namespace update;
using updatetest::ReadText;
using updatetest::WriteText;
using updatetest::ZipEntry;

TEST(SafeZip, EntryNames)
{
    // Only whole ".." parts are refused, so "a..b/c" and "./x" pass. Backslash-separated "..",
    // absolute paths, empty names and newlines are refused.
    for (const char* good : {"bin/Tavella", "share/tavella/lang/lang.en_US.xml", "a..b/c", "bin/", "./x"})
        EXPECT_TRUE(IsSafeEntryName(good)) << good;
    for (const char* bad : {"", "/etc/passwd", "../x", "bin/../../x", "bin/..", "..", "a\\..\\b", "a\nb"})
        EXPECT_FALSE(IsSafeEntryName(bad)) << bad;
}

TEST(SafeZip, BadArchivesAreRefusedAndNothingIsWrittenOutside)
{
    updatetest::ScratchFolder scratch;
    // The third values are Unix st_mode bits: 0120777 is a symlink, 010644 a FIFO and 040755 a
    // directory. An archive that holds only a directory has no file and is refused.
    const std::vector<std::pair<const char*, std::vector<ZipEntry>>> cases = {
        {"dot-dot", {{"bin/Tavella", "x"}, {"../escaped", "x"}}},
        {"nested dot-dot", {{"bin/../../escaped", "x"}}},
        {"absolute", {{"/tmp/escaped", "x"}}},
        {"symlink", {{"bin/Tavella", "x"}, {"lib/libPelvar.so", "/etc/passwd", 0120777}}},
        {"fifo", {{"bin/pipe", "", 010644}}},
        {"no file", {{"bin/", "", 040755}}},
    };
    for (const auto& [what, entries] : cases) {
        const std::string zip = scratch / (std::string(what) + ".zip");
        updatetest::WriteZip(zip, entries);
        EXPECT_FALSE(CheckUpdateArchive(zip).ok) << what;
        // Staging sits one level down in "<what>-staging/inner", so an entry with ".." would land
        // in "<what>-staging/escaped". The test checks that this path does not exist.
        const std::string staging = scratch / (std::string(what) + "-staging/inner");
        std::filesystem::create_directories(staging);
        EXPECT_FALSE(ExtractArchive(zip, staging, scratch.Path()).ok) << what;
        EXPECT_FALSE(std::filesystem::exists(scratch / (std::string(what) + "-staging/escaped"))) << what;
        EXPECT_FALSE(std::filesystem::exists("/tmp/escaped"));
    }
}

TEST(SafeZip, DamagedOrForeignFilesAreRefused)
{
    updatetest::ScratchFolder scratch;
    const std::string good = scratch / "good.zip";
    // WriteZip stores entries uncompressed, so the entry's text appears as is in the archive
    // bytes.
    updatetest::WriteZip(good, {{"bin/Tavella", "the program bytes"}, {"lib/libPelvar.so", "library"}});
    ASSERT_TRUE(CheckUpdateArchive(good).ok);
    const std::string zip = ReadText(good);

    std::string damaged = zip;
    damaged[damaged.find("program")] = 'P';  // stored entry: the CRC no longer matches
    // Refused: a CRC mismatch, a cut tail, a bare local-header signature, an HTML page, and "PK"
    // followed by junk.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"crc", damaged},
        {"truncated", zip.substr(0, zip.size() - 30)},
        {"short", "PK\x03\x04"},
        {"html", "<html><body>Not found</body></html>"},
        {"pk junk", "PK" + std::string(100, 'j')},
    };
    for (const auto& [what, bytes] : cases) {
        const std::string path = scratch / (std::string(what) + ".zip");
        WriteText(path, bytes);
        EXPECT_FALSE(CheckUpdateArchive(path).ok) << what;
    }
    EXPECT_FALSE(CheckUpdateArchive(scratch / "missing.zip").ok);
    // An expected size one byte short of the real one is refused, and the exact size passes.
    EXPECT_FALSE(CheckUpdateArchive(good, static_cast<std::int64_t>(zip.size()) - 1).ok);
    EXPECT_TRUE(CheckUpdateArchive(good, static_cast<std::int64_t>(zip.size())).ok);
}

TEST(SafeZip, ExtractionKeepsModesAndMakesReplacedProgramsExecutable)
{
    updatetest::ScratchFolder scratch;
    // The installed tool has mode 0755, which the entry without a mode must take over.
    WriteText(scratch / "root/bin/tool", "old", 0755);
    const std::string zip = scratch / "u.zip";
    updatetest::WriteZip(zip, {{"bin/Tavella", "prog", 0104777},  // setuid and world-writable are dropped
                               {"bin/tool", "new tool", 0},          // no Unix mode: follows the installed file
                               {"share/tavella/lang/", "", 040755},
                               {"share/tavella/lang/lang.en_US.xml", "<TS/>", 0}});
    const std::string staging = scratch / "staging";
    std::filesystem::create_directories(staging);
    const ZipReport report = ExtractArchive(zip, staging, scratch / "root");
    ASSERT_TRUE(report.ok) << report.reason;
    EXPECT_EQ(report.filesWritten, 3);
    auto mode = [](const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // Keeps the permission and special bits and drops the file-type bits.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(staging + "/bin/Tavella"), 0755u);
    EXPECT_EQ(mode(staging + "/bin/tool"), 0755u);
    // A new file with no Unix mode and nothing installed under its name gets 0644.
    EXPECT_EQ(mode(staging + "/share/tavella/lang/lang.en_US.xml"), 0644u);
    EXPECT_EQ(ReadText(staging + "/bin/tool"), "new tool");
}

}  // namespace
