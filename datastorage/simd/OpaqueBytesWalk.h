#pragma once
// The walk of opaqueBytes (OpaqueBytes.h) over a piece's rows, shared by its
// SSE2 and AVX2 forms: Bytes samples a step; the tail of a row goes through
// the same step on a padded copy, so it has the same bits.

#include "datastorage/simd/OpaqueBytes.h"

#include <cstring>

namespace Veltrin::Simd {
namespace {

template <int Bytes, class Step>
inline void walkOpaqueRows(const OpaqueRows& rows, uint8_t* out, const uint8_t* x1, const uint8_t* x2,
                           const Step& step)
{
    // Locals: the stores could otherwise alias the sizes, reloaded each step.
    const int width = rows.width, height = rows.height;
    for (int y = 0; y < height; ++y, out += 64, x1 += 64, x2 += 64) {
        int x = 0;
#pragma GCC unroll 2
        for (; x + Bytes <= width; x += Bytes)
            step(out + x, x1 + x, x2 + x);
        if (x < width) {
            const auto n = std::size_t(width - x);
            alignas(32) uint8_t a[Bytes] = {}, b[Bytes] = {}, r[Bytes];
            std::memcpy(a, x1 + x, n);
            std::memcpy(b, x2 + x, n);
            step(r, a, b);
            std::memcpy(out + x, r, n);
        }
    }
}

// Calls walk with the step of each operation: make<Op, KernelRounding>()
// gives the step.
template <class Walk>
inline void byOperation(const OpaqueRows& rows, const Walk& walk)
{
    switch (rows.op) {
    case OpaqueBytes::SaturatedSum: return walk.template operator()<OpaqueBytes::SaturatedSum, false>();
    case OpaqueBytes::SaturatedDifference: return walk.template operator()<OpaqueBytes::SaturatedDifference, false>();
    case OpaqueBytes::AbsoluteDifference: return walk.template operator()<OpaqueBytes::AbsoluteDifference, false>();
    case OpaqueBytes::Quotient:
        return rows.kernelRounding ? walk.template operator()<OpaqueBytes::Quotient, true>()
                                   : walk.template operator()<OpaqueBytes::Quotient, false>();
    }
}

} // namespace
} // namespace Veltrin::Simd
