#include "product/strokes/SolverAvx2.h"
#include "product/strokes/LevelWeights.h"
#include "product/strokes/SolverTiles.h"

#include "datastorage/simd/Transpose8Avx2.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace Veltrin::SolverAvx2 {

namespace {

// 2^(i/32) less i << 47, as the C library's expf reads it.
alignas(32) const std::uint64_t kExp2Table[32] = {
    0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51, 0x3fef72b83c7d517b,
    0x3fef54873168b9aa, 0x3fef387a6e756238, 0x3fef1e9df51fdee1, 0x3fef06fe0a31b715, 0x3feef1a7373aa9cb,
    0x3feedea64c123422, 0x3feece086061892d, 0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429,
    0x3feea47eb03a5585, 0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74, 0x3feea11473eb0187, 0x3feea589994cce13,
    0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d, 0x3feee89f995ad3ad,
    0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069, 0x3fef5818dcfba487, 0x3fef7c97337b9b5f,
    0x3fefa4afa2a490da, 0x3fefd0765b6e4540};

// expf of four floats of at most 0, each step the library's: x * 32 / ln 2
// split into k + r by the rounding shift (both steps fused), 2^(k/32) from
// the table, a cubic in r, all in double precision, rounded once to float.
// Below the library's underflow bound the answer is 0, as there.
__attribute__((target("avx2,fma"))) inline __m128 expNonPositive4(__m128 x)
{
    const __m256d xd = _mm256_cvtps_pd(x);
    const __m256d invLn2N = _mm256_set1_pd(0x1.71547652b82fep+5), shift = _mm256_set1_pd(0x1.8p+52);
    const __m256d shifted = _mm256_fmadd_pd(invLn2N, xd, shift);
    const __m256i ki = _mm256_castpd_si256(shifted);
    const __m256d kd = _mm256_sub_pd(shifted, shift);
    const __m256d r = _mm256_fmsub_pd(invLn2N, xd, kd);
    const __m256i tab = _mm256_i64gather_epi64(reinterpret_cast<const long long*>(kExp2Table),
                                               _mm256_and_si256(ki, _mm256_set1_epi64x(31)), 8);
    const __m256d s = _mm256_castsi256_pd(_mm256_add_epi64(tab, _mm256_slli_epi64(ki, 47)));
    const __m256d z =
        _mm256_fmadd_pd(_mm256_set1_pd(0x1.c6af84b912394p-20), r, _mm256_set1_pd(0x1.ebfce50fac4f3p-13));
    const __m256d r2 = _mm256_mul_pd(r, r);
    const __m256d y = _mm256_fmadd_pd(_mm256_set1_pd(0x1.62e42ff0c52d6p-6), r, _mm256_set1_pd(1.0));
    const __m256d e = _mm256_mul_pd(_mm256_fmadd_pd(z, r2, y), s);
    const __m128 under = _mm_cmplt_ps(x, _mm_set1_ps(-0x1.9fe368p6f));
    return _mm_andnot_ps(under, _mm256_cvtpd_ps(e));
}

__attribute__((target("avx2,fma"))) inline __m256 expNonPositive8(__m256 x)
{
    const __m128 lo = expNonPositive4(_mm256_castps256_ps128(x));
    const __m128 hi = expNonPositive4(_mm256_extractf128_ps(x, 1));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1);
}

__attribute__((target("avx2"))) inline __m256i load8(const std::uint8_t* p)
{
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

// Guide values k of eight pixels, from h in the lanes that `pick` sets.
__attribute__((target("avx2"))) inline __m256i guide8(const std::uint8_t* const g[9], const std::uint8_t* const h[9],
                                                      __m256i pick, int k)
{
    const __m256i a = load8(g[k]);
    return h ? _mm256_blendv_epi8(a, load8(h[k]), pick) : a;
}

// Lane i of kLaneMask[f] is all ones where bit i of f is set.
constexpr std::array<std::array<std::int32_t, 8>, 256> laneMasks()
{
    std::array<std::array<std::int32_t, 8>, 256> m{};
    for (int f = 0; f < 256; ++f)
        for (int i = 0; i < 8; ++i)
            m[std::size_t(f)][std::size_t(i)] = (f >> i) & 1 ? -1 : 0;
    return m;
}
alignas(32) constexpr std::array<std::array<std::int32_t, 8>, 256> kLaneMask = laneMasks();

// A band's values in step order: row u + 3 holds step u (u from -3), its
// ten lanes the band's rows -1 to 8, lane L at pixel x = u - 2 (L - 1).
// Filled eight steps at a time, up to step 84.
constexpr int kLanes = 10;
constexpr int kStepRows = BandOrder::kSteps + 10;

using Simd::transpose8;

} // namespace

