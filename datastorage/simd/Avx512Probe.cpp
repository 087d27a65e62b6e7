// The AVX-512 probe, in plain code: callable on any processor.
#include "datastorage/simd/NormalPixelsAvx512.h"

namespace Veltrin::Simd::Avx512 {

bool available()
{
    // libgcc's probe also checks that the system saves the AVX-512 state.
    static const bool yes = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq");
    return yes;
}

} // namespace Veltrin::Simd::Avx512
