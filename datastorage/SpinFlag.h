#pragma once
// The one-byte spin locks of the storage (a channel's tile slots, a plane's
// channel slots, a pyramid level's channels). Their holds last nanoseconds
// to a few microseconds, so a waiter spins on the flag. A waiter never
// spins for long, though: with more threads than cores the holder may have
// been taken off its core, and a waiter that only spins keeps its own core
// from the holder for a whole time slice. After a short spin it yields.
// The same step serves other waits that are expected to end within
// microseconds.
#include <atomic>
#include <cstdint>
#include <thread>

namespace Veltrin::DataStorage {

// One step of a short spin wait: a pause, and every 128th step (about 2 to
// 20 microseconds, depending on the processor's pause) a yield of the core
// instead. Returns true when it yielded.
inline bool spinPause(int& pauses) noexcept
{
    constexpr int kPausesBeforeYield = 128;
    if (++pauses < kPausesBeforeYield) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        return false;
    }
    pauses = 0;
    std::this_thread::yield();
    return true;
}

inline void acquireSpinFlag(std::atomic<uint8_t>& flag) noexcept
{
    while (flag.exchange(1, std::memory_order_acquire) != 0) {
        int pauses = 0;
        while (flag.load(std::memory_order_relaxed) != 0)
            spinPause(pauses);
    }
}

inline void releaseSpinFlag(std::atomic<uint8_t>& flag) noexcept { flag.store(0, std::memory_order_release); }

// Holds a spin flag for its lifetime.
class SpinFlagGuard {
public:
    explicit SpinFlagGuard(std::atomic<uint8_t>& flag) noexcept : flag_(flag) { acquireSpinFlag(flag_); }
    ~SpinFlagGuard() { releaseSpinFlag(flag_); }
    SpinFlagGuard(const SpinFlagGuard&) = delete;
    SpinFlagGuard& operator=(const SpinFlagGuard&) = delete;

private:
    std::atomic<uint8_t>& flag_;
};

} // namespace Veltrin::DataStorage