bool available()
{
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

__attribute__((target("avx2,fma"))) void weights8(const std::uint8_t* const g[9], float* out, unsigned lanes,
                                                  const std::uint8_t* const h[9], unsigned fromH)
{
    const __m256i pick = _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneMask[fromH & 0xFF].data()));
    const __m256i c = guide8(g, h, pick, 0);
    __m256 d[8];
    __m256i sum = _mm256_setzero_si256();
    for (int k = 0; k < 8; ++k) {
        const __m256i diff = _mm256_sub_epi32(c, guide8(g, h, pick, 1 + k));
        const __m256i sq = _mm256_mullo_epi32(diff, diff);
        sum = _mm256_add_epi32(sum, sq);
        d[k] = _mm256_cvtepi32_ps(sq);
    }
    // As for one pixel: the mean of the eight squared differences times
    // 0.6, its inverse (1 on a flat neighbourhood), then each weight.
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 m =
        _mm256_mul_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(sum), _mm256_set1_ps(0.125f)), _mm256_set1_ps(0.6f));
    const __m256 o = _mm256_blendv_ps(one, _mm256_div_ps(one, m), _mm256_cmp_ps(m, _mm256_setzero_ps(), _CMP_GT_OQ));
    const __m256 sign = _mm256_set1_ps(-0.0f);
    __m256 total = _mm256_setzero_ps();
    for (int k = 0; k < 8; ++k) {
        const __m256 t = _mm256_mul_ps(d[k], o);
        d[k] = expNonPositive8(_mm256_xor_ps(_mm256_mul_ps(t, t), sign));
        total = _mm256_add_ps(total, d[k]);
    }
    const __m256 inv = _mm256_div_ps(one, total);
    const __m256i keep = _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneMask[lanes & 0xFF].data()));
    for (int k = 0; k < 8; ++k)
        _mm256_maskstore_ps(out + 8 * k, keep, _mm256_mul_ps(d[k], inv));
}

namespace {

// A band of a tile while it is swept: its values in step order (p), the
// row above it in the same order (upper[(u + 3) * kLanes] for step u), and
// where its weights and flags stand. It carries the values the next step
// reads that this band's last steps already held: the rows above at the
// three steps before (upLeft, up, last: new values) and the old values of
// the rows below at the next two steps (south-west and south of this one),
// so a step loads only what is new to it. (Carrying the old values of its
// own step too needs one register more than two bands in flight have.)
struct SweptBand {
    float* p;
    const float* upper;
    const float* w;
    const std::uint8_t* f;
    __m256 upLeft, up, last;
    __m256 belowLeft, below;
    int band, u, steps;
};

// A band's value buffer: room for the rows a band below it reads of this
// band's lowest row, sixteen steps on.
constexpr int kBufferRows = kStepRows + 8;
constexpr int kBufferFloats = kBufferRows * kLanes;

// Row y (-1 to 64) of a tile as a band reads it: the row's elements
// inside the level (null when the row lies outside it) and the ring
// elements to its left (x = -1) and right (x = v.width), 0 outside.
struct RingRow {
    const float* row = nullptr;
    float left = 0.0f, right = 0.0f;
};

inline RingRow ringRow(const TileNeighbourhood& t, ISize v, int y)
{
    constexpr int S = SolverTiles::kSide;
    // The block's row of tiles that holds y, and y's row inside them.
    const int by = y < 0 ? 0 : y < S ? 1 : 2, ty = y < 0 ? S - 1 : y < S ? y : 0;
    RingRow r;
    if (y >= v.height && y < S)
        return r; // below the level
    const float* mid = t.tiles[3 * by + 1];
    if (!mid)
        return r;
    r.row = mid + ty * S;
    if (const float* l = t.tiles[3 * by])
        r.left = l[ty * S + S - 1];
    if (v.width == S)
        if (const float* rt = t.tiles[3 * by + 2])
            r.right = rt[ty * S];
    return r;
}

// Elements x0 to x0 + 7 of a row with its ring, 0 beyond it.
__attribute__((target("avx2,fma"), always_inline)) inline __m256 ringLoad(const RingRow& r, int x0, int width)
{
    if (!r.row)
        return _mm256_setzero_ps();
    if (x0 >= 0 && x0 + 8 <= width)
        return _mm256_loadu_ps(r.row + x0);
    const __m256i x = _mm256_add_epi32(_mm256_set1_epi32(x0), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i w = _mm256_set1_epi32(width);
    const __m256i inside =
        _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), x), _mm256_cmpgt_epi32(w, x));
    // Only the lanes inside the row are read.
    __m256 q = _mm256_maskload_ps(r.row + x0, inside);
    q = _mm256_blendv_ps(q, _mm256_set1_ps(r.left),
                         _mm256_castsi256_ps(_mm256_cmpeq_epi32(x, _mm256_set1_epi32(-1))));
    return _mm256_blendv_ps(q, _mm256_set1_ps(r.right), _mm256_castsi256_ps(_mm256_cmpeq_epi32(x, w)));
}

