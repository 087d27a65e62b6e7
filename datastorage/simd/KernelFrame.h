#pragma once
// The row walk of every vector kernel: a kernel set is this walk plus a small
// lane operation, explicitly instantiated in a *_ssse3.cpp unit. SSSE3 and
// internal linkage, as Lanes.h.
//
// Rows lie 64 samples apart in every array; each row is walked in groups of
// 16 while the index is below the width. Every group is read from all inputs
// before its result is written, so out may be one of the inputs. Alignment is
// tested once per call: the tile row stride keeps it the same on every row.

#include "datastorage/simd/Lanes.h"
#include "datastorage/simd/SimdLevel.h"

#include <cassert>

namespace Veltrin::Simd {
namespace {

inline bool aligned16(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15u) == 0; }

// The group of 16 samples of one input at the walk's place, read on demand.
template <class T, bool Aligned>
struct GroupSource {
    const T* p;
    Group<codeOf<T>> get() const { return load<codeOf<T>, Aligned>(p); }
};

template <Store S, class Op, class Out, class... In>
inline void walkGroupsWith(int width, int height, Out* out, const Op& op, const In*... in)
{
    constexpr bool alignedLoads = S != Store::Unaligned;
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; i += 16) {
            // A hint four lines ahead in every input; it never faults, so it
            // may run past a tile's end or into an input the op leaves unread.
            (_mm_prefetch(reinterpret_cast<const char*>(in + i) + 256, _MM_HINT_T0), ...);
            store<S>(out + i, op(GroupSource<In, alignedLoads>{in + i}...));
        }
        out += 64;
        ((in += 64), ...);
    }
    // Streaming stores are weakly ordered: without the fence, the plain
    // store that releases the tile could become visible before them.
    if constexpr (S == Store::Streaming)
        _mm_sfence();
}

// op(source...) reads the input groups it needs and returns the output
// group; an operation may leave an input unread.
template <class Op, class Out, class... In>
inline void walkGroups(int width, int height, Out* out, const Op& op, const In*... in)
{
    // The driver hands a whole tile as one row of 4096 samples; several rows
    // are at most one tile row wide.
    assert(width % 16 == 0 && height <= 64 && (height > 1 ? width <= 64 : width <= 4096));
    if (width <= 0 || height <= 0)
        return;
    if (!(aligned16(out) && (aligned16(in) && ...))) {
        walkGroupsWith<Store::Unaligned>(width, height, out, op, in...);
    } else if (streamingStores()) {
        walkGroupsWith<Store::Streaming>(width, height, out, op, in...);
    } else {
        walkGroupsWith<Store::Aligned>(width, height, out, op, in...);
    }
}

// op maps one group of each input to the output group.
template <class Op, class Out, class... In>
inline void walkRows(int width, int height, Out* out, Op op, const In*... in)
{
    walkGroups(
        width, height, out, [&op](const auto&... source) { return op(source.get()...); }, in...);
}

} // namespace
} // namespace Veltrin::Simd

// Explicit instances: M(Tout, codes...) for every combination of input codes.
#define LUMIDOR_SIMD_CODES_1(M, ...) M(__VA_ARGS__, -1) M(__VA_ARGS__, -2) M(__VA_ARGS__, -3)
#define LUMIDOR_SIMD_CODES_2(M, ...)                                                                                 \
    LUMIDOR_SIMD_CODES_1(M, __VA_ARGS__, -1)                                                                         \
    LUMIDOR_SIMD_CODES_1(M, __VA_ARGS__, -2) LUMIDOR_SIMD_CODES_1(M, __VA_ARGS__, -3)
#define LUMIDOR_SIMD_CODES_3(M, ...)                                                                                 \
    LUMIDOR_SIMD_CODES_2(M, __VA_ARGS__, -1)                                                                         \
    LUMIDOR_SIMD_CODES_2(M, __VA_ARGS__, -2) LUMIDOR_SIMD_CODES_2(M, __VA_ARGS__, -3)
