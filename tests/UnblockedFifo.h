#pragma once
// A FIFO in a file's place, for tests of readers that must not open one and
// wait for a writer. Should a reader still be blocked after the grace time,
// the FIFO's write end is opened and closed, so the reader sees an empty
// file and the test ends (failing on its own checks) instead of hanging.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class UnblockedFifo {
public:
    explicit UnblockedFifo(std::string path, std::chrono::milliseconds grace = std::chrono::seconds(5))
        : path_(std::move(path))
    {
        ::unlink(path_.c_str());
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_)
            watchdog_ = std::thread([this, grace] { watch(grace); });
    }
    ~UnblockedFifo()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (watchdog_.joinable())
            watchdog_.join();
        ::unlink(path_.c_str());
    }
    UnblockedFifo(const UnblockedFifo&) = delete;
    UnblockedFifo& operator=(const UnblockedFifo&) = delete;

    bool made() const { return made_; }
    const std::string& path() const { return path_; }
    // Whether a reader had to be let go.
    bool unblocked() const
    {
        std::lock_guard lock(mutex_);
        return unblocked_;
    }

private:
    void watch(std::chrono::milliseconds grace)
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, grace, [this] { return stop_; }))
            return;
        // A non-blocking open for writing succeeds only while a reader has
        // the FIFO open or waits in its open.
        while (!stop_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                unblocked_ = true;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; });
        }
    }

    std::string path_;
    bool made_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool unblocked_ = false;
    std::thread watchdog_;
};
