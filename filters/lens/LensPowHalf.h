#pragma once
// std::pow(y, 0.5f) without the power function, equal to it to the last bit.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Veltrin::Filters {

// The square root rounded once to float agrees with the power except where
// the root lies very near a rounding boundary: the power is computed in
// double and then rounded, and its error before rounding stays below 0.002
// of a unit in the last place (every float in [FLT_MIN, 1] checked). Within
// 0.01 of a unit of a boundary, and outside [FLT_MIN, 1], the power itself
// decides.
inline float lensPowHalf(float y)
{
    if (!(y >= FLT_MIN && y <= 1.0f))
        return std::pow(y, 0.5f);
    const double r = std::sqrt(double(y));
    std::uint64_t bits;
    std::memcpy(&bits, &r, sizeof bits);
    // The 29 bits a double keeps below a float's last place; a boundary lies
    // where they are 2^28.
    constexpr std::int64_t kHalf = std::int64_t(1) << 28;
    constexpr std::int64_t kWindow = (std::int64_t(1) << 29) / 100;
    const std::int64_t off = std::int64_t(bits & ((std::uint64_t(1) << 29) - 1)) - kHalf;
    if (off > -kWindow && off < kWindow)
        return std::pow(y, 0.5f);
    return float(r);
}

} // namespace Veltrin::Filters
