#pragma once
// Sample scales of the four numeric channel types, as the blur kernels see
// them: integer samples are 0..max, float and double samples 0..1.

#include <cmath>
#include <cstdint>

namespace Veltrin::Filters {

template <class T>
struct SampleTraits;

template <>
struct SampleTraits<std::uint8_t> {
    static constexpr int channelType = -1;
    static constexpr float maxValue = 255.0f;
    static constexpr bool isInteger = true;
};
template <>
struct SampleTraits<std::uint16_t> {
    static constexpr int channelType = -2;
    static constexpr float maxValue = 65535.0f;
    static constexpr bool isInteger = true;
};
template <>
struct SampleTraits<float> {
    static constexpr int channelType = -3;
    static constexpr float maxValue = 1.0f;
    static constexpr bool isInteger = false;
};
template <>
struct SampleTraits<double> {
    static constexpr int channelType = -4;
    static constexpr float maxValue = 1.0f;
    static constexpr bool isInteger = false;
};

// The channel type code of a sample type.
template <class T>
struct SampleTypeOf {
    static constexpr int value = SampleTraits<T>::channelType;
};

// Sample -> 0..1 (integers divided by their maximum).
template <class T>
inline float toUnit(T v)
{
    if constexpr (SampleTraits<T>::isInteger)
        return float(v) * (1.0f / SampleTraits<T>::maxValue);
    else
        return float(v);
}

// 0..1 -> sample: integers x * max + 0.5 truncated and kept in range; float
// and double unchanged (callers clamp where their Part says so).
template <class T>
inline T fromUnit(float v)
{
    if constexpr (SampleTraits<T>::isInteger) {
        float s = v * SampleTraits<T>::maxValue + 0.5f;
        if (!(s > 0.0f))
            return T(0);
        if (s >= SampleTraits<T>::maxValue)
            return T(SampleTraits<T>::maxValue);
        return T(s);
    } else {
        return T(v);
    }
}

// Raw-scale value -> sample, rounding half away from zero for integers and
// keeping the value inside the type's range (NaN becomes 0 for integers).
template <class T>
inline T roundToSample(float v)
{
    if constexpr (SampleTraits<T>::isInteger) {
        if (!(v > 0.0f))
            return T(0);
        if (v >= SampleTraits<T>::maxValue)
            return T(SampleTraits<T>::maxValue);
        return T(v + 0.5f);
    } else {
        return T(v);
    }
}

// Clamp to 0..1 leaving a NaN as it is.
inline float clampUnit(float v)
{
    if (v < 0.0f)
        return 0.0f;
    if (v > 1.0f)
        return 1.0f;
    return v;
}

} // namespace Veltrin::Filters