// The band's rows with their ring into p, straight from the tiles, with
// the row above from the tiles too (first band) or from the band above's
// values (`upper`), which that band finishes sixteen steps ahead.
__attribute__((target("avx2,fma"))) inline SweptBand startBand(const TileNeighbourhood& tiles, const float* weights,
                                                               ISize v, int b, float* p, const float* upper)
{
    using namespace BandOrder;
    const int y0 = b * kRows, rows = std::min(kRows, v.height - y0);
    auto at = [&](int u, int lane) { return p + (u + 3) * kLanes + lane; };
    // Lane L at x = -1 to v.width, one element at a time: the ring rows.
    auto fillRow = [&](int L) {
        const RingRow r = ringRow(tiles, v, y0 + L - 1);
        float* dst = at(2 * (L - 1) - 1, L);
        dst[0] = r.left;
        for (int x = 0; x < v.width; ++x)
            dst[(x + 1) * kLanes] = r.row ? r.row[x] : 0.0f;
        dst[(v.width + 1) * kLanes] = r.right;
    };
    if (!upper) {
        fillRow(0);
        upper = p;
    }
    // The band's own rows eight steps at a time (what the loads take
    // beyond x = -1 to v.width lands in lanes never kept).
    RingRow own[kRows];
    for (int i = 0; i < kRows; ++i)
        own[i] = ringRow(tiles, v, y0 + i);
    for (int u0 = -3; u0 + 8 <= kStepRows - 3; u0 += 8) {
        __m256 q[8];
        for (int i = 0; i < 8; ++i)
            q[i] = ringLoad(own[i], u0 - 2 * i, v.width);
        transpose8(q);
        for (int j = 0; j < 8; ++j)
            _mm256_storeu_ps(at(u0 + j, 1), q[j]);
    }
    if (rows == kRows)
        fillRow(kRows + 1);
    SweptBand s;
    s.p = p;
    s.upper = upper;
    s.w = weights + bandOffset(b);
    s.f = BandOrder::flags(weights) + b * kSteps;
    s.band = b;
    s.u = 0;
    s.steps = v.width + 2 * (rows - 1);
    return s;
}

// The rows above at the three steps before step 0, as step 0 reads them;
// taken once the band above has got that far.
__attribute__((target("avx2,fma"), always_inline)) inline void primeBand(SweptBand& s)
{
    s.upLeft = _mm256_blend_ps(_mm256_loadu_ps(s.p), _mm256_broadcast_ss(s.upper), 1);
    s.up = _mm256_blend_ps(_mm256_loadu_ps(s.p + kLanes), _mm256_broadcast_ss(s.upper + kLanes), 1);
    s.last = _mm256_loadu_ps(s.p + 2 * kLanes + 1);
    s.belowLeft = _mm256_loadu_ps(s.p + 4 * kLanes + 2);
    s.below = _mm256_loadu_ps(s.p + 5 * kLanes + 2);
}

