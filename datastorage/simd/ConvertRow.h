#pragma once
// Row converters between 8-bit, 16-bit and float samples.
//
// The scalar formulas below are the reference; the vector converters give
// exactly the same result for every input. Float to integer saturates to
// [0, max] and maps NaN to 0 (one rule in both paths: truncate(x*max + 0.5)
// evaluated in float, clamped before the truncation).
#include <cstdint>

namespace Veltrin::Simd {

// Converts the leading 16 * (count / 16) samples with SSE2 and returns that
// number (0 below 16); the caller converts the rest with the scalar formulas.
// Any alignment (aligned loads when both pointers are 16-byte aligned);
// ordinary stores. D and S are the channel type codes of destination and
// source (-1 uint8, -2 uint16, -3 float).
template <int D, int S>
int convertRow(int count, void* dst, const void* src);

// As convertRow<D, S> with streaming (non-temporal) stores, for runs far
// larger than the caches: 8-bit to float and back at SIMD level 2,
// dst 32-byte aligned (hasStreamingRow). The caller ends its run with a
// store fence. The same results as convertRow.
template <int D, int S>
inline constexpr bool hasStreamingRow = (D == -3 && S == -1) || (D == -1 && S == -3);
template <int D, int S>
int convertRowStreaming(int count, void* dst, const void* src);
template <>
int convertRowStreaming<-3, -1>(int count, void* dst, const void* src);
template <>
int convertRowStreaming<-1, -3>(int count, void* dst, const void* src);

template <>
int convertRow<-1, -2>(int count, void* dst, const void* src);
template <>
int convertRow<-1, -3>(int count, void* dst, const void* src);
template <>
int convertRow<-2, -1>(int count, void* dst, const void* src);
template <>
int convertRow<-2, -3>(int count, void* dst, const void* src);
template <>
int convertRow<-3, -1>(int count, void* dst, const void* src);
template <>
int convertRow<-3, -2>(int count, void* dst, const void* src);

namespace Scalar {

inline constexpr float kInv255f = 1.0f / 255.0f;
inline constexpr float kInv65535f = 1.0f / 65535.0f;
inline constexpr double kInv255d = 1.0 / 255.0;
inline constexpr double kInv65535d = 1.0 / 65535.0;

inline uint8_t u16ToU8(uint16_t x) { return uint8_t((unsigned(x) + 127u) / 257u); }
inline uint16_t u8ToU16(uint8_t x) { return uint16_t(unsigned(x) * 257u); }
inline float u8ToF(uint8_t x) { return float(x) * kInv255f; }
inline float u16ToF(uint16_t x) { return float(x) * kInv65535f; }
inline double u8ToD(uint8_t x) { return double(x) * kInv255d; }
inline double u16ToD(uint16_t x) { return double(x) * kInv65535d; }

// t = x * max + 0.5, clamped to [0, max] (NaN to 0), then truncated.
template <class F>
inline F saturateScaled(F x, F max)
{
    F t = x * max + F(0.5);
    if (!(t > F(0)))
        return F(0);
    return t < max ? t : max;
}
inline uint8_t fToU8(float x) { return uint8_t(saturateScaled(x, 255.0f)); }
inline uint16_t fToU16(float x) { return uint16_t(saturateScaled(x, 65535.0f)); }
inline uint8_t dToU8(double x) { return uint8_t(saturateScaled(x, 255.0)); }
inline uint16_t dToU16(double x) { return uint16_t(saturateScaled(x, 65535.0)); }

} // namespace Scalar

} // namespace Veltrin::Simd
