#include "datastorage/ConvertSamples.h"

#include "datastorage/FillElements.h"

#include "datastorage/Log.h"
#include "datastorage/simd/ConvertRow.h"
#include "datastorage/simd/SimdLevel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace Veltrin::DataStorage {

namespace {

using namespace Veltrin::Simd::Scalar;

// Per-sample formula of each pair, indexed by destination and source code.
template <int D, int S>
struct Sample;

#define LUMIDOR_SAMPLE(D, S, DT, ST, EXPR)                                                                           \
    template <>                                                                                                      \
    struct Sample<D, S> {                                                                                            \
        using Dst = DT;                                                                                              \
        using Src = ST;                                                                                              \
        static Dst convert(Src x) { return EXPR; }                                                                   \
    };
LUMIDOR_SAMPLE(-1, -2, uint8_t, uint16_t, u16ToU8(x))
LUMIDOR_SAMPLE(-1, -3, uint8_t, float, fToU8(x))
LUMIDOR_SAMPLE(-1, -4, uint8_t, double, dToU8(x))
LUMIDOR_SAMPLE(-2, -1, uint16_t, uint8_t, u8ToU16(x))
LUMIDOR_SAMPLE(-2, -3, uint16_t, float, fToU16(x))
LUMIDOR_SAMPLE(-2, -4, uint16_t, double, dToU16(x))
LUMIDOR_SAMPLE(-3, -1, float, uint8_t, u8ToF(x))
LUMIDOR_SAMPLE(-3, -2, float, uint16_t, u16ToF(x))
LUMIDOR_SAMPLE(-3, -4, float, double, float(x))
LUMIDOR_SAMPLE(-4, -1, double, uint8_t, u8ToD(x))
LUMIDOR_SAMPLE(-4, -2, double, uint16_t, u16ToD(x))
LUMIDOR_SAMPLE(-4, -3, double, float, double(x))
#undef LUMIDOR_SAMPLE

template <int D, int S>
constexpr bool hasRowConverter = D >= -3 && S >= -3;

template <int D, int S>
void convertPiece(uint8_t* d, const uint8_t* s, int count)
{
    using F = Sample<D, S>;
    int done = 0;
    if constexpr (hasRowConverter<D, S>) {
        if (Simd::level() > 0)
            done = Simd::convertRow<D, S>(count, d, s);
    }
    // Buffers may be unaligned (interleaved pixels, packed rows): byte copies
    // of each sample, which compile to plain unaligned moves.
    using DstT = typename F::Dst;
    using SrcT = typename F::Src;
    for (int i = done; i < count; ++i) {
        SrcT v;
        std::memcpy(&v, s + std::size_t(i) * sizeof(SrcT), sizeof v);
        const DstT r = F::convert(v);
        std::memcpy(d + std::size_t(i) * sizeof(DstT), &r, sizeof r);
    }
}

// The wider side of a conversion moves most of its bytes, and the four
// streams' pieces are too short for the processor's prefetchers to run
// ahead of each: the wider side's lines of a stream's piece some visits on
// are fetched before the piece is converted. Fetched ahead, an output line
// is there when its stores come, instead of each store that misses waiting
// for it. Measured: 8-bit to float a quarter faster (output fetched), float
// to 8-bit a tenth (input fetched). An output written with streaming stores
// is not fetched: those stores need no line. Two visits on (a kilobyte of
// the wider side for pieces of two lines of the narrower); pieces of a page
// or more, one.
constexpr std::ptrdiff_t wideAhead(const StreamWalk& walk, std::size_t wideSize)
{
    return std::size_t(walk.chunk) * wideSize >= 4096 ? 1 : 2;
}

// Always inlined: GCC drops calls to a function that only prefetches.
[[gnu::always_inline]] inline void fetchLines(const uint8_t* p, std::size_t bytes)
{
    for (std::size_t b = 0; b < bytes; b += 64)
        __builtin_prefetch(p + b, 0, 3);
}

// How many leading samples of a long run go before the output is aligned to
// a cache line, when the pair streams its stores at this SIMD level; -1 when
// it does not (a short run, no streaming converter, or an output not aligned
// to its element size). Each piece of the walk then writes whole lines: a
// line that a piece writes only in part leaves the write-combining buffer
// part-filled when the walk moves to the next stream (measured about 30 %
// slower than ordinary stores).
template <int D, int S>
int streamingHead(const uint8_t* d, int count, const StreamWalk& walk)
{
    if constexpr (!Simd::hasStreamingRow<D, S>) {
        return -1;
    } else {
        constexpr std::uintptr_t size = sizeof(typename Sample<D, S>::Dst);
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(d) & 63u;
        if (count < walk.minCount || Simd::level() < 2 || at % size != 0)
            return -1;
        return int(((64u - at) & 63u) / size);
    }
}

template <int D, int S>
void convertRun(void* dst, const void* src, int count)
{
    using F = Sample<D, S>;
    constexpr std::size_t dSize = sizeof(typename F::Dst);
    constexpr std::size_t sSize = sizeof(typename F::Src);
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    // Pieces are whole multiples of 16 samples, so every sample goes through
    // the same converter as in one pass. Overlapping buffers (in place) keep
    // the one pass, which never writes ahead of what it still reads; so does
    // level 0, whose formula loops are bound by arithmetic, not memory (the
    // streams measured slower there).
    constexpr StreamWalk walk = convertStreamWalk(int(dSize), int(sSize));
    static_assert(walk.chunk % 16 == 0, "pieces must leave no formula tail");
    std::ptrdiff_t done = 0;
    if (Simd::level() > 0 && !bytesOverlap(d, std::size_t(count) * dSize, s, std::size_t(count) * sSize)) {
        // With streaming stores the few samples before the output's first
        // whole line take the usual converter (the same results), the walk
        // the streaming one: its output leaves the caches anyway, and its
        // stores then need not read each line first. Measured against
        // ordinary stores with the wider side fetched: 8-bit to float about
        // 1.5 times as fast, float to 8-bit about 1.15 times.
        const int head = streamingHead<D, S>(d, count, walk);
        const bool streaming = head >= 0;
        const std::ptrdiff_t h = streaming ? head : 0;
        convertPiece<D, S>(d, s, int(h));
        uint8_t* const da = d + h * std::ptrdiff_t(dSize);
        const uint8_t* const sa = s + h * std::ptrdiff_t(sSize);
        const std::ptrdiff_t rest = count - h;
        done = h + walkStreams(walk, rest, [&](std::ptrdiff_t i, std::ptrdiff_t n) {
                   if constexpr (dSize != sSize)
                       if (const std::ptrdiff_t j = i + wideAhead(walk, std::max(dSize, sSize)) * n;
                           j + n <= rest && (sSize > dSize || !streaming))
                           fetchLines(dSize > sSize ? da + j * dSize : sa + j * sSize,
                                      std::size_t(n) * std::max(dSize, sSize));
                   std::ptrdiff_t k = 0;
                   if constexpr (Simd::hasStreamingRow<D, S>)
                       if (streaming)
                           k = Simd::convertRowStreaming<D, S>(int(n), da + i * dSize, sa + i * sSize);
                   convertPiece<D, S>(da + (i + k) * dSize, sa + (i + k) * sSize, int(n - k));
               });
        // Streaming stores are weakly ordered: fenced before the caller
        // hands the buffer on.
        if (streaming)
            _mm_sfence();
    }
    convertPiece<D, S>(d + done * dSize, s + done * sSize, int(count - done));
}

template <int D, int S>
void convertStrided(uint8_t* dst, const uint8_t* src, int width, int height, int dES, int sES, int dRS, int sRS)
{
    using F = Sample<D, S>;
    for (int y = 0; y < height; ++y) {
        uint8_t* d = dst + std::ptrdiff_t(y) * dRS;
        const uint8_t* s = src + std::ptrdiff_t(y) * sRS;
        for (int x = 0; x < width; ++x, d += dES, s += sES) {
            typename F::Src v;
            std::memcpy(&v, s, sizeof v);
            const typename F::Dst r = F::convert(v);
            std::memcpy(d, &r, sizeof r);
        }
    }
}

using RunFn = void (*)(void*, const void*, int);
using StridedFn = void (*)(uint8_t*, const uint8_t*, int, int, int, int, int, int);

struct PairFns {
    RunFn run = nullptr;
    StridedFn strided = nullptr;
};

template <int D, int S>
constexpr PairFns fns()
{
    if constexpr (D == S)
        return {};
    else
        return {&convertRun<D, S>, &convertStrided<D, S>};
}

template <int D>
constexpr PairFns fnsRow(int s)
{
    switch (s) {
    case -1: return fns<D, -1>();
    case -2: return fns<D, -2>();
    case -3: return fns<D, -3>();
    default: return fns<D, -4>();
    }
}

PairFns pairFns(ChannelType d, ChannelType s)
{
    switch (d) {
    case -1: return fnsRow<-1>(s);
    case -2: return fnsRow<-2>(s);
    case -3: return fnsRow<-3>(s);
    default: return fnsRow<-4>(s);
    }
}

bool refuse(ChannelType dstType, ChannelType srcType)
{
    if (dsLoggingCategory().isCriticalEnabled())
        qCCritical(dsLoggingCategory(), "can't convert memory for src type: %d, dst type: %d\n", srcType, dstType);
    return false;
}

// Size bytes per element; a size known at compile time makes each element
// one move instead of a call of memcpy.
template <int Size>
void copyStridedOf(uint8_t* dst, const uint8_t* src, int size, int width, int height, int dES, int sES, int dRS,
                   int sRS)
{
    const std::size_t n = Size > 0 ? std::size_t(Size) : std::size_t(size);
    for (int y = 0; y < height; ++y) {
        uint8_t* d = dst + std::ptrdiff_t(y) * dRS;
        const uint8_t* s = src + std::ptrdiff_t(y) * sRS;
        for (int x = 0; x < width; ++x, d += dES, s += sES)
            std::memcpy(d, s, n);
    }
}

// Every fourth byte of a row into a packed row: one channel of 8-bit pixels
// with four samples. Sixteen samples a step while a whole further pixel
// follows, so the last load of a step never reads past the row; a row of
// more than sixteen ends with one step over its last sixteen pixels, loaded
// three bytes early so that each wanted byte is the top of its lane.
void gatherEvery4th(uint8_t* d, const uint8_t* s, int width)
{
    const __m128i low = _mm_set1_epi32(0xFF);
    int x = 0;
    for (; x + 17 <= width; x += 16, s += 64, d += 16) {
        const auto lane = [&](int k) {
            return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k)), low);
        };
        const __m128i a = _mm_packs_epi32(lane(0), lane(1));
        const __m128i b = _mm_packs_epi32(lane(2), lane(3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(a, b));
    }
    if (x > 0 && x < width) {
        const int back = 16 - (width - x);
        const uint8_t* t = s - 4 * back - 3;
        const auto lane = [&](int k) {
            return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16 * k)), 24);
        };
        const __m128i a = _mm_packs_epi32(lane(0), lane(1));
        const __m128i b = _mm_packs_epi32(lane(2), lane(3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d - back), _mm_packus_epi16(a, b));
        return;
    }
    for (; x < width; ++x, s += 4)
        *d++ = *s;
}