// Cache lines of a tile's values.
constexpr int kTileLines = SolverTiles::kSide * SolverTiles::kSide * int(sizeof(float)) / 64;

// How far ahead a band's weights are fetched.
constexpr int kPrefetchSteps = 24;

// Step u of a band: its eight rows' pixels x = u - 2 i, each the weighted
// sum in the fixed order.
__attribute__((target("avx2,fma"), always_inline)) inline void stepBand(SweptBand& s, __m256i shiftUp)
{
    const float* w = s.w;
    float* const row = s.p + (s.u + 3) * kLanes;
    // The weights stream from memory, a step's four cache lines a step;
    // the processor's own prefetch stops at every page boundary.
    for (int line = 0; line < BandOrder::kStepFloats; line += 16)
        _mm_prefetch(reinterpret_cast<const char*>(w + kPrefetchSteps * BandOrder::kStepFloats + line), _MM_HINT_T0);
    // The upper right neighbours: the rows above at the last step, and the
    // band's upper neighbour row for row 0.
    const __m256 upRight = _mm256_blend_ps(_mm256_permutevar8x32_ps(s.last, shiftUp),
                                           _mm256_broadcast_ss(s.upper + (s.u + 2) * kLanes), 1);
    __m256 t = _mm256_add_ps(_mm256_mul_ps(s.upLeft, _mm256_load_ps(w)), _mm256_mul_ps(s.up, _mm256_load_ps(w + 8)));
    t = _mm256_add_ps(t, _mm256_mul_ps(upRight, _mm256_load_ps(w + 16)));
    t = _mm256_add_ps(t, _mm256_mul_ps(s.last, _mm256_load_ps(w + 24)));
    // East is this band's rows at the next step (old values), south-west
    // the rows below them; south and south-east lie one and two steps on.
    const __m256 belowRight = _mm256_loadu_ps(row + 3 * kLanes + 2);
    t = _mm256_add_ps(t, _mm256_mul_ps(_mm256_loadu_ps(row + kLanes + 1), _mm256_load_ps(w + 32)));
    t = _mm256_add_ps(t, _mm256_mul_ps(s.belowLeft, _mm256_load_ps(w + 40)));
    t = _mm256_add_ps(t, _mm256_mul_ps(s.below, _mm256_load_ps(w + 48)));
    t = _mm256_add_ps(t, _mm256_mul_ps(belowRight, _mm256_load_ps(w + 56)));
    // Lane j kept where bit j of the step's flags is set: blendv reads only
    // the sign, which the shift brings that bit to.
    const __m256i flags = _mm256_set1_epi8(static_cast<char>(s.f[s.u]));
    const __m256 keep =
        _mm256_castsi256_ps(_mm256_sllv_epi32(flags, _mm256_setr_epi32(31, 30, 29, 28, 27, 26, 25, 24)));
    s.last = _mm256_blendv_ps(_mm256_loadu_ps(row + 1), t, keep);
    _mm256_storeu_ps(row + 1, s.last);
    s.upLeft = s.up;
    s.up = upRight;
    s.belowLeft = s.below;
    s.below = belowRight;
    s.w += BandOrder::kStepFloats;
    ++s.u;
}

// A finished band into the tile (rows of kSide floats): eight steps at a
// time where all eight rows' pixels lie inside the tile's part, one pixel
// at a time around.
__attribute__((target("avx2,fma"))) inline void storeBand(float* out, ISize v, int b, const float* p)
{
    using namespace BandOrder;
    constexpr int S = SolverTiles::kSide;
    const int y0 = b * kRows, rows = std::min(kRows, v.height - y0);
    auto at = [&](int u, int lane) { return p + (u + 3) * kLanes + lane; };
    const int first = 2 * (kRows - 1);
    const int blocks = rows == kRows && v.width - 8 >= first ? (v.width - 8 - first) / 8 + 1 : 0;
    for (int n = 0; n < blocks; ++n) {
        const int u0 = first + 8 * n;
        __m256 q[8];
        for (int j = 0; j < 8; ++j)
            q[j] = _mm256_loadu_ps(at(u0 + j, 1));
        transpose8(q);
        for (int i = 0; i < 8; ++i)
            _mm256_storeu_ps(out + (y0 + i) * S + u0 - 2 * i, q[i]);
    }
    for (int i = 0; i < rows; ++i) {
        float* dst = out + (y0 + i) * S;
        const float* src = at(2 * i, i + 1);
        const int begin = blocks ? first - 2 * i : 0, end = blocks ? first + 8 * blocks - 2 * i : 0;
        for (int x = 0; x < begin; ++x)
            dst[x] = src[x * kLanes];
        for (int x = end; x < v.width; ++x)
            dst[x] = src[x * kLanes];
    }
}

