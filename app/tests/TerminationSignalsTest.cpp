// A termination signal reaches the user-interface thread as a Qt signal, and
// the handlers that were there before come back afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <csignal>
#include <vector>

#include "app/shell/TerminationSignals.h"

namespace {

std::atomic<int> earlierHandlerCalls{0};
void EarlierHandler(int) { ++earlierHandlerCalls; }

// SIGHUP handled as given for one test; what was there before comes back after.
class HangUpDisposition {
public:
    explicit HangUpDisposition(void (*handler)(int))
    {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(SIGHUP, &action, &saved_);
    }
    ~HangUpDisposition() { sigaction(SIGHUP, &saved_, nullptr); }

private:
    struct sigaction saved_ {};
};

// The numbers the object reported while events were processed for a moment.
std::vector<int> Delivered(TerminationSignals& termination, int raised, int waitMs = 5000)
{
    std::vector<int> seen;
    const QMetaObject::Connection connection =
        QObject::connect(&termination, &TerminationSignals::terminationRequested, [&](int n) { seen.push_back(n); });
    std::raise(raised);
    QElapsedTimer clock;
    clock.start();
    while (seen.empty() && clock.elapsed() < waitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    QObject::disconnect(connection);
    return seen;
}

TEST(TerminationSignals, EachSignalArrivesOnceOnTheEventLoop)
{
    for (int number : TerminationSignals::kSignals) {
        TerminationSignals termination;
        EXPECT_EQ(Delivered(termination, number), std::vector<int>{number}) << number;
    }
}

TEST(TerminationSignals, TheEarlierHandlerComesBack)
{
    const HangUpDisposition earlier(EarlierHandler);
    {
        TerminationSignals termination;
        EXPECT_EQ(Delivered(termination, SIGHUP), std::vector<int>{SIGHUP});
        EXPECT_EQ(earlierHandlerCalls, 0);
    }
    std::raise(SIGHUP);
    EXPECT_EQ(earlierHandlerCalls, 1);
}

TEST(TerminationSignals, AnIgnoredSignalStaysIgnored)
{
    // As under nohup: a hang-up must neither end the program nor be reported.
    const HangUpDisposition ignored(SIG_IGN);
    TerminationSignals termination;
    EXPECT_TRUE(Delivered(termination, SIGHUP, 300).empty());
    EXPECT_EQ(Delivered(termination, SIGTERM), std::vector<int>{SIGTERM});
}

}  // namespace
