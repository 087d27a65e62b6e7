#include "datastorage/LevelReduction.h"

#include "datastorage/FillElements.h"
#include "datastorage/HalvingRows.h"
#include "datastorage/ProgressData.h"
#include "datastorage/StreamWalk.h"
#include "datastorage/simd/SimdLevel.h"
#include "datastorage/simd/Stores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <type_traits>
#include <vector>
#include <xmmintrin.h>

namespace Veltrin::DataStorage {

namespace {

// 2 x 2 box filter; integer sums in a wider type.
template <class T>
struct Box {
    static T four(T a, T b, T c, T d)
    {
        if constexpr (std::is_integral_v<T>)
            return T((unsigned(a) + b + c + d + 2) >> 2);
        else
            return (a + b + c + d) * T(0.25);
    }
    static T two(T p, T q)
    {
        if constexpr (std::is_integral_v<T>)
            return T((unsigned(p) + q + 1) >> 1);
        else
            return (p + q) * T(0.5);
    }
};

// Picks one sample per block (palette indices must never be averaged).
template <class T>
struct Pick {
    static uint32_t t(T v)
    {
        if constexpr (std::is_integral_v<T>)
            return uint32_t(v);
        else {
            // Truncated toward zero and taken modulo 2^32; NaN and huge values give 0.
            const double d = std::trunc(double(v));
            return std::isfinite(d) && std::fabs(d) < 9.2e18 ? uint32_t(int64_t(d)) : 0u;
        }
    }
    static T four(T a, T b, T c, T d)
    {
        const uint32_t h = t(a) ^ t(b) ^ t(c) ^ t(d);
        const T s[4] = {a, b, c, d};
        return s[((h >> 16) & 3) ^ 1];
    }
    static T two(T p, T q) { return ((t(p) ^ t(q)) >> 16) & 1 ? p : q; }
};

// Box filter of one row pair from source column x on, 16 source samples at
// a time with SSE2; returns how many source columns are done (the exact
// integer and float formulas). Streaming: the full 16-byte stores stream
// (a whole tile pair's rows, whose output starts on a line).
template <class T, bool Streaming = false>
int boxRowPairSimd(T* o, const T* r0, const T* r1, int w2, int x)
{
    if constexpr (std::is_same_v<T, uint8_t>) {
        const __m128i lowByte = _mm_set1_epi16(0x00FF), two = _mm_set1_epi16(2);
        // 32 source columns, 16 outputs: one full store per iteration.
        for (; x + 32 <= w2; x += 32) {
            __m128i q[2];
            for (int h = 0; h < 2; ++h) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x + 16 * h));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x + 16 * h));
                const __m128i even = _mm_add_epi16(_mm_and_si128(a, lowByte), _mm_and_si128(b, lowByte));
                const __m128i odd = _mm_add_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
                q[h] = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(even, odd), two), 2);
            }
            Simd::store16<Streaming>(o + x / 2, _mm_packus_epi16(q[0], q[1]));
        }
        for (; x + 16 <= w2; x += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x));
            __m128i sum = _mm_add_epi16(_mm_and_si128(a, lowByte), _mm_srli_epi16(a, 8));
            sum = _mm_add_epi16(sum, _mm_add_epi16(_mm_and_si128(b, lowByte), _mm_srli_epi16(b, 8)));
            sum = _mm_srli_epi16(_mm_add_epi16(sum, two), 2);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o + x / 2), _mm_packus_epi16(sum, sum));
        }
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        const __m128i lowWord = _mm_set1_epi32(0xFFFF), two = _mm_set1_epi32(2);
        const __m128i shift32 = _mm_set1_epi32(32768), shift16 = _mm_set1_epi16(short(0x8000));
        for (; x + 16 <= w2; x += 16) {
            __m128i q[2];
            for (int h = 0; h < 2; ++h) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x + 8 * h));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x + 8 * h));
                __m128i sum = _mm_add_epi32(_mm_and_si128(a, lowWord), _mm_srli_epi32(a, 16));
                sum = _mm_add_epi32(sum, _mm_add_epi32(_mm_and_si128(b, lowWord), _mm_srli_epi32(b, 16)));
                q[h] = _mm_sub_epi32(_mm_srli_epi32(_mm_add_epi32(sum, two), 2), shift32);
            }
            Simd::store16<Streaming>(o + x / 2, _mm_xor_si128(_mm_packs_epi32(q[0], q[1]), shift16));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        const __m128 quarter = _mm_set1_ps(0.25f);
        for (; x + 8 <= w2; x += 8) {
            const __m128 a0 = _mm_loadu_ps(r0 + x), a1 = _mm_loadu_ps(r0 + x + 4);
            const __m128 b0 = _mm_loadu_ps(r1 + x), b1 = _mm_loadu_ps(r1 + x + 4);
            const __m128 ae = _mm_shuffle_ps(a0, a1, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 ao = _mm_shuffle_ps(a0, a1, _MM_SHUFFLE(3, 1, 3, 1));
            const __m128 be = _mm_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 bo = _mm_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1));
            // ((a + b) + c) + d, as the scalar formula adds them
            const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(ae, ao), be), bo);
            Simd::store16<Streaming>(o + x / 2, _mm_castps_si128(_mm_mul_ps(sum, quarter)));
        }
    }
    return x;
}

