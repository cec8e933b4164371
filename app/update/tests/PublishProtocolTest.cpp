// The publish service's texts: versions, the publish URL, the request body,
// the answer and the configuration files.
#include <gtest/gtest.h>

#include "app/update/HttpsClient.h"
#include "app/update/PublishProtocol.h"
#include "app/update/UpdateSettings.h"
#include "app/update/tests/UpdateTestKit.h"

namespace {

using namespace update;

TEST(CompareVersions, ReadsDottedNumbersWithMissingPartsAsZero)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Non-digit or empty parts count as zero: "v3" equals "0", "3..1" equals "3.0.1", and ""
    // equals "0.0". "10.0" above "9.99" shows that parts compare as numbers, not as text.
    const Case cases[] = {
        {"3.27", "3.26.3.1", 1},  {"3.26.3.1.0", "3.26.3.1", 0}, {"3.26.3", "3.26.3.1", -1},
        {"v3", "0", 0},           {"3..1", "3.0.1", 0},          {"3.", "3", 0},
        {"10.0", "9.99", 1},      {"", "0.0", 0},                {"3.26.3.1", "3.26.3.1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Each case is also checked with its sides swapped and the sign flipped.
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(PlainVersion, OnlyDigitsAndDots)
{
    for (const char* good : {"3", "3.27", "3.26.3.1"}) EXPECT_TRUE(IsPlainVersion(good)) << good;
    // Refused: empty parts, leading or trailing dots, letters, quotes, spaces, newlines and
    // percent signs.
    for (const char* bad : {"", "3.", ".3", "3..1", "v3", "3.1\"", "3.1 & calc", "3.1\n", "3.1%PATH%"})
        EXPECT_FALSE(IsPlainVersion(bad)) << bad;
}

TEST(PublishUrl, TrailingSeparatorsGoAndThePathIsAddedOnce)
{
    // Trailing slashes are dropped, even a backslash before a slash. A URL that already ends in
    // the publish path does not get it a second time.
    const std::pair<const char*, const char*> cases[] = {
        {"https://u.example:7000/", "https://u.example:7000/api/app/appversions/publish"},
        {"https://u.example:7000\\/", "https://u.example:7000/api/app/appversions/publish"},
        {"https://u.example:7000/api/app/appversions/publish/", "https://u.example:7000/api/app/appversions/publish"},
        {"https://u.example:7000", "https://u.example:7000/api/app/appversions/publish"},
    };
    for (const auto& [server, url] : cases) EXPECT_EQ(BuildPublishUrl(server), url) << server;
}

TEST(PublishBody, FixedFieldsAndTheEscapedLocalVersion)
{
    EXPECT_EQ(BuildPublishBody("3.26.3.1"),
              R"({"appInfoId":"9f71c0d4-52b8-4e6a-b1d7-0c48e2a9f635","curVersion":"3.26.3.1","platformType":1})");
    // The local version is escaped as a JSON string, so a quote and a backslash each get a
    // backslash. appInfoId and platformType stay fixed.
    EXPECT_EQ(BuildPublishBody("3\"\\"),
              R"({"appInfoId":"9f71c0d4-52b8-4e6a-b1d7-0c48e2a9f635","curVersion":"3\"\\","platformType":1})");
}

TEST(PublishAnswer, FieldsEscapesAndRefusals)
{
    auto info = ParsePublishAnswer(
        R"({"title":"Fix \"A\" \u00e9","url":"https:\/\/h\/a.zip","version":"3.27","fileName":"x.zip","fileSize":3000000000})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, "Fix \"A\" \xC3\xA9");
    EXPECT_EQ(info->url, "https://h/a.zip");
    EXPECT_EQ(info->version, "3.27");
    EXPECT_EQ(info->fileName, "x.zip");
    EXPECT_EQ(info->fileSize, 3000000000LL);
    info = ParsePublishAnswer(R"({"url":"https://h/a.zip","version":"4"})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileSize, 0);
    EXPECT_EQ(info->title, "");

    for (const char* bad : {
             R"({"version":"3.27"})",                                  // no url
             R"({"url":"https://h/a.zip"})",                            // no version
             R"({"url":"https://h/a.zip","version":3.27})",             // version not a string
             R"({"url":"https://h/a.zip","version":"3.27\"&x"})",       // not digits and dots
             R"({"url":"https://h/a.zip","version":"3.27","fileSize":"12"})",
             R"({"url":"https://h/a.zip","version":"3.27","fileSize":-1})",
             R"({"url":"https://h/a.zip","version":"3.27","fileSize":1.5})",
             R"({"url":"https://h/a.zip","version":"3.27","title":7})",
             R"(["url","version"])", "not json", ""})
        EXPECT_FALSE(ParsePublishAnswer(bad)) << bad;
    // An answer longer than kMaxPublishAnswer is refused even though it is otherwise valid.
    EXPECT_FALSE(ParsePublishAnswer(R"({"url":"https://h/a.zip","version":"3.27","title":")" +
                                    std::string(kMaxPublishAnswer, 'a') + "\"}"));
}

TEST(UpdateSettings, AppConfigFirstThenUpdateJsonThenTheDefault)
{
    updatetest::ScratchFolder folder;
    const std::string dir = folder.Path() + "/";
    EXPECT_EQ(LoadUpdateSettings(dir).serverUrl, kDefaultServerUrl);
    // Update.json is read even with a UTF-8 byte order mark in front.
    updatetest::WriteText(dir + "Update.json", "\xEF\xBB\xBF{\"ServerUrl\":\"https://second:7000\",\"CaFile\":\"/ca.pem\"}");
    EXPECT_EQ(LoadUpdateSettings(dir).serverUrl, "https://second:7000");
    EXPECT_EQ(LoadUpdateSettings(dir).caFile, "/ca.pem");
    // An empty ServerUrl in AppConfig.json does not override Update.json.
    updatetest::WriteText(dir + "AppConfig.json", "{\"ServerUrl\":\"\"}");
    EXPECT_EQ(LoadUpdateSettings(dir).serverUrl, "https://second:7000");
    updatetest::WriteText(dir + "AppConfig.json", "{\"ServerUrl\":\"https:\\/\\/first\"}");
    EXPECT_EQ(LoadUpdateSettings(dir).serverUrl, "https://first");
    // Once AppConfig.json supplies the URL, caFile is empty. So settings come from one file and
    // are not merged field by field.
    EXPECT_EQ(LoadUpdateSettings(dir).caFile, "");
}

TEST(ProgressPercent, SixtyFourBitsAndCapped)
{
    // A total of 0 gives -1. Values above 32 bits still work: 3e9 of 4e9 gives 75. Going past the
    // total is capped at 100.
    EXPECT_EQ(ProgressPercent(10, 0), -1);
    EXPECT_EQ(ProgressPercent(50, 200), 25);
    EXPECT_EQ(ProgressPercent(3'000'000'000LL, 4'000'000'000LL), 75);
    EXPECT_EQ(ProgressPercent(500, 200), 100);
}

}  // namespace
