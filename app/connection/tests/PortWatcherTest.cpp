// Port arrival and removal from the port table and from devices that vanish.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

#include "QtWait.h"
#include "app/tests/TestHome.h"
#include "app/connection/PortWatcher.h"
#include "instrument/transport/PortTable.h"

namespace {

// Reported names, "+COMn" for arrival and "-COMn" for removal, in order.
struct Events {
    // Prefixes each reported name with "+" for arrival or "-" for removal and appends it,
    // preserving signal order.
    explicit Events(PortWatcher& watcher)
    {
        QObject::connect(&watcher, &PortWatcher::portArrived, [this](const QString& n) { seen << "+" + n; });
        QObject::connect(&watcher, &PortWatcher::portRemoved, [this](const QString& n) { seen << "-" + n; });
    }
    QStringList seen;
};

TEST(PortWatcher, ReportsEveryDifferenceOfTheListedPorts)
{
    std::map<int, std::string> ports = {{3, "/dev/pts/1"}, {6, "/dev/pts/2"}};
    // The port list is read from this lambda, so the test changes what the watcher sees by
    // reassigning ports.
    PortWatcher watcher(nullptr, [&] { return ports; });
    Events events(watcher);
    watcher.Start();
    // Start takes the current list as its baseline, so a rescan of the same list reports nothing.
    watcher.Rescan();
    EXPECT_TRUE(events.seen.isEmpty());
    // COM6 vanishes, COM12 appears and COM3 keeps its number with a new path. The expected order
    // shows every removal reported before any arrival.
    ports = {{3, "/dev/pts/7"}, {12, "/dev/ttyUSB0"}};
    watcher.Rescan();
    // COM3 now names another device: it went away and came back.
    EXPECT_EQ(events.seen, (QStringList{"-COM3", "-COM6", "+COM3", "+COM12"}));
}

class PortTableWatch : public ::testing::Test {
protected:
    // Creates an empty regular file under the private home to serve as the port's device path. The
    // temporary stream closes at the end of the statement.
    std::string MakeDevice(const std::string& name)
    {
        const std::string path = home.Root() + name;
        std::ofstream(path) << "";
        return path;
    }
    // Milliseconds until the expected events were seen, or -1.
    qint64 TimeUntil(const Events& events, const QStringList& expected)
    {
        QElapsedTimer clock;
        clock.start();
        return WaitUntil([&] { return events.seen == expected; }, 4000) ? clock.elapsed() : -1;
    }

    TestHome home;
};

TEST_F(PortTableWatch, RegisteringAndLeavingTheTableArePlugAndUnplug)
{
    PortWatcher watcher;
    Events events(watcher);
    watcher.Start();
    const std::string device = MakeDevice("line7");
    ASSERT_TRUE(pelvar::RegisterPort({7, device, "SCI USB2Serial"}));
    qint64 ms = TimeUntil(events, {"+COM7"});
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 2000);
    ASSERT_TRUE(pelvar::UnregisterPort(7, device));
    ms = TimeUntil(events, {"+COM7", "-COM7"});
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 2000);
}

TEST_F(PortTableWatch, ADeviceThatVanishesWithoutLeavingTheTableIsRemoved)
{
    // Registered before the watcher starts, so COM4 belongs to the baseline and is never reported
    // as an arrival.
    const std::string device = MakeDevice("line4");
    ASSERT_TRUE(pelvar::RegisterPort({4, device, "SCI USB2Serial"}));
    PortWatcher watcher;
    Events events(watcher);
    watcher.Start();
    // The table entry stays, and only the file disappears. The watcher still reports removal,
    // alone.
    std::filesystem::remove(device);
    const qint64 ms = TimeUntil(events, {"-COM4"});
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 2000);
}

}  // namespace
