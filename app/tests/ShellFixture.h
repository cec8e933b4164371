#pragma once
// A started program in a temporary home, with its own copy of the shipped
// language files and every message box intercepted.
#include <string>

#include "app/tests/AppFixture.h"

class ShellTest : public AppTest {
protected:
    ShellTest()
        : program(home.Root() + "program/"),
          lang(InstallLanguages({"lang.zh_CN.xml", "lang.tw_CN.xml", "lang.en_US.xml"}))
    {
        App().SetManualFolder(program);
    }

    CMainFrame& Start()
    {
        App().InitInstance();
        return *App().MainFrame();
    }
    void Restart()
    {
        App().CloseMainFrame();
        Start();
    }

    std::string program;
    std::string lang;
};
