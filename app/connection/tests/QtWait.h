#pragma once
// Waiting on a condition while the event loop runs, with a deadline.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

// True as soon as condition holds; false when timeoutMs passed first.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}
