#pragma once
// How the blur kernels' float results become samples of a channel type.

#include <limits>
#include <type_traits>

namespace Veltrin::Filters {

enum class StoreRule {
    RoundHalfAway, // integers: nearest, halves away from zero; floats clamped to 0..1
    Truncate,      // integers: toward zero, then clamped; floats clamped to 0..1 (NaN kept)
};

template <class T>
T storeSample(float v, StoreRule rule)
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (v < 0.0f)
            v = 0.0f;
        if (v > 1.0f)
            v = 1.0f;
        return T(v);
    } else {
        constexpr float maxV = float(std::numeric_limits<T>::max());
        if (!(v > 0.0f))
            return T(0);
        const float r = rule == StoreRule::RoundHalfAway ? v + 0.5f : v;
        return r >= maxV ? T(maxV) : T(r);
    }
}

} // namespace Veltrin::Filters
