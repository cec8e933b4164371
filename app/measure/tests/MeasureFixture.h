#pragma once
// The program against pelvar-sim with helpers for the measurement dialogs: act
// on a dialog once it is up, and read record files back as bytes.
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "app/shell/AppRecords.h"
#include "records/FileNode.h"

class MeasureTest : public ProgramTest {
protected:
    // Runs act on the first modal window of type D once it is shown and no
    // record transfer of its own is running.
    template <typename D>
    static void WhenShown(std::function<void(D*)> act)
    {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (d && !d->property("transferring").toBool()) {
                timer->stop();
                timer->deleteLater();
                act(d);
            }
        });
        timer->start(5);
    }
    // Runs the command; act works on its dialog, which is closed afterwards.
    template <typename D>
    void RunDialog(int id, std::function<void(D*)> act)
    {
        bool acted = false;
        WhenShown<D>([&acted, act](D* d) {
            act(d);
            acted = true;
            d->reject();
        });
        Frame().RunCommand(id);
        EXPECT_TRUE(acted);
    }

    static std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A record file as it must be: the count, then the records.
    static std::string ExpectedFile(const std::vector<T_FILE_NODE>& list)
    {
        const int32_t count = static_cast<int32_t>(list.size());
        std::string bytes(reinterpret_cast<const char*>(&count), 4);
        for (const T_FILE_NODE& r : list) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
        return bytes;
    }
    static std::string RecordFile(int selector) { return AppRecords().Path(selector); }

    std::string WriteMeasurements(const std::string& lines)
    {
        const std::string path = home.Root() + "measurements.txt";
        std::ofstream(path) << lines;
        return path;
    }
};