// The walk of the AVX2 rows with the SSE2 row pairs: the pairs' row pairs
// interleaved and fetched steadily ahead, rather than one pair's tiles after
// another with each next tile fetched in a burst (measured about a tenth
// faster on 8-bit RGBA).
// Streaming as the AVX2 rows stream: all but the first and last row pair.
// 8-bit rows take SSSE3's pair sums (this level has SSSE3 too).
template <class T>
int halveBlocksSse2(const Detail::HalvingBlock<T>* blocks, int count, int pairs, int w2, bool streaming)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return Detail::halveBlocksSsse3(blocks, count, pairs, w2, streaming);
    else
        return Detail::halveBlocksStoring(blocks, count, pairs, w2, streaming,
                                          [](auto streams, T* out, const T* r0, const T* r1, int n) {
                                              return boxRowPairSimd<T, decltype(streams)::value>(out, r0, r1, n, 0);
                                          });
}

// Reduces the block S of a tile whose columns [0, wide) of every row pair are
// done already (by the walk over the blocks of one tile position).
template <class T, template <class> class F>
void reduceBlock(T* out, const T* in, const IRect& S, int wide)
{
    // in: the tile's element at S's top-left; out: the destination element of
    // S's image; both with rows 64 elements apart.
    const int w = S.width(), h = S.height();
    const int w2 = w & ~1, h2 = h & ~1;
    // Nothing is left on the right of a whole even block.
    const int rowsLeft = wide == w2 && !(w & 1) ? 0 : h2;
    for (int y = 0; y < rowsLeft; y += 2) {
        const T* r0 = in + std::size_t(y) * 64;
        const T* r1 = r0 + 64;
        T* o = out + std::size_t(y / 2) * 64;
        int x = wide;
        if constexpr (std::is_same_v<F<T>, Box<T>>)
            x = boxRowPairSimd<T>(o, r0, r1, w2, x);
        for (; x < w2; x += 2)
            o[x / 2] = F<T>::four(r0[x], r0[x + 1], r1[x], r1[x + 1]);
        if (w & 1)
            o[w2 / 2] = F<T>::two(r0[w2], r1[w2]);
    }
    if (h & 1) {
        const T* r0 = in + std::size_t(h2) * 64;
        T* o = out + std::size_t(h2 / 2) * 64;
        for (int x = 0; x < w2; x += 2)
            o[x / 2] = F<T>::two(r0[x], r0[x + 1]);
        if (w & 1)
            o[w2 / 2] = r0[w2];
    }
}

// Without AVX2, tiles are separate blocks that the hardware prefetcher does
// not run into: the next one is fetched while the current one is reduced.
// Always inlined: GCC drops calls to a function that only prefetches.
[[gnu::always_inline]] inline void prefetchTile(const DataChannel::TileReadOnly& tile, int es)
{
    if (!tile.data() || tile.isUniform())
        return;
    const char* p = reinterpret_cast<const char*>(tile.data());
    for (int line = 0; line < 64 * es; ++line)
        _mm_prefetch(p + line * 64, _MM_HINT_T0);
}

