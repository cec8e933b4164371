// The publish request and the download against a real HTTPS server on
// loopback whose certificate comes from a test CA.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <memory>

#include "app/update/HttpsClient.h"
#include "app/update/SafeZip.h"
#include "app/update/tests/UpdateTestKit.h"

namespace {

using namespace update;
using updatetest::ReadText;
using updatetest::WriteText;

// Publish requests go to this path, and the routes are keyed by it.
constexpr const char* kPublish = "/api/app/appversions/publish";

class HttpsClientTest : public ::testing::Test {
protected:
    // One server serves the whole suite, and each test sets its own routes.
    static void SetUpTestSuite() { server = std::make_unique<updatetest::HttpsServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override { ASSERT_TRUE(server->Running()); }

    // The timeouts are short: connect 5 s, low speed 2 s, whole request 3 s. A route that stalls
    // for 30 s therefore fails well inside the 15-second bound checked below.
    UpdateSettings Settings() const
    {
        UpdateSettings settings;
        settings.serverUrl = server->Url();
        settings.caFile = server->CaFile();
        settings.connectTimeoutSeconds = 5;
        settings.lowSpeedSeconds = 2;
        settings.requestTimeoutSeconds = 3;
        return settings;
    }
    // Replaces the whole route table, so any /p.zip route disappears too.
    void Publish(const std::string& route) { server->SetRoutes({{kPublish, route}}); }

    static inline std::unique_ptr<updatetest::HttpsServer> server;
    updatetest::ScratchFolder scratch;
};

TEST_F(HttpsClientTest, AnswerWithEscapesIsDecodedAndTheBodyIsTheFixedRequest)
{
    const std::string request = scratch / "request.json";
    Publish(R"({"body":"{\"title\":\"Caf\\u00e9 \\\"2\\\"\",\"url\":\"https:\\/\\/h\\/p.zip\",\"version\":\"3.27\",\"fileSize\":42}","record":")" +
            request + "\"}");
    const PublishResult result = RequestLatestVersion(Settings(), "3.26.3.1");
    ASSERT_EQ(result.error.code, 0);
    EXPECT_EQ(result.info.version, "3.27");
    EXPECT_EQ(result.info.url, "https://h/p.zip");
    EXPECT_EQ(result.info.title, "Caf\xC3\xA9 \"2\"");
    EXPECT_EQ(result.info.fileSize, 42);
    EXPECT_EQ(ReadText(request),
              R"({"appInfoId":"9f71c0d4-52b8-4e6a-b1d7-0c48e2a9f635","curVersion":"3.26.3.1","platformType":1})");
}

TEST_F(HttpsClientTest, FailuresOfThePublishRequestGiveTheirCodes)
{
    struct Case {
        const char* route;
        int code;
        unsigned detail;
    };
    // A 404 gives kHttpStatus with detail 404. A missing url, a version with ";reboot" in it and a
    // non-JSON body each give kInvalidPublishResponse with detail 0.
    const Case cases[] = {
        {R"({"status":404,"body":"gone"})", kHttpStatus, 404},
        {R"({"body":"{\"version\":\"3.27\"}"})", kInvalidPublishResponse, 0},
        {R"({"body":"{\"version\":\"3.27;reboot\",\"url\":\"https://h/p.zip\"}"})", kInvalidPublishResponse, 0},
        {R"({"body":"<html>"})", kInvalidPublishResponse, 0},
    };
    for (const auto& c : cases) {
        Publish(c.route);
        const PublishResult result = RequestLatestVersion(Settings(), "3.26.3.1");
        EXPECT_EQ(result.error.code, c.code) << c.route;
        EXPECT_EQ(result.error.detail, c.detail) << c.route;
    }
    // An answer body of 70000 characters must fail as kReadResponse rather than as a parse error.
    Publish(R"({"body":")" + std::string(70000, 'x') + "\"}");
    EXPECT_EQ(RequestLatestVersion(Settings(), "3.26.3.1").error.code, kReadResponse);
    // An empty local version gives its own code.
    EXPECT_EQ(RequestLatestVersion(Settings(), "").error.code, kInvalidLocalVersion);
}

TEST_F(HttpsClientTest, OnlyVerifiedHttpsIsSpoken)
{
    Publish(R"({"body":"{\"version\":\"3.27\",\"url\":\"https://h/p.zip\"}"})");
    UpdateSettings plain = Settings();
    // A plain http server URL is refused as an invalid URL, before any connection.
    plain.serverUrl = "http://127.0.0.1:1";
    EXPECT_EQ(RequestLatestVersion(plain, "3.26.3.1").error.code, kInvalidServerUrl);
    UpdateSettings systemStore = Settings();
    // With no CA file, verification falls back to the system store, and the handshake fails.
    systemStore.caFile.clear();  // the test CA is not in the system's store
    EXPECT_EQ(RequestLatestVersion(systemStore, "3.26.3.1").error.code, kConnectFailed);

    // A second server in its own folder, with a self-signed certificate instead of the test CA.
    updatetest::HttpsServer selfSigned(true);
    ASSERT_TRUE(selfSigned.Running());
    selfSigned.SetRoutes({{kPublish, R"({"body":"{\"version\":\"3.27\",\"url\":\"https://h/p.zip\"}"})"}});
    UpdateSettings other = Settings();
    other.serverUrl = selfSigned.Url();
    EXPECT_EQ(RequestLatestVersion(other, "3.26.3.1").error.code, kConnectFailed);
    other.caFile = selfSigned.Folder() + "/server.pem";  // trusting exactly that certificate works
    // Naming the server's own certificate as the CA file lets verification succeed.
    EXPECT_EQ(RequestLatestVersion(other, "3.26.3.1").error.code, 0);
}

TEST_F(HttpsClientTest, AStallingServerTimesOut)
{
    // The route stalls for 30 s, and the 3-second request timeout must end the request first.
    Publish(R"({"stall":30})");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RequestLatestVersion(Settings(), "3.26.3.1").error.code, kRequestFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
}

TEST_F(HttpsClientTest, DownloadWritesTheWholeFileWithProgress)
{
    const std::string source = scratch / "source.zip";
    // 300000 bytes make a download long enough for the progress callback to run.
    updatetest::WriteZip(source, {{"bin/Tavella", std::string(300000, 'x')}});
    server->SetRoutes({{"/p.zip", R"({"file":")" + source + "\"}"}});
    UpdateInfo info;
    info.url = server->Url("/p.zip");
    info.fileSize = static_cast<std::int64_t>(std::filesystem::file_size(source));
    std::int64_t last = 0;
    int calls = 0;
    const std::string archive = scratch / "Tavella-Update.zip";
    // A file already sits at the target path, and it must be replaced, not appended to.
    WriteText(archive, "an older archive");
    ASSERT_EQ(DownloadUpdate(Settings(), info, archive, [&](std::int64_t n) { last = n, ++calls; }).code, 0);
    EXPECT_EQ(ReadText(archive), ReadText(source));
    // The last progress value equals the full file size.
    EXPECT_EQ(last, info.fileSize);
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(CheckUpdateArchive(archive, info.fileSize).ok);
    // The size check passes only with the exact byte count. One byte more is refused.
    EXPECT_FALSE(CheckUpdateArchive(archive, info.fileSize + 1).ok);
}

TEST_F(HttpsClientTest, DownloadFailuresDeleteThePartialFile)
{
    const std::string source = scratch / "source.zip";
    updatetest::WriteZip(source, {{"bin/Tavella", std::string(300000, 'x')}});
    struct Case {
        std::string route;
        int code;
    };
    // Cutting the reply after 1000 bytes and stalling the reply both give kReadDownload. In each
    // case the partial file must be removed.
    const Case cases[] = {
        {R"({"file":")" + source + R"(","truncate":1000})", kReadDownload},
        {R"({"stall":30})", kReadDownload},
    };
    UpdateInfo info;
    info.url = server->Url("/p.zip");
    const std::string archive = scratch / "Tavella-Update.zip";
    for (const auto& c : cases) {
        server->SetRoutes({{"/p.zip", c.route}});
        EXPECT_EQ(DownloadUpdate(Settings(), info, archive).code, c.code) << c.route;
        EXPECT_FALSE(std::filesystem::exists(archive)) << c.route;
    }
    // Plain http is refused as an invalid download URL, and an empty URL has its own code.
    info.url = "http://127.0.0.1:1/p.zip";
    EXPECT_EQ(DownloadUpdate(Settings(), info, archive).code, kInvalidDownloadUrl);
    info.url = "";
    EXPECT_EQ(DownloadUpdate(Settings(), info, archive).code, kEmptyDownloadUrl);
    info.url = server->Url("/p.zip");
    // The target folder does not exist, so creating the file fails.
    EXPECT_EQ(DownloadUpdate(Settings(), info, scratch / "no folder/x.zip").code, kCreateFile);
}

TEST_F(HttpsClientTest, AnErrorPageIsSavedAndThenRefusedAsNoZip)
{
    server->SetRoutes({{"/p.zip", R"({"status":404,"body":"<html>Not found, sorry, no such package</html>"})"}});
    UpdateInfo info;
    info.url = server->Url("/p.zip");
    const std::string archive = scratch / "Tavella-Update.zip";
    // An HTTP 404 from the download is still saved with code 0. Only the archive check refuses the
    // HTML page that was saved.
    ASSERT_EQ(DownloadUpdate(Settings(), info, archive).code, 0);
    EXPECT_FALSE(CheckUpdateArchive(archive).ok);
}

TEST_F(HttpsClientTest, ACancelledDownloadLeavesNoFile)
{
    server->SetRoutes({{"/p.zip", R"({"stall":30})"}});
    UpdateInfo info;
    info.url = server->Url("/p.zip");
    // The cancel flag is already set before the call, so the download ends as cancelled and leaves
    // no file.
    std::atomic<bool> cancel{true};
    const std::string archive = scratch / "Tavella-Update.zip";
    const UpdateError error = DownloadUpdate(Settings(), info, archive, {}, &cancel);
    EXPECT_TRUE(error.cancelled);
    EXPECT_FALSE(std::filesystem::exists(archive));
}

}  // namespace
