// The global pool's threads are started one at a time, each only where two
// threads could start, and kept; the pool is never asked for a thread that
// cannot start (it would count it busy for ever, and the application's end
// would wait for it).
#include "kernel/PoolThreads.h"

#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>

using namespace Veltrin;

namespace {

long vmSizeKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7));
    return -1;
}

// Room for small allocations, none for a thread's stack: no thread, and the
// pool never asked for one; once room is back, the next call keeps them.
[[noreturn]] void runWithoutRoomForAThread()
{
    const rlimit tight{rlim_t(vmSizeKiB() + 1024) * 1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &tight) != 0)
        ::_exit(10);
    if (keepPoolThreads())
        ::_exit(1);
    if (QThreadPool::globalInstance()->activeThreadCount() != 0)
        ::_exit(2);
    const rlimit roomy{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &roomy);
    if (!keepPoolThreads())
        ::_exit(3);
    if (!QThreadPool::globalInstance()->waitForDone(2000))
        ::_exit(4);
    ::_exit(0);
}

// Room for a few threads' stacks (8 MiB each, the C library's default here):
// the pool gets fewer threads than it would, limited to those it holds, and
// every task given to it runs; it ends idle.
[[noreturn]] void runWithRoomForAFewThreads()
{
    const rlimit tight{rlim_t(vmSizeKiB() + 5 * 8 * 1024 + 4096) * 1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &tight) != 0)
        ::_exit(10);
    if (!keepPoolThreads())
        ::_exit(1);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int held = pool->maxThreadCount();
    if (QThread::idealThreadCount() > 6 && held >= QThread::idealThreadCount())
        ::_exit(2);
    std::atomic<int> ran{0};
    for (int i = 0; i < 4 * held + 3; ++i)
        pool->start([&ran] { ran.fetch_add(1); });
    if (!pool->waitForDone(5000))
        ::_exit(3);
    if (ran.load() != 4 * held + 3)
        ::_exit(4);
    ::_exit(0);
}

} // namespace

// In a process of its own (started afresh), whatever ran before here.
TEST(PoolThreadsDeathTest, NoRoomForAThreadLeavesThePoolUntouched)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWithoutRoomForAThread(), ::testing::ExitedWithCode(0), "");
}

TEST(PoolThreadsDeathTest, RoomForAFewThreadsGivesThePoolThoseAndNoMore)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWithRoomForAFewThreads(), ::testing::ExitedWithCode(0), "");
}

TEST(PoolThreads, PlentyOfRoomKeepsEveryThread)
{
    ASSERT_TRUE(keepPoolThreads());
    QThreadPool* pool = QThreadPool::globalInstance();
    EXPECT_EQ(pool->expiryTimeout(), -1);
    EXPECT_EQ(pool->maxThreadCount(), std::max(1, QThread::idealThreadCount()));
    EXPECT_TRUE(keepPoolThreads());
    // The application's end would wait for the pool and end its threads.
    poolThreadsEnding();
    EXPECT_TRUE(pool->waitForDone(2000));
    EXPECT_TRUE(keepPoolThreads());
    EXPECT_EQ(pool->maxThreadCount(), std::max(1, QThread::idealThreadCount()));
}