// The pins of one source tile row and the destination tiles it feeds, for
// every channel pair: a row of source tiles is pinned at once, a row of
// destination tiles is switched to at once, and each destination tile stays
// pinned while both source rows that feed it are reduced. So the cursors'
// atomic operations come in bursts, not after every tile's stores, and each
// channel's lock, which threads halving other bands take too, is taken a few
// times a row instead of twice a tile.
class RowPins {
public:
    RowPins(std::span<DataChannel* const> dst, std::span<const DataChannel* const> src, int c0, int c1)
        : src_(src), dst_(dst), c0_(c0), cols_(c1 - c0), dcols_((c1 - 1) / 2 - c0 / 2 + 1),
          pinned_(std::size_t(cols_)), uniform_(new bool[std::size_t(cols_)]), tiles_(std::size_t(dcols_))
    {
        readers_.reserve(src.size() * std::size_t(cols_));
        writers_.reserve(dst.size() * std::size_t(dcols_));
        for (const DataChannel* c : src)
            for (int i = 0; i < cols_; ++i)
                readers_.emplace_back(c, -1);
        for (DataChannel* c : dst)
            for (int i = 0; i < dcols_; ++i)
                writers_.emplace_back(c, -1, 0);
    }
    // The row's read pins are taken under one hold of each channel's lock:
    // threads halving other bands of the channel take it too.
    void pinRow(int ty)
    {
        for (std::size_t k = 0; k < src_.size(); ++k) {
            const DataChannel& src = *src_[k];
            src.pinRunForReading(src.tileNumber(c0_, ty), cols_, pinned_.data(), uniform_.get());
            for (int tx = c0_; tx < c0_ + cols_; ++tx)
                reader(k, tx).adopt(src.tileNumber(tx, ty), pinned_[std::size_t(tx - c0_)]);
        }
        // A new destination row: its tiles are switched to as a run.
        if (ty / 2 != dstRow_) {
            dstRow_ = ty / 2;
            for (std::size_t k = 0; k < dst_.size(); ++k) {
                for (int i = 0; i < dcols_; ++i)
                    tiles_[std::size_t(i)] = dst_[k]->tileNumber(c0_ / 2 + i, dstRow_);
                DataChannel::TileReadWrite::switchRun(dst_[k], &writers_[k * std::size_t(dcols_)], tiles_.data(),
                                                      dcols_);
            }
        }
    }
    DataChannel::TileReadOnly& reader(std::size_t k, int tx)
    {
        return readers_[k * std::size_t(cols_) + std::size_t(tx - c0_)];
    }
    // The destination tile that source tile column tx of channel pair k feeds.
    DataChannel::TileReadWrite& writer(std::size_t k, int tx)
    {
        return writers_[k * std::size_t(dcols_) + std::size_t(tx / 2 - c0_ / 2)];
    }

private:
    std::span<const DataChannel* const> src_;
    std::span<DataChannel* const> dst_;
    int c0_, cols_, dcols_;
    std::vector<DataChannel::TileReadOnly> readers_;
    std::vector<DataChannel::TileReadWrite> writers_;
    std::vector<DataChannel::Tile*> pinned_;
    std::unique_ptr<bool[]> uniform_;
    std::vector<int> tiles_;
    int dstRow_ = -1;
};

// A store fence when it ends, if streaming stores went before: declared after
// the pins, so that it runs before their release.
struct FenceAtEnd {
    bool streaming;
    ~FenceAtEnd()
    {
        if (streaming)
            _mm_sfence();
    }
};