void copyStrided(uint8_t* dst, const uint8_t* src, int size, int width, int height, int dES, int sES, int dRS,
                 int sRS)
{
    if (size == 1 && dES == 1 && sES == 4) { // a channel out of 8-bit four-sample pixels
        for (int y = 0; y < height; ++y)
            gatherEvery4th(dst + std::ptrdiff_t(y) * dRS, src + std::ptrdiff_t(y) * sRS, width);
        return;
    }
    switch (size) {
    case 1: return copyStridedOf<1>(dst, src, size, width, height, dES, sES, dRS, sRS);
    case 2: return copyStridedOf<2>(dst, src, size, width, height, dES, sES, dRS, sRS);
    case 4: return copyStridedOf<4>(dst, src, size, width, height, dES, sES, dRS, sRS);
    case 8: return copyStridedOf<8>(dst, src, size, width, height, dES, sES, dRS, sRS);
    default: return copyStridedOf<0>(dst, src, size, width, height, dES, sES, dRS, sRS);
    }
}

} // namespace

bool canConvertSamples(ChannelType dstType, ChannelType srcType)
{
    if (dstType == srcType)
        return dstType != 0 && dstType >= -4;
    return isNumericType(dstType) && isNumericType(srcType);
}

bool ConvertSamples(void* dst, const void* src, ChannelType dstType, ChannelType srcType, int count)
{
    if (!canConvertSamples(dstType, srcType))
        return refuse(dstType, srcType);
    if (count <= 0)
        return true;
    if (dstType == srcType) {
        copyBytesShort(dst, src, std::size_t(count) * std::size_t(elementSizeOf(srcType)));
        return true;
    }
    pairFns(dstType, srcType).run(dst, src, count);
    return true;
}

