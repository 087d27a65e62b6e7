#pragma once
// The run walk of whole 8-bit tiles (TileBlock) in AVX2, shared by the
// kernel sets that take runs: a run of blocks as two streams half the run
// apart, whose 64-byte lines are taken in turn, each read input's and the
// output's fetched a few lines ahead. Consecutive tiles of a channel mostly
// lie next to each other in memory, so blocks side by side make one stream
// to the memory system; two far apart read faster. When the driver asks
// (TileBlock::streaming), the output is written with streaming stores and
// not fetched. Include only in *_avx2.cpp units (call at SIMD level 2 only).

#include "datastorage/simd/TileBlock.h"
#include "datastorage/simd/StoresAvx2.h"

#include <immintrin.h>

#include <cstddef>

#ifndef __AVX2__
#error "TileRunWalk.h needs AVX2 code generation"
#endif

namespace Veltrin::Simd::Avx2 {
namespace {

// How many 64-byte lines ahead of the one being processed each stream of a
// run of tiles is fetched; past a block's end, from its next. The output's
// lines are fetched too: a store that misses waits for its line, and
// fetched ahead the line is there (measured a fifth faster on a whole plane).
constexpr int kAheadLines = 8;
// The line of each block at which the records it names are fetched: halfway,
// so that the fetch overlaps the block's own stream.
constexpr int kRecordLine = 32;

inline const char* runLine(const void* p, int l) { return static_cast<const char*>(p) + 64 * l; }

inline void fetchLine(const void* p) { _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0); }

// Line l of every block in turn (Count of them), the line l + kAheadLines of
// each read input (In...) and, with ordinary stores, of the output fetched
// first (Ahead: still in the block, else in its next). step(in...) gives the
// 32 bytes of out from the 32 at each input, so out may be its own block's
// input. Records: the processor's count of inputs (the output's record comes
// after theirs).
template <bool Streaming, int Count, bool Ahead, std::size_t Records, std::size_t... In, class Step>
inline void tileLines(const DataStorage::TileBlock* b, int from, int to, const Step& step)
{
    for (int l = from; l < to; ++l)
        for (int c = 0; c < Count; ++c) {
            const DataStorage::TileBlock& k = b[c];
            if constexpr (Ahead) {
                if (l == kRecordLine)
                    for (std::size_t r = 0; r <= Records; ++r)
                        if (k.records[r])
                            fetchLine(k.records[r]);
                (fetchLine(runLine(k.in[In], l + kAheadLines)), ...);
                if constexpr (!Streaming)
                    fetchLine(runLine(k.out, l + kAheadLines));
            } else {
                (fetchLine(runLine(k.next[In], l + kAheadLines - 64)), ...);
                if constexpr (!Streaming)
                    fetchLine(runLine(k.nextOut, l + kAheadLines - 64));
            }
            auto* o = reinterpret_cast<__m256i*>(static_cast<char*>(k.out) + 64 * l);
            for (int h = 0; h < 2; ++h) {
                const __m256i v = step(runLine(k.in[In], l) + 32 * h...);
                // The last line is stored as usual even so: the release of
                // the tile reads it next (its uniformity probe), and from
                // memory each read would wait under the channel's lock.
                if (l != 63)
                    store32<Streaming>(o + h, v);
                else
                    store32<false>(o + h, v);
            }
        }
}

template <bool Streaming, int Count, std::size_t Records, std::size_t... In, class Step>
inline void tilesOf(const DataStorage::TileBlock* b, const Step& step)
{
    tileLines<Streaming, Count, true, Records, In...>(b, 0, 64 - kAheadLines, step);
    tileLines<Streaming, Count, false, Records, In...>(b, 64 - kAheadLines, 64, step);
}

template <bool Streaming, std::size_t Records, std::size_t... In, class Step>
void walkTileRunWith(const DataStorage::TileBlock* b, int count, const Step& step)
{
    auto streamed = [&](int j) {
        DataStorage::TileBlock k = b[j];
        if (j + 1 < count) {
            ((k.next[In] = b[j + 1].in[In]), ...);
            k.nextOut = b[j + 1].out;
        }
        return k;
    };
    const int h = (count + 1) / 2;
    for (int i = 0; i + h < count; ++i) {
        const DataStorage::TileBlock pair[2] = {streamed(i), streamed(i + h)};
        tilesOf<Streaming, 2, Records, In...>(pair, step);
    }
    if (count % 2) {
        const DataStorage::TileBlock last[1] = {streamed(h - 1)};
        tilesOf<Streaming, 1, Records, In...>(last, step);
    }
    // Streaming stores are weakly ordered: without the fence, the plain
    // store that releases a tile could become visible before them.
    if constexpr (Streaming)
        _mm_sfence();
}

// The run of count blocks, block i beside block i + h (h = count / 2 rounded
// up; an odd run's middle block goes last, on its own), each stream fetched
// on into its next block. The step reads inputs In... of each block. Tile
// elements are 64-byte aligned, as streaming stores need; a kernel bound by
// its arithmetic rather than by memory may decline them (mayStream).
template <std::size_t Records, std::size_t... In, class Step>
void walkTileRun(const DataStorage::TileBlock* b, int count, const Step& step, bool mayStream = true)
{
    if (count > 0 && b[0].streaming && mayStream)
        walkTileRunWith<true, Records, In...>(b, count, step);
    else
        walkTileRunWith<false, Records, In...>(b, count, step);
}

// The step of a 32-byte operation on registers.
template <class Op>
struct RegisterStep {
    Op op;
    template <class... In>
    [[gnu::always_inline]] __m256i operator()(const In*... in) const
    {
        return op(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in))...);
    }
};

template <class Op>
RegisterStep<Op> registerStep(const Op& op)
{
    return RegisterStep<Op>{op};
}

} // namespace
} // namespace Veltrin::Simd::Avx2