// The walk over the source tiles of srcRect, the pairs' tiles at one position
// together: with the box rows of SSE2 or AVX2 their row pairs interleaved
// (the other paths take one pair at a time). Streamed (those box rows only),
// two whole tiles side by side go together.
template <class T, template <class> class F>
bool halveTiles(std::span<DataChannel* const> dst, std::span<const DataChannel* const> src, const IRect& srcRect,
                BaseProgressData* progress, bool streamed)
{
    ProgressScope scope(progress, srcRect);
    constexpr bool hasBoxRows = std::is_same_v<F<T>, Box<T>> && !std::is_same_v<T, double>;
    const bool avx2 = hasBoxRows && Simd::level() >= 2;
    const bool interleaved = hasBoxRows && Simd::level() >= 1;
    const bool streaming = interleaved && streamed;
    const int es = int(sizeof(T));
    const int c0 = srcRect.left >> 6, r0 = srcRect.top >> 6;
    const int c1 = std::max((srcRect.right + 63) >> 6, c0 + 1), r1 = std::max((srcRect.bottom + 63) >> 6, r0 + 1);
    RowPins pins(dst, src, c0, c1);
    const FenceAtEnd fence{streaming};
    std::vector<Detail::HalvingBlock<T>> blocks;
    blocks.reserve(2 * src.size());
    auto part = [&](int tx, int ty) {
        return srcRect.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64});
    };
    auto whole = [&](int tx, int ty) {
        const IRect S = part(tx, ty);
        return S.width() == 64 && S.height() == 64;
    };
    for (int ty = r0; ty < r1; ++ty) {
        // The row's pins let go of the last row's destination tiles.
        if (streaming && ty > r0)
            _mm_sfence();
        pins.pinRow(ty);
        for (int tx = c0; tx < c1; ++tx) {
            const IRect S = part(tx, ty);
            // Two whole tiles side by side fill whole rows of one destination
            // tile, their halves one after the other: those rows are streamed.
            bool pair = streaming && !(tx & 1) && tx + 1 < c1 && whole(tx, ty) && whole(tx + 1, ty);
            for (std::size_t k = 0; pair && k < src.size(); ++k)
                pair = !pins.reader(k, tx).isUniform() && !pins.reader(k, tx + 1).isUniform();
            if (pair) {
                blocks.clear();
                const std::size_t outAt = std::size_t((S.top / 2) & 63) * 64;
                for (std::size_t k = 0; k < src.size(); ++k) {
                    T* out = pins.writer(k, tx).template ptr<T>() + outAt;
                    const T* left = pins.reader(k, tx).template ptr<T>();
                    const T* right = pins.reader(k, tx + 1).template ptr<T>();
                    // Each stream runs on into the tile it reads next: that of the next pair.
                    auto after = [&](int t) {
                        const DataChannel::TileReadOnly* r = t < c1 ? &pins.reader(k, t) : nullptr;
                        return r && !r->isUniform() ? r->template ptr<T>() : nullptr;
                    };
                    blocks.push_back({out, left, after(tx + 2)});
                    blocks.push_back({out + 32, right, after(tx + 3)});
                }
                if constexpr (hasBoxRows) {
                    if (avx2)
                        Detail::halveBlocksAvx2(blocks.data(), int(blocks.size()), 32, 64, true);
                    else
                        halveBlocksSse2(blocks.data(), int(blocks.size()), 32, 64, true);
                }
            } else if (!S.isEmpty()) {
                const int dx = S.left / 2, dy = S.top / 2;
                const std::size_t outAt = std::size_t(dy & 63) * 64 + (dx & 63);
                const std::size_t inAt = std::size_t(S.top & 63) * 64 + (S.left & 63);
                blocks.clear();
                for (std::size_t k = 0; k < src.size(); ++k) {
                    T* out = pins.writer(k, tx).template ptr<T>() + outAt;
                    const DataChannel::TileReadOnly& r = pins.reader(k, tx);
                    if (r.isUniform()) {
                        // A uniform tile is never read: its value fills the image of S.
                        uint8_t v[8];
                        r.value(v);
                        fillElementRect(reinterpret_cast<uint8_t*>(out), v, es, (S.right + 1) / 2 - dx,
                                        (S.bottom + 1) / 2 - dy, 64L * es);
                        continue;
                    }
                    const T* in = r.template ptr<T>() + inAt;
                    const DataChannel::TileReadOnly* next = tx + 1 < c1 ? &pins.reader(k, tx + 1) : nullptr;
                    if (interleaved) {
                        // The next block of this channel starts at column 0 of S's rows.
                        const T* nextIn =
                            next && !next->isUniform() ? next->template ptr<T>() + (S.top & 63) * 64 : nullptr;
                        blocks.push_back({out, in, nextIn});
                    } else {
                        if (next)
                            prefetchTile(*next, es);
                        reduceBlock<T, F>(out, in, S, 0);
                    }
                }
                if (!blocks.empty()) {
                    int wide = 0;
                    if constexpr (hasBoxRows) {
                        const int pairs = S.height() / 2, w2 = S.width() & ~1;
                        wide = avx2 ? Detail::halveBlocksAvx2(blocks.data(), int(blocks.size()), pairs, w2, false)
                                    : halveBlocksSse2(blocks.data(), int(blocks.size()), pairs, w2, false);
                    }
                    for (const Detail::HalvingBlock<T>& b : blocks)
                        reduceBlock<T, F>(b.out, b.in, S, wide);
                }
            }
            if (progress) {
                if (progress->isCancelled())
                    return false;
                progress->Step(pair ? 2 : 1);
            }
            if (pair)
                ++tx;
        }
    }
    return true;
}

