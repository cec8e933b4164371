// "Check for Updates" in the About box, against the loopback HTTPS server.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <QPushButton>

#include <thread>

#include "app/shell/AboutDlg.h"
#include "app/shell/Commands.h"
#include "app/tests/ShellFixture.h"
#include "app/update/SelfUpdate.h"
#include "app/update/tests/UpdateTestKit.h"

namespace {

using update::CheckOutcome;
using updatetest::ReadText;

// Every test shares one loopback HTTPS server for the whole suite. Each test rewrites the server's
// routes through Publish, so no test can rely on routes left by an earlier one.
class AboutUpdateTest : public ShellTest {
protected:
    static void SetUpTestSuite() { server = std::make_unique<updatetest::HttpsServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        // Every check needs the suite's server, so the test stops at once if the server is not
        // running instead of failing later on a timeout.
        ASSERT_TRUE(server->Running());
        ::setenv("TAVELLA_STANDIN_MARKER", install.Marker().c_str(), 1);
    }

    update::UpdateContext Context()
    {
        update::UpdateContext context;
        context.settings.serverUrl = server->Url();
        context.settings.caFile = server->CaFile();
        context.localVersion = "3.26.3.1";
        context.programPath = install.Program();
        context.installRoot = install.Root();
        context.stateFolder = state.Path() + "/";
        context.pid = 999999;
        context.waitSeconds = 1;
        // The quit hook only records the call, so a test can check that quitting was asked for
        // while the shell stays open.
        context.quit = [this] { quitCalled = true; };
        return context;
    }
    // The publish answer carries a JSON string whose inner object holds version, download URL and
    // title, and /p.zip serves scratch/p.zip. extra is pasted inside that inner object, so it must
    // begin with an escaped comma, for example ,\"fileSize\":123.
    void Publish(const std::string& version, const std::string& extra = "")
    {
        const std::string zip = scratch / "p.zip";
        server->SetRoutes({{"/api/app/appversions/publish",
                            R"({"body":"{\"version\":\")" + version + R"(\",\"url\":\")" + server->Url("/p.zip") +
                                R"(\",\"title\":\"Spring release\")" + extra + R"(}"})"},
                           {"/p.zip", R"({"file":")" + zip + "\"}"}});
    }
    // Opens the About box, clicks "Check for Updates" and closes the box.
    CheckOutcome RunCheck(update::UpdateContext context)
    {
        // Stays Cancelled when the modal handler never runs, so a missing About box shows up as a
        // wrong outcome.
        CheckOutcome outcome = CheckOutcome::Cancelled;
        // The handler is registered before the About action fires. outcome is read only after
        // trigger returns, so the check has finished inside click by then.
        WhenModal([&](QWidget* w) {
            auto* about = qobject_cast<CAboutDlg*>(w);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->CheckButton()->text(), QString::fromUtf8("检查更新"));
            // A screenshot is saved only when this environment variable names a folder.
            if (const char* shots = std::getenv("TAVELLA_TEST_SCREENSHOTS")) about->grab().save(QString(shots) + "/about.png");
            about->SetUpdateContext(context);
            about->CheckButton()->click();
            // LastCheck is read right after click. The test also requires the button to be enabled
            // again once the check is over.
            outcome = about->LastCheck();
            EXPECT_TRUE(about->CheckButton()->isEnabled());
            // reject closes the modal box, which lets trigger return.
            about->reject();
        });
        Frame().Action(cmd::About)->trigger();
        return outcome;
    }

    static inline std::unique_ptr<updatetest::HttpsServer> server;
    updatetest::ScratchFolder scratch;
    updatetest::ScratchFolder state;
    updatetest::ScratchInstallation install;
    bool quitCalled = false;
};

