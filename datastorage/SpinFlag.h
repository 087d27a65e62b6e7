#pragma once
// The one-byte spin locks of the storage (a channel's tile slots, a plane's
// channel slots, a pyramid level's channels). Their holds last nanoseconds
// to a few microseconds, so a waiter spins on the flag. A waiter never
// spins for long, though: with more threads than cores the holder may have
// been taken off its core, and a waiter that only spins keeps its own core
// from the holder for a whole time slice. After a short spin it yields.
#include <atomic>
#include <cstdint>
#include <thread>

namespace Veltrin::DataStorage {

inline void acquireSpinFlag(std::atomic<uint8_t>& flag) noexcept
{
    // About 2 to 20 microseconds of pauses, depending on the processor's pause.
    constexpr int kPausesBeforeYield = 128;
    while (flag.exchange(1, std::memory_order_acquire) != 0) {
        int pauses = 0;
        while (flag.load(std::memory_order_relaxed) != 0) {
            if (++pauses < kPausesBeforeYield) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            } else {
                std::this_thread::yield();
                pauses = 0;
            }
        }
    }
}

inline void releaseSpinFlag(std::atomic<uint8_t>& flag) noexcept
{
    flag.store(0, std::memory_order_release);
}

} // namespace Veltrin::DataStorage
