#pragma once
// The program's application object driven from a test in a temporary home,
// every message box intercepted and the main window closed after each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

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

    TestHome home;
    MessageBoxInterceptor messages;
};
