/*
 * Checks the process queries against the test program itself and a forked child.
 */
#include <gtest/gtest.h>

#include "platform/ProcessInfo.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace Veltrin::Platform;

TEST(ProcessInfo, MachineFacts)
{
    EXPECT_GE(processorCount(), 1);
    EXPECT_GT(physicalMemoryBytes(), 0u);
    // rfind from position 0 can match only a prefix.
    EXPECT_EQ(osVersionText().rfind("Linux", 0), 0u);
    EXPECT_NE(executablePath().find("test_platform"), std::string::npos);
}

TEST(ProcessInfo, AliveFollowsAChildUntilReaped)
{
    EXPECT_TRUE(processAlive(processId()));
    // To kill(), zero and negative ids mean process groups, not one process.
    EXPECT_FALSE(processAlive(0));
    EXPECT_FALSE(processAlive(-5));
    pid_t child = fork();
    // _exit keeps the child from flushing stdio buffers copied from the parent.
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(processAlive(child)); // a zombie still exists until reaped
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(processAlive(child));
}