template <template <class> class F>
bool halve(std::span<DataChannel* const> dst, std::span<const DataChannel* const> src, const IRect& dstRect,
           const IRect& srcRect, BaseProgressData* progress, HalvingStores stores = HalvingStores::Auto)
{
    if (dst.size() != src.size())
        return false;
    bool oneType = true;
    for (std::size_t k = 0; k < src.size(); ++k) {
        if (!halvingAccepts(*dst[k], *src[k], dstRect, srcRect))
            return false;
        oneType = oneType && src[k]->type() == src[0]->type();
    }
    if (src.empty() || srcRect.isEmpty())
        return true;
    if (stores == HalvingStores::Auto)
        stores = halvingStoresFor(srcRect, src);
    // Only the box rows of SSE2 and AVX2 interleave the pairs' row pairs;
    // interleaved whole tiles with their prefetch bursts (the other paths)
    // are slower than one pair's tiles after another.
    const ChannelType type = src[0]->type();
    const bool together =
        oneType && std::is_same_v<F<uint8_t>, Box<uint8_t>> && type != kTypeDouble && Simd::level() >= 1;
    if (!together && src.size() > 1) {
        // One pair after another, each in a stage of its own.
        ProgressScope scope(progress);
        for (std::size_t k = 0; k < src.size(); ++k) {
            BaseProgressData::nextStage(progress, 1.0 / double(src.size()));
            if (!halve<F>(dst.subspan(k, 1), src.subspan(k, 1), dstRect, srcRect, progress, stores))
                return false;
        }
        return true;
    }
    const bool streamed = stores == HalvingStores::Streamed;
    switch (type) {
    case kTypeU8: return halveTiles<uint8_t, F>(dst, src, srcRect, progress, streamed);
    case kTypeU16: return halveTiles<uint16_t, F>(dst, src, srcRect, progress, streamed);
    case kTypeFloat: return halveTiles<float, F>(dst, src, srcRect, progress, streamed);
    default: return halveTiles<double, F>(dst, src, srcRect, progress, streamed);
    }
}

template <template <class> class F>
bool halveOne(DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect,
              BaseProgressData* progress)
{
    DataChannel* const to[1] = {&dst};
    const DataChannel* const from[1] = {&src};
    return halve<F>(to, from, dstRect, srcRect, progress);
}

} // namespace

HalvingStores halvingStoresFor(const IRect& srcRect, std::span<const DataChannel* const> src)
{
    long long bytesPerPixel = 0;
    for (const DataChannel* c : src)
        bytesPerPixel += c->elementSize();
    // Reads of the source and writes of a quarter as much.
    const long long bytes = (long long)srcRect.width() * srcRect.height() * bytesPerPixel * 5 / 4;
    return bytes >= kLongWalkBytes ? HalvingStores::Streamed : HalvingStores::Cached;
}

bool halvingAccepts(const DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect)
{
    const IRect want{srcRect.left / 2, srcRect.top / 2, (srcRect.right + 1) / 2, (srcRect.bottom + 1) / 2};
    if (!(dstRect == want))
        return false;
    const ChannelType type = src.type();
    if (!isNumericType(type) || dst.type() != type)
        return false;
    if (srcRect.isEmpty())
        return true;
    return !(srcRect.left & 1) && !(srcRect.top & 1) && src.rect().contains(srcRect) && dst.rect().contains(dstRect);
}

bool downsampleChannel2x(DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect,
                         BaseProgressData* progress)
{
    return halveOne<Box>(dst, src, dstRect, srcRect, progress);
}

bool downsampleChannels2x(std::span<DataChannel* const> dst, std::span<const DataChannel* const> src,
                          const IRect& dstRect, const IRect& srcRect, BaseProgressData* progress,
                          HalvingStores stores)
{
    return halve<Box>(dst, src, dstRect, srcRect, progress, stores);
}

bool downsampleChannel(DataChannel& dst, const DataChannel& src, const IRect& dstRect, const IRect& srcRect,
                       BaseProgressData* progress)
{
    return halveOne<Pick>(dst, src, dstRect, srcRect, progress);
}

bool halveUniformTile(DataChannel& dst, const DataChannel& src, int column, int row, bool picking)
{
    // Four equal floats need not average back to their value: ((v + v) + v) rounds.
    if (dst.type() != src.type() || !(picking || src.type() == kTypeU8 || src.type() == kTypeU16))
        return false;
    uint8_t first[8] = {}, value[8] = {};
    bool any = false;
    for (int y = 2 * row; y < std::min(2 * row + 2, src.tilesDown()); ++y)
        for (int x = 2 * column; x < std::min(2 * column + 2, src.tilesAcross()); ++x) {
            const int n = src.tileNumber(x, y);
            if (!src.isTileUniform(n))
                return false;
            src.tileValue(n, any ? value : first);
            if (any && std::memcmp(first, value, std::size_t(src.elementSize())) != 0)
                return false;
            any = true;
        }
    if (!any)
        return false;
    dst.setTileValue(dst.tileNumber(column, row), first);
    return true;
}

} // namespace Veltrin::DataStorage