bool ConvertSamplesRect(void* dst, const void* src, ChannelType dstType, ChannelType srcType, int width, int height,
                        int dES, int sES, int dRS, int sRS)
{
    if (!canConvertSamples(dstType, srcType))
        return refuse(dstType, srcType);
    if (width <= 0 || height <= 0)
        return true;
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    const int dSize = elementSizeOf(dstType);
    const int sSize = elementSizeOf(srcType);
    const bool dense = dES == dSize && sES == sSize;
    const bool oneRun =
        dense && dRS == width * dSize && sRS == width * sSize && (long long)width * height <= 0x7FFFFFFF / 8;

    if (dstType == srcType) {
        // User elements of 1, 2, 4 or 8 bytes take the numeric copy paths;
        // other sizes copy element by element.
        if (dense && (dSize == 1 || dSize == 2 || dSize == 4 || dSize == 8 || srcType < 0)) {
            if (oneRun) {
                std::memcpy(d, s, std::size_t(width) * std::size_t(height) * std::size_t(dSize));
            } else {
                for (int y = 0; y < height; ++y)
                    copyBytesShort(d + std::ptrdiff_t(y) * dRS, s + std::ptrdiff_t(y) * sRS,
                                   std::size_t(width) * std::size_t(dSize));
            }
        } else {
            copyStrided(d, s, dSize, width, height, dES, sES, dRS, sRS);
        }
        return true;
    }

    const PairFns f = pairFns(dstType, srcType);
    if (oneRun) {
        f.run(d, s, width * height);
    } else if (dense) {
        for (int y = 0; y < height; ++y)
            f.run(d + std::ptrdiff_t(y) * dRS, s + std::ptrdiff_t(y) * sRS, width);
    } else {
        f.strided(d, s, width, height, dES, sES, dRS, sRS);
    }
    return true;
}

} // namespace Veltrin::DataStorage
