// The record files as the running program meets them: leftovers of killed
// rewrites go at start-up, and a damaged file is kept aside, with a translated
// message naming the copy, before the program first stores into it.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "ShellFixture.h"
#include "app/shell/AppRecords.h"

namespace {

std::string Count(int32_t n)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &n, 4);
    return bytes;
}

std::string Record(const char* name)
{
    T_FILE_NODE r{};
    std::strcpy(r.name, name);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

void MakeOld(const std::string& path)
{
    const std::time_t then = std::time(nullptr) - 120;
    const timespec times[2] = {{then, 0}, {then, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

TEST_F(ShellTest, DamagedSampleFileIsKeptAsideAtTheFirstStoreAndTheUserToldWhere)
{
    std::filesystem::create_directories(home.DataFolder());
    const std::string samples = home.DataFolder() + "SampleData.dat";
    const std::string original = Count(2) + Record("S1") + Record("S2") + Record("S3");
    WriteFile(samples, original);
    WriteFile(samples + ".Ab12Cd", Count(40) + Record("S1"));  // a rewrite killed two minutes ago
    MakeOld(samples + ".Ab12Cd");
    WriteFile(samples + ".Fr35h1", Count(40) + Record("S1"));  // one that may still be running

    Start();
    EXPECT_FALSE(std::filesystem::exists(samples + ".Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(samples + ".Fr35h1"));
    EXPECT_EQ(AppRecords().Count(1), 2u);
    messages.Clear();

    T_FILE_NODE record{};
    std::strcpy(record.name, "S4");
    ASSERT_TRUE(AppRecords().Append(record, 1));
    ASSERT_TRUE(AppRecords().Append(record, 1));
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(home.DataFolder()))
        if (entry.path().filename().string().rfind("SampleData.dat.damaged-", 0) == 0) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), original);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].caption, "Tavella");
    EXPECT_EQ(messages.Shown()[0].text,
              QString::fromUtf8("数据文件已损坏（记录数与文件大小不符）。原文件已原样另存为：") +
                  QString::fromStdString(copies[0]));
    EXPECT_EQ(AppRecords().Count(1), 4u);
}
