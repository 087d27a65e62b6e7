/*
 * Probes the processor through CPUID, reduces the answer to one of three levels and keeps two
 * process-wide atomic settings beside it. level() runs the probe on its first call and afterwards
 * combines the stored result with the override. streamingStores() reads the other setting, which a
 * scoped object swaps in and later puts back.
 */
#include "datastorage/simd/SimdLevel.h"

#include <atomic>
#include <cpuid.h>

namespace Veltrin::Simd {

namespace {
std::atomic<int> overrideLevel{-1};
std::atomic<int> streaming{0};
} // namespace

int detectLevel()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx) || eax < 1)
        return 0;
    const unsigned maxLeaf = eax;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return 0;
    constexpr unsigned edxMask = 0x07808001u; // FPU, CMOV, MMX, FXSR, SSE, SSE2
    constexpr unsigned ssse3 = 1u << 9;
    if ((edx & edxMask) != edxMask || !(ecx & ssse3))
        return 0;
    // AVX2 also needs the system to save the YMM registers (OSXSAVE, then
    // XCR0 bits 1 and 2).
    constexpr unsigned osxsaveAvx = (1u << 27) | (1u << 28);
    if (maxLeaf < 7 || (ecx & osxsaveAvx) != osxsaveAvx)
        return 1;
    unsigned xcr0 = 0, xcr0High = 0;
    // Executing xgetbv without OSXSAVE raises an invalid-opcode fault, so the ECX test above must
    // stay ahead of it.
    __asm__ volatile("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    if ((xcr0 & 6u) != 6u)
        return 1;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) || !(ebx & (1u << 5)))
        return 1;
    return 2;
}

int level()
{
    static const int detected = detectLevel();
    const int forced = overrideLevel.load(std::memory_order_relaxed);
    return forced >= 0 && forced < detected ? forced : detected;
}

void setLevelOverride(int level) { overrideLevel.store(level, std::memory_order_relaxed); }

bool streamingStores() { return streaming.load(std::memory_order_relaxed) != 0; }

// The exchange returns the old setting in one step, so nested objects unwind correctly when
// destroyed in reverse order.
ScopedStreamingStores::ScopedStreamingStores(bool on) : previous_(streaming.exchange(on ? 1 : 0)) {}

ScopedStreamingStores::~ScopedStreamingStores() { streaming.store(previous_); }

} // namespace Veltrin::Simd
