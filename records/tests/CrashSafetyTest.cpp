// A process killed while it rewrites a data file must leave the file holding
// either the old or the new full content, never an empty or half file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "records/RecordFile.h"
#include "records/tests/RecordTestSupport.h"

using namespace testing_support;

namespace {

// count records named R.0, R.1 and so on, numbered from zero, all made with the given L. Two lists
// built with different L values differ in every record.
records::RecordList BigList(float L, std::size_t count) {
    records::RecordList list;
    for (std::size_t i = 0; i < count; ++i) list.push_back(MakeRecord("R." + std::to_string(i), int32_t(i), L));
    return list;
}

// The exact bytes WriteRecordFile is expected to leave: the four-byte count, then the records' raw
// memory.
std::string FileImage(const records::RecordList& list) {
    std::string image = CountBytes(int32_t(list.size()));
    image.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T_FILE_NODE));
    return image;
}

}  // namespace

TEST(CrashSafety, KilledRewritesNeverLeaveAnEmptyOrHalfFile) {
    TempDir dir;
    const std::string path = dir / "SampleData.dat";
    // 20000 and 19999 records give files of 1440004 and 1439932 bytes. A file cut short or left
    // half rewritten therefore matches neither image.
    const records::RecordList oldList = BigList(1.f, 20000), newList = BigList(2.f, 19999);
    const std::string oldImage = FileImage(oldList), newImage = FileImage(newList);
    ASSERT_TRUE(records::WriteRecordFile(path, oldList));

    std::mt19937 rng(7);
    int killedWhileRunning = 0;
    for (int round = 0; round < 20; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child rewrites the file forever, alternating the two lists. Only the SIGKILL below
        // ends it.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            for (bool flip = true;; flip = !flip) {
                records::WriteRecordFile(path, flip ? newList : oldList);
                if (ready[1] >= 0) {  // at least one rewrite done: the parent may now kill
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        char byte;
        // read returns 0 only when every write end is closed. The parent closed its copy above, so
        // this waits until the child has finished its first full rewrite.
        ASSERT_EQ(read(ready[0], &byte, 1), 0);
        close(ready[0]);
        // A random delay of 0 to 20 ms, so the kills land at varied points inside a rewrite.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killedWhileRunning += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;

        const std::string image = ReadBytes(path);
        ASSERT_TRUE(image == oldImage || image == newImage)
            << "round " << round << ": file of " << image.size() << " bytes";
    }
    // Every round must have killed a child that was still running. A child that ended any other
    // way would not count.
    EXPECT_EQ(killedWhileRunning, 20);
}
