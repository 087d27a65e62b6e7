#pragma once
// Converters between stored pixels and the 16-bit working pixel of a
// transform. An input converter unpacks one pixel of n samples (colour and
// extra channels) into working slots; an output converter packs one. The
// sample rules and order variants are templates so that every processor
// (chosen at run time or fixed at compile time) shares one implementation.
//
// Working layout: colour values at slots 0..C-1 (one colour channel fills
// slots 0, 1 and 2 on input); input extra channels at slot max(C, 3), output
// extra channels at slot C. Lab is L 0..100 at 0..65280, a and b
// (value + 128) * 256.
#include "datastorage/ColorFormat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Veltrin::CMM {

inline constexpr int kWorkingChannels = 16;

using InputConverter = const uint8_t* (*)(const uint8_t* src, uint16_t* w, int n);
using OutputConverter = uint8_t* (*)(const uint16_t* w, uint8_t* dst, int n);

namespace Conv {

// Sample rules. Index is the channel's place in natural order, which only the
// float Lab rule looks at (channels 0..2 are L, a, b; the rest extra).
struct U8 {
    using Sample = uint8_t;
    static uint16_t In(uint8_t v, int) { return uint16_t(v * 257u); }
    static uint8_t Out(uint16_t w, int) { return uint8_t((w + 127u) / 257u); }
};

struct U16 {
    using Sample = uint16_t;
    static uint16_t In(uint16_t v, int) { return v; }
    static uint16_t Out(uint16_t w, int) { return w; }
};

// x + 0.5 truncated (x - 0.5 for negatives, which clamp to 0); NaN gives 0.
inline uint16_t RoundToWorking(float x)
{
    if (!(x > 0.0f))
        return 0;
    if (x >= 65535.0f)
        return 65535;
    return uint16_t(x + 0.5f);
}

struct F32 {
    using Sample = float;
    static uint16_t In(float v, int) { return RoundToWorking(v * 65535.0f); }
    static float Out(uint16_t w, int) { return float(w) * (1.0f / 65535.0f); }
};

// CIE float Lab on the first three channels.
struct F32Lab {
    using Sample = float;
    static constexpr float kMaxAB = 127.99610137939453f;
    static uint16_t In(float v, int i)
    {
        if (i >= 3)
            return F32::In(v, i);
        // The comparisons also send NaN to 0.
        if (i == 0)
            return !(v >= 0.0f) ? 0 : RoundToWorking(std::fmin(v, 100.0f) * 652.8f);
        return !(v >= -128.0f) ? 0 : RoundToWorking((std::fmin(v, kMaxAB) + 128.0f) * 256.0f);
    }
    static float Out(uint16_t w, int i)
    {
        if (i >= 3)
            return F32::Out(w, i);
        if (i == 0)
            return float(w) * (100.0f / 65280.0f);
        return float(w) * (1.0f / 256.0f) - 128.0f;
    }
};

// Order variants; the first four are the values of the two order bits.
enum Order { kNatural = 0, kReverse = 1, kLastFirst = 2, kBoth = 3, kSingle = 4, kSingleReverse = 5 };

// The converters make.template operator()<Ord>() gives for the first N order
// variants, indexed by the variant (N = 4: by the two order bits).
template <class Fn, int N, class Make>
constexpr std::array<Fn, N> OrderTable(Make make)
{
    return [&]<int... Ord>(std::integer_sequence<int, Ord...>)
    {
        return std::array<Fn, N>{make.template operator()<Ord>()...};
    }
    (std::make_integer_sequence<int, N>{});
}

// Memory position of natural channel i of n.
constexpr int MemoryIndex(int order, int i, int n)
{
    switch (order) {
    case kReverse: return n - 1 - i;
    case kLastFirst: return i < n - 1 ? i + 1 : 0;
    case kBoth: return i < n - 1 ? n - 2 - i : n - 1;
    default: return i;
    }
}

template <class T>
inline T Load(const uint8_t* p, int i)
{
    T v;
    std::memcpy(&v, p + size_t(i) * sizeof(T), sizeof(T));
    return v;
}

template <class T>
inline void Store(uint8_t* p, int i, T v)
{
    std::memcpy(p + size_t(i) * sizeof(T), &v, sizeof(T));
}

// Where a pixel's samples lie, by memory position: one after another at one
// address, or each in its own plane (sample i of pixel k at planes[i], k
// elements in). One set of conversion templates serves both.
struct InterleavedIn {
    const uint8_t* p;
    template <class T>
    T get(int i) const
    {
        return Load<T>(p, i);
    }
};

struct InterleavedOut {
    uint8_t* p;
    template <class T>
    void put(int i, T v) const
    {
        Store<T>(p, i, v);
    }
};

struct PlanarIn {
    const uint8_t* const* planes;
    size_t k;
    template <class T>
    T get(int i) const
    {
        return Load<T>(planes[i], int(k));
    }
};

struct PlanarOut {
    uint8_t* const* planes;
    size_t k;
    template <class T>
    void put(int i, T v) const
    {
        Store<T>(planes[i], int(k), v);
    }
};

template <class Rule, int Ord, class Src>
void ReadPixelFrom(const Src& src, uint16_t* w, int n)
{
    using S = typename Rule::Sample;
    if constexpr (Ord == kSingle || Ord == kSingleReverse) {
        const int g = Ord == kSingle ? 0 : n - 1;
        w[0] = w[1] = w[2] = Rule::In(src.template get<S>(g), 0);
        for (int j = 0; j < n - 1; ++j)
            w[3 + j] = Rule::In(src.template get<S>(Ord == kSingle ? 1 + j : n - 2 - j), 1 + j);
    } else {
        for (int i = 0; i < n; ++i)
            w[i] = Rule::In(src.template get<S>(MemoryIndex(Ord, i, n)), i);
    }
}

template <class Rule, int Ord>
const uint8_t* ReadPixel(const uint8_t* src, uint16_t* w, int n)
{
    ReadPixelFrom<Rule, Ord>(InterleavedIn{src}, w, n);
    return src + size_t(n) * sizeof(typename Rule::Sample);
}

// A pixel with one colour channel finds its extra channels at slot 1 (slot C),
// where the process loop puts them, so the single-channel variants equal the
// natural and reverse ones on output.
template <class Rule, int Ord, class Dst>
void WritePixelTo(const uint16_t* w, const Dst& dst, int n)
{
    using S = typename Rule::Sample;
    constexpr int order = Ord == kSingle ? kNatural : (Ord == kSingleReverse ? kReverse : Ord);
    for (int i = 0; i < n; ++i)
        dst.template put<S>(MemoryIndex(order, i, n), Rule::Out(w[i], i));
}

template <class Rule, int Ord>
uint8_t* WritePixel(const uint16_t* w, uint8_t* dst, int n)
{
    WritePixelTo<Rule, Ord>(w, InterleavedOut{dst}, n);
    return dst + size_t(n) * sizeof(typename Rule::Sample);
}

} // namespace Conv