// The bands of a tile run a few at a time, each step of one band an
// independent chain of operations from the other bands' steps. A band's
// row 0 at step u reads the band above's row 7 up to pixel u + 1, which
// that band computes at its step u + 15: so a band runs at least sixteen
// steps behind the band above, and it reads the old values of the band
// below from its own copy, taken before that band starts. Every pixel
// thus sees exactly the values it sees in row order.

// Two bands at a time take about a third off the sweep; three or four
// took no more.
constexpr int kInFlight = 2;

struct BandQueue {
    TileNeighbourhood tiles;
    // The tile to the right, which the sweep of this row reaches next: its
    // lines are fetched one a step meanwhile, since all the sweeps over the
    // level pass between two visits of a tile and no cache keeps it.
    const char* right = nullptr;
    int rightLine = 0;
    float* out;
    const float* weights;
    ISize v;
    int bands, next = 0, running = 0;
    // Steps each band has done (band b at b + 1, INT_MAX once finished).
    int done[BandOrder::kBands + 1];
    // Band b's values in p[b % (kInFlight + 1)]: the band below reads them
    // until it finishes, when the band that takes the place starts.
    alignas(32) float p[kInFlight + 1][kBufferFloats];
};

// The next band into s, or s idle when every band has started.
__attribute__((target("avx2,fma"))) inline void startNext(BandQueue& q, SweptBand& s)
{
    if (q.next == q.bands) {
        s.band = -1;
        --q.running;
        return;
    }
    const int b = q.next++;
    q.done[b + 1] = 0;
    float* p = q.p[b % (kInFlight + 1)];
    const float* upper = b ? q.p[(b - 1) % (kInFlight + 1)] + 16 * kLanes + (kLanes - 2) : nullptr;
    s = startBand(q.tiles, q.weights, q.v, b, p, upper);
}

// One step of band s if the band above is far enough ahead.
__attribute__((target("avx2,fma"), always_inline)) inline void tick(BandQueue& q, SweptBand& s, __m256i shiftUp)
{
    if (s.band < 0 || q.done[s.band] < s.u + 16)
        return;
    if (s.u == 0)
        primeBand(s);
    stepBand(s, shiftUp);
    if (q.rightLine < kTileLines)
        _mm_prefetch(q.right + 64 * q.rightLine++, _MM_HINT_T1);
    q.done[s.band + 1] = s.u;
    if (s.u == s.steps) {
        storeBand(q.out, q.v, s.band, s.p);
        q.done[s.band + 1] = INT_MAX;
        startNext(q, s);
    }
}

template <class... Band>
__attribute__((target("avx2,fma"), always_inline)) inline void sweepBands(BandQueue& q, Band&... s)
{
    const __m256i shiftUp = _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6);
    q.running = int(sizeof...(s));
    (startNext(q, s), ...);
    while (q.running)
        (tick(q, s, shiftUp), ...);
}

} // namespace

__attribute__((target("avx2,fma"))) void sweepTile(const TileNeighbourhood& tiles, float* out, const float* weights,
                                                   ISize v)
{
    BandQueue q;
    q.tiles = tiles;
    q.right = reinterpret_cast<const char*>(tiles.tiles[5]);
    q.rightLine = q.right ? 0 : kTileLines;
    q.out = out;
    q.weights = weights;
    q.v = v;
    q.bands = (v.height + BandOrder::kRows - 1) / BandOrder::kRows;
    q.done[0] = INT_MAX;
    // Lanes beyond the level's part are read but never kept.
    std::memset(q.p, 0, sizeof q.p);
    SweptBand a, b;
    static_assert(kInFlight == 2, "one band's state per band in flight");
    sweepBands(q, a, b);
}

} // namespace Veltrin::SolverAvx2
