// The AVX-512 probe, in plain code: callable on any processor.
#include "datastorage/simd/NormalPixelsAvx512.h"
#include "datastorage/simd/SimdLevel.h"

#include <cpuid.h>

namespace Veltrin::Simd::Avx512 {

namespace {

bool detect()
{
    // AVX2 first (level 2 checks OSXSAVE and the YMM state), then leaf 7's
    // F, DQ, BW and VL bits and the system saving the opmask and ZMM state
    // (XCR0 bits 5 to 7).
    if (level() < 2)
        return false;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    constexpr unsigned features = (1u << 16) | (1u << 17) | (1u << 30) | (1u << 31);
    if ((ebx & features) != features)
        return false;
    unsigned xcr0 = 0, xcr0High = 0;
    __asm__ volatile("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    return (xcr0 & 0xE6u) == 0xE6u;
}

} // namespace

bool available()
{
    static const bool yes = detect();
    return yes;
}

} // namespace Veltrin::Simd::Avx512
