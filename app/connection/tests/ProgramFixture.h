#pragma once
// The whole program in a private home, its instrument played by pelvar-sim
// processes on pseudo-terminals, every message box intercepted.
#include <QAction>
#include <memory>
#include <string>
#include <vector>

#include "QtWait.h"
#include "app/connection/TheConnection.h"
#include "app/tests/AppFixture.h"
#include "platform/IniFile.h"
#include "tools/pelvar-sim/tests/SimProcess.h"

using simtest::SimProcess;

class ProgramTest : public AppTest {
protected:
    // The simulators go only after the program has let go of their ports.
    ~ProgramTest() override { App().CloseMainFrame(); }

    // Starts the program with one shipped language ("en_US", "zh_CN" or "tw_CN").
    CMainFrame& Start(const std::string& language = "en_US")
    {
        InstallLanguages({"lang." + language + ".xml"});
        App().InitInstance();
        return *App().MainFrame();
    }

    SimProcess& StartSim(int com, std::vector<std::string> args = {})
    {
        sims.push_back(std::make_unique<SimProcess>(home.Root(), com, std::move(args)));
        EXPECT_TRUE(sims.back()->Ready()) << "pelvar-sim on COM" << com << " did not start";
        return *sims.back();
    }
    static std::vector<std::string> Dongle()
    {
        return {"--dongle", "--slave", "Far Unit,C0A8F1000001,-70", "--slave", "Near Unit,C0A8F1000002,-55",
                "--slave", "Also Near,C0A8F1000003,-55"};
    }

    std::string Setting(const char* section, const char* key)
    {
        return platform::ReadProfileString(home.SettingsPath(), section, key, "<missing>");
    }
    void Store(const char* section, const char* key, const char* value)
    {
        platform::WriteProfileString(home.SettingsPath(), section, key, value);
    }
    bool TitleBecomes(const QString& title, int ms = 2000)
    {
        return WaitUntil([&] { return Frame().windowTitle() == title; }, ms);
    }
    QStringList Shown() const
    {
        QStringList texts;
        for (const ShownMessage& m : messages.Shown()) texts << m.text;
        return texts;
    }

    std::vector<std::unique_ptr<SimProcess>> sims;
};
