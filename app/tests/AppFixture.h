#pragma once
// The program's application object driven from a test in a temporary home,
// every message box intercepted and the main window closed after each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/shell/MainFrame.h"
#include "app/shell/MessageBox.h"
#include "app/shell/OrbinApp.h"
#include "app/tests/TestHome.h"

class AppTest : public ::testing::Test {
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
    ~AppTest() override { App().CloseMainFrame(); }

    static COrbinApp& App() { return *COrbinApp::Instance(); }
    CMainFrame& Frame() { return *App().MainFrame(); }

    // Copies these shipped language files into <home>/program/lang/ and makes that
    // folder the program's shipped and writable language folder; returns it.
    std::string InstallLanguages(std::initializer_list<std::string> names)
    {
        const std::string lang = home.Root() + "program/lang/";
        std::filesystem::create_directories(lang);
        for (const std::string& name : names)
            std::filesystem::copy_file(TAVELLA_SOURCE_DIR "/lang/" + name, lang + name,
                                       std::filesystem::copy_options::overwrite_existing);
        App().LanguageSet() = Languages(lang, lang);
        return lang;
    }

    TestHome home;
    MessageBoxInterceptor messages;
};
