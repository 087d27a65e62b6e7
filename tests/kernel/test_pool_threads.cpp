// The global pool's threads are started once and kept; where none can start,
// the pool is never asked for one (it would count it busy for ever, and the
// application's end would wait for it).
#include "kernel/PoolThreads.h"

#include <QThreadPool>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

using namespace Veltrin;

namespace {

long vmSizeKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

// Room for small allocations, none for a thread's stack: no thread, and the
// pool never asked for one; the first outcome stands once room is back.
[[noreturn]] void runWithoutRoomForAThread() {
    const rlimit tight{rlim_t(vmSizeKiB() + 1024) * 1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &tight) != 0) ::_exit(10);
    if (keepPoolThreads()) ::_exit(1);
    if (QThreadPool::globalInstance()->activeThreadCount() != 0) ::_exit(2);
    const rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &roomy);
    if (keepPoolThreads()) ::_exit(3);
    if (!QThreadPool::globalInstance()->waitForDone(1000)) ::_exit(4);
    ::_exit(0);
}

}  // namespace

// In a process of its own (started afresh), whatever ran before here.
TEST(PoolThreadsDeathTest, NoRoomForAThreadLeavesThePoolUntouched) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWithoutRoomForAThread(), ::testing::ExitedWithCode(0), "");
}

TEST(PoolThreads, PlentyOfRoomKeepsEveryThread) {
    ASSERT_TRUE(keepPoolThreads());
    QThreadPool* pool = QThreadPool::globalInstance();
    EXPECT_EQ(pool->expiryTimeout(), -1);
    EXPECT_TRUE(pool->waitForDone(2000));
    EXPECT_TRUE(keepPoolThreads());
}
