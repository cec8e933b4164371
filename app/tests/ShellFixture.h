#pragma once
// A started program in a temporary home, with its own copy of the shipped
// language files and every message box intercepted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "TestHome.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MessageBox.h"
#include "app/shell/OrbinApp.h"

class ShellTest : public ::testing::Test {
public:
    // Runs act on the next modal window once it is shown.
    static void WhenModal(std::function<void(QWidget*)> act)
    {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                timer->stop();
                timer->deleteLater();
                act(w);
            }
        });
        timer->start(5);
    }

protected:
    ShellTest() : program(home.Root() + "program/"), lang(program + "lang/")
    {
        std::filesystem::create_directories(lang);
        for (const char* name : {"lang.zh_CN.xml", "lang.tw_CN.xml", "lang.en_US.xml"})
            std::filesystem::copy_file(std::string(TAVELLA_SOURCE_DIR "/lang/") + name, lang + name);
        App().LanguageSet() = Languages(lang, lang);
        App().SetManualFolder(program);
    }
    ~ShellTest() override { App().CloseMainFrame(); }

    static COrbinApp& App() { return *COrbinApp::Instance(); }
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
    CMainFrame& Frame() { return *App().MainFrame(); }

    TestHome home;
    std::string program;
    std::string lang;
    MessageBoxInterceptor messages;
};
