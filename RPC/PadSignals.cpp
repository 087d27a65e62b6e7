/*
 * Carries the wake-ups between the two sides of the pad in two interchangeable ways: through a
 * pair of named semaphores that must already exist, or through two counters inside the pad. Both
 * forms count, so a post made before anyone waits is kept until it is taken. A successful try or
 * wait takes exactly one wake-up, and only from the slave's count; the master's is only posted
 * here. Semaphore failures become interprocess exceptions carrying errno.
 */
#include "RPC/PadSignals.h"

#include "RPC/RpcLog.h"

#include <boost/interprocess/exceptions.hpp>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <thread>

namespace Veltrin::RPC {
namespace {

[[noreturn]] void throw_system(int err)
{
    throw boost::interprocess::interprocess_exception(boost::interprocess::error_info(err));
}

class SemaphoreSignals final : public PadSignals {
public:
    explicit SemaphoreSignals(const SemaphoreNames& names)
    {
        // Without O_CREAT a missing semaphore is an error, not a new one that nobody else would
        // post.
        master_ = ::sem_open(names.master.c_str(), 0);
        if (master_ == SEM_FAILED)
            throw_system(errno);
        slave_ = ::sem_open(names.slave.c_str(), 0);
        if (slave_ == SEM_FAILED) {
            // The destructor does not run when a constructor throws, so the first semaphore is
            // closed here, and errno is saved first because sem_close may change it.
            const int err = errno;
            ::sem_close(master_);
            throw_system(err);
        }
    }
    ~SemaphoreSignals() override
    {
        ::sem_close(master_);
        ::sem_close(slave_);
    }
    void post_master() override
    {
        if (::sem_post(master_) != 0)
            throw_system(errno);
    }
    void post_slave() override
    {
        if (::sem_post(slave_) != 0)
            throw_system(errno);
    }
    bool try_slave() override
    {
        for (;;) {
            if (::sem_trywait(slave_) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN)
                return false;
            throw_system(errno);
        }
    }
    bool wait_slave(int millis) override
    {
        // sem_timedwait takes an absolute CLOCK_REALTIME time, so one deadline serves all retries
        // and a signal does not lengthen the wait.
        timespec deadline{};
        ::clock_gettime(CLOCK_REALTIME, &deadline);
        deadline.tv_sec += millis / 1000;
        deadline.tv_nsec += long(millis % 1000) * 1000000L;
        // A nanosecond field of a full second or more is rejected with EINVAL. At 0.7 s past a
        // second, 1500 ms first gives 1 s and 1200000000 ns more, then 2 s and 200000000 ns.
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        for (;;) {
            if (::sem_timedwait(slave_, &deadline) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno == ETIMEDOUT)
                return false;
            throw_system(errno);
        }
    }
    const void* master_handle() const override { return master_; }
    const void* slave_handle() const override { return slave_; }

private:
    sem_t* master_ = nullptr;
    sem_t* slave_ = nullptr;
};

class SpinSignals final : public PadSignals {
public:
    explicit SpinSignals(PadView pad) : pad_(pad) {}
    void post_master() override { rpc_log("post_flag_master(), %d\n", pad_.add(RpcMsgPad::OffFlagMaster, 1)); }
    void post_slave() override { rpc_log("post_flag_slave(), %d\n", pad_.add(RpcMsgPad::OffFlagSlave, 1)); }
    bool try_slave() override
    {
        const bool ok = attempt();
        rpc_log(ok ? "try_flag_slave() : ok\n" : "try_flag_slave() : false\n");
        return ok;
    }
    bool wait_slave(int millis) override
    {
        if (attempt())
            return ok();
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            // Polls through attempt rather than try_slave, which would write a log line every
            // millisecond.
            if (attempt())
                return ok();
            if (std::chrono::steady_clock::now() > start + std::chrono::milliseconds(millis)) {
                rpc_log("timed_flag_slave() : false\n");
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    bool ok()
    {
        rpc_log("timed_flag_slave() : ok\n");
        return true;
    }
    bool attempt()
    {
        std::int32_t v = pad_.flag_slave();
        while (v > 0) {
            // Exchanging v for v - 1 only while v is positive keeps a taker from pushing the count
            // below zero: 2 becomes 1, and 0 returns false at once.
            if (pad_.compare_exchange(RpcMsgPad::OffFlagSlave, v, v - 1))
                return true;
        }
        return false;
    }
    PadView pad_;
};

} // namespace

std::unique_ptr<PadSignals> open_semaphore_signals(const SemaphoreNames& names)
{
    return std::make_unique<SemaphoreSignals>(names);
}

std::unique_ptr<PadSignals> make_spin_signals(PadView pad) { return std::make_unique<SpinSignals>(pad); }

} // namespace Veltrin::RPC