TEST_F(AboutUpdateTest, ANewerVersionIsDownloadedInstalledAndTheProgramQuits)
{
    Start();
    updatetest::WriteZip(scratch / "p.zip", install.UpdateEntries("new"));
    // Publishes the archive's real byte size along with version 3.27.
    Publish("3.27", R"(,\"fileSize\":)" + std::to_string(std::filesystem::file_size(scratch / "p.zip")));
    // The one queued Yes answers the offer, which leads to download, install and the quit hook.
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(RunCheck(Context()), CheckOutcome::Launched);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, QString::fromUtf8("有新版本可用：\n3.26.3.1 -> 3.27\nSpring release"));
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(quitCalled);
    // The marker file ends up holding "new\n" only once the program from the archive has run. On a
    // timeout the update log is printed.
    EXPECT_TRUE(updatetest::WaitUntil([&] { return ReadText(install.Marker()) == "new\n"; }))
        << ReadText(update::UpdateLogPath(state.Path() + "/"));
    EXPECT_EQ(install.Version(), "new");
}

TEST_F(AboutUpdateTest, WhatTheUserIsTold)
{
    Start();
    updatetest::WriteText(scratch / "p.zip", "<html>not a zip</html>");
    struct Case {
        std::string version;
        std::string route;  // of the publish request, when not the normal answer
        MsgAnswer answer;
        CheckOutcome outcome;
        const char* text;
    };
    const Case cases[] = {
        {"3.26.3.1", "", MsgAnswer::Ok, CheckOutcome::UpToDate, "您使用的已经是最新版本。"},
        {"3.26.3", "", MsgAnswer::Ok, CheckOutcome::UpToDate, "您使用的已经是最新版本。"},
        {"", R"({"status":404})", MsgAnswer::Ok, CheckOutcome::Failed, "检查更新失败。\nHTTP 错误 (状态 404)"},
        {"", R"({"body":"{\"version\":\"3.27\"}"})", MsgAnswer::Ok, CheckOutcome::Failed,
         "检查更新失败。\n服务器返回的发布信息无效。"},
        {"3.27", "", MsgAnswer::No, CheckOutcome::Declined, "有新版本可用：\n3.26.3.1 -> 3.27\nSpring release"},
    };
    for (const auto& c : cases) {
        messages.Clear();
        messages.QueueAnswer(c.answer);
        Publish(c.version);
        // Replaces only the publish route that Publish just set. Here /p.zip is dropped as well,
        // since SetRoutes rewrites the whole table.
        if (!c.route.empty()) server->SetRoutes({{"/api/app/appversions/publish", c.route}});
        EXPECT_EQ(RunCheck(Context()), c.outcome) << c.text;
        ASSERT_EQ(messages.Shown().size(), 1u) << c.text;
        EXPECT_EQ(messages.Shown()[0].text, QString::fromUtf8(c.text));
    }
    // A download that is no ZIP archive is refused before anything runs.
    messages.Clear();
    // After Yes, the download gets the HTML text written as p.zip. Two messages are expected: the
    // offer, then the failure. The program is not quit and the old version stays installed.
    messages.QueueAnswer(MsgAnswer::Yes);
    Publish("3.27");
    EXPECT_EQ(RunCheck(Context()), CheckOutcome::Failed);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text, QString::fromUtf8("启动更新程序失败。\n更新包无效 (ZIP)。"));
    EXPECT_FALSE(quitCalled);
    EXPECT_EQ(install.Version(), "old");
}

TEST_F(AboutUpdateTest, AnInstallationTheUserCannotChangeIsLeftToThePackageManager)
{
    Start();
    Publish("3.27");
    update::UpdateContext context = Context();
    // The root does not exist, so the installation counts as not changeable. The offer then shows
    // only an Ok button and a package-manager hint.
    context.installRoot = "/nonexistent/tavella";
    EXPECT_EQ(RunCheck(context), CheckOutcome::ManagedInstallation);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text,
              QString::fromUtf8("有新版本可用：\n3.26.3.1 -> 3.27\nSpring release\n\n"
                                "Tavella 无法修改此安装。请使用系统的软件包管理器进行更新。"));
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::Ok);
}

}  // namespace
