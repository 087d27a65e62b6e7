#pragma once
// The per-sample arithmetic of the darken / lighten blend: of the change from
// the unsharpened sample o to the sharpened sample r, keep the share d when
// it darkens and l otherwise.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Veltrin::Filters {

// The two amounts as fractions. Built from the percents of the record, each
// limited to 0..100 so the blend never extrapolates beyond o and r.
struct DarkLightAmounts {
    float d = 0.8f;
    float l = 0.21f;

    static DarkLightAmounts fromPercent(int darken, int lighten)
    {
        auto frac = [](int v) { return float(v < 0 ? 0 : v > 100 ? 100 : v) / 100.0f; };
        return {frac(darken), frac(lighten)};
    }
};

template <class T>
struct DarkLightSample {
    static T blend(T o, T r, DarkLightAmounts a)
    {
        if constexpr (std::is_integral_v<T>) {
            const float of = float(o), rf = float(r);
            const float v = (rf - of) * (rf < of ? a.d : a.l) + of;
            // Rounded half away from zero, saturated to the sample range.
            const float rv = v < 0.0f ? v - 0.5f : v + 0.5f;
            constexpr float maxv = float(std::numeric_limits<T>::max());
            if (!(rv > 0.0f))
                return T(0);
            if (rv >= maxv)
                return std::numeric_limits<T>::max();
            return T(rv);
        } else if constexpr (std::is_same_v<T, float>) {
            return (r - o) * (r < o ? a.d : a.l) + o;
        } else {
            return (r - o) * (r < o ? double(a.d) : double(a.l)) + o;
        }
    }
};

// One run of n samples; out may alias sharp or src.
template <class T>
void blendDarkLightRun(const T* src, const T* sharp, T* out, int n, DarkLightAmounts a)
{
    for (int i = 0; i < n; ++i)
        out[i] = DarkLightSample<T>::blend(src[i], sharp[i], a);
}

} // namespace Veltrin::Filters
