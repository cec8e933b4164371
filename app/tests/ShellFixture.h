#pragma once
// A started program in a temporary home, with its own copy of the shipped
// language files and every message box intercepted.
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "app/shell/Commands.h"
#include "app/shell/LanguageSettingDlg.h"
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
    // Chooses a language by its shown name in "Language Setting".
    static void SwitchLanguageTo(CMainFrame& frame, const QString& displayName)
    {
        WhenModal([displayName](QWidget* w) {
            auto* dialog = qobject_cast<CLanguageSettingDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            const auto items = dialog->List()->findItems(displayName, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            dialog->List()->setCurrentItem(items.front());
            dialog->findChild<QPushButton*>("1")->click();
        });
        frame.Action(cmd::LanguageSetting)->trigger();
    }

    std::string program;
    std::string lang;
};