namespace Detail {

struct sCommonConv : cColorFormat {};

struct sInputConv : sCommonConv {
    InputConverter inputConv = nullptr;
};

struct sOutputConv : sCommonConv {
    OutputConverter outputConv = nullptr;
};

} // namespace Detail

// Store the code and choose the converter; an unsupported sample size (or a
// pixel beyond the 16 working slots) logs a critical message and leaves the
// converter empty.
void SelectInputConverter(Detail::sInputConv& conv, uint32_t code);
void SelectOutputConverter(Detail::sOutputConv& conv, uint32_t code);

// The variant of a code within an integer or float family: the order bits,
// with the single-channel variants for exactly one colour channel (a single
// channel with bit 11 takes the natural order).
int ConverterVariant(uint32_t code);

// True when the code's colour and extra channels fit the working pixel
// (extra channels start at slot max(C, 3)); logs a critical message if not.
bool FitsWorkingPixel(uint32_t code);
void LogUnsupportedSampleSize(uint32_t bytes);

// Calls pick with the sample rule of the code's size (Conv::U8 for one byte,
// Conv::U16 for two, Conv::F32 for floats) and returns its converter; null,
// with a critical message, for other sizes or a pixel beyond the working
// slots.
template <class Fn, class Pick>
Fn ForSampleSize(uint32_t code, Pick pick)
{
    if (!FitsWorkingPixel(code))
        return nullptr;
    const uint32_t size = ColorFormatField::BytesPerSample(code);
    switch (size) {
    case 1: return pick(Conv::U8{});
    case 2: return pick(Conv::U16{});
    case 0: return pick(Conv::F32{});
    default: LogUnsupportedSampleSize(size); return nullptr;
    }
}

} // namespace Veltrin::CMM
