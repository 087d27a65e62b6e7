#include "gui/RecursiveGaussian.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Veltrin::GUI {

RecursiveGaussianCoefficients recursiveGaussianCoefficients(float d, GaussianEdges edges)
{
    const float q = 1.0f / (d * d * d * d);
    float a, c, e;
    if (edges == GaussianEdges::Panel) {
        const double s = d;
        a = std::exp(float((((1.1442707 * s + 0.0130625) * s - 0.750091) * s + 0.254673) * q));
        c = std::cos(float((((1.364287 * s + 0.0088755) * s - 0.325534) * s + 0.301621) * q));
        e = std::exp(float((((1.2397166 * s - 0.0001644) * s - 0.636358) * s - 0.0536068) * q));
    } else {
        a = std::exp((((1.1442707f * d + 0.0130625f) * d - 0.750091f) * d + 0.254673f) * q);
        c = std::cos((((1.364287f * d + 0.0088755f) * d - 0.325534f) * d + 0.301621f) * q);
        e = std::exp((((1.2397166f * d - 0.0001644f) * d - 0.636358f) * d - 0.0536068f) * q);
    }
    RecursiveGaussianCoefficients k;
    k.b3 = 1.0f / (e * a * a);
    k.b1 = (a * a + 2 * c * a * e) * k.b3;
    k.b2 = -(e + 2 * c * a) * k.b3;
    k.B = 1.0f - k.b1 - k.b2 - k.b3;
    return k;
}

namespace {

// Lines filtered side by side, one per lane: the filter is a chain of
// dependent multiplies and adds along each line, so a single line leaves the
// processor waiting on every sample. Every lane computes exactly the scalar
// expressions, in the same order, so the results do not depend on how many
// lines go together.
constexpr int kLanes = 32;
using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));

// Filters kLanes lines of n samples forward then backward, in place; x[i]
// holds sample i of every line.
void filterLines(Lanes* x, int n, const RecursiveGaussianCoefficients& k, GaussianEdges edges)
{
    // The panel rule leaves the second gain off the first three samples.
    const int plain = edges == GaussianEdges::Panel ? 3 : 0;
    Lanes y1 = {}, y2 = {}, y3 = {};
    for (int i = 0; i < n; ++i) {
        const Lanes y = k.B * x[i] + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
        y3 = y2;
        y2 = y1;
        y1 = y;
        x[i] = y;
    }
    y1 = y2 = y3 = Lanes{};
    for (int i = n - 1; i >= 0; --i) {
        const Lanes z = (i < plain ? x[i] : k.B * x[i]) + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
        y3 = y2;
        y2 = y1;
        y1 = z;
        x[i] = z;
    }
}

// The same filter in AVX registers: the 32 lanes and their three histories
// fit the sixteen wide registers, where the generic vectors above keep them
// in memory and load and store them on every step. The same IEEE operations
// in the same order (no multiply-add is fused), so the bytes are the same.
static_assert(kLanes == 32);
[[gnu::target("avx")]] void filterLinesAvx(Lanes* lines, int n, const RecursiveGaussianCoefficients& k,
                                           GaussianEdges edges)
{
    const int plain = edges == GaussianEdges::Panel ? 3 : 0;
    const __m256 B = _mm256_set1_ps(k.B), b1 = _mm256_set1_ps(k.b1), b2 = _mm256_set1_ps(k.b2),
                 b3 = _mm256_set1_ps(k.b3);
    float* x = reinterpret_cast<float*>(lines);
    for (int pass = 0; pass < 2; ++pass) {
        __m256 y1[4], y2[4], y3[4];
        for (int v = 0; v < 4; ++v)
            y1[v] = y2[v] = y3[v] = _mm256_setzero_ps();
        for (int j = 0; j < n; ++j) {
            const int i = pass == 0 ? j : n - 1 - j;
            const bool gain = pass == 0 || i >= plain;
            float* p = x + std::size_t(i) * kLanes;
            for (int v = 0; v < 4; ++v) {
                const __m256 in = _mm256_loadu_ps(p + 8 * v);
                const __m256 y = _mm256_add_ps(
                    _mm256_add_ps(_mm256_add_ps(gain ? _mm256_mul_ps(B, in) : in, _mm256_mul_ps(b1, y1[v])),
                                  _mm256_mul_ps(b2, y2[v])),
                    _mm256_mul_ps(b3, y3[v]));
                y3[v] = y2[v];
                y2[v] = y1[v];
                y1[v] = y;
                _mm256_storeu_ps(p + 8 * v, y);
            }
        }
    }
}

void filterAnyLines(Lanes* x, int n, const RecursiveGaussianCoefficients& k, GaussianEdges edges)
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        filterLinesAvx(x, n, k, edges);
    else
        filterLines(x, n, k, edges);
}

inline uint8_t toByte(float v) { return uint8_t(std::clamp(int(v), 0, 255)); }

// Transposes a 16 x 16 block of bytes, a[i] holding row i: four perfect
// shuffles of the sixteen vectors.
inline void transpose16(__m128i* a)
{
    for (int round = 0; round < 4; ++round) {
        __m128i t[16];
        for (int i = 0; i < 8; ++i) {
            t[2 * i] = _mm_unpacklo_epi8(a[i], a[i + 8]);
            t[2 * i + 1] = _mm_unpackhi_epi8(a[i], a[i + 8]);
        }
        for (int i = 0; i < 16; ++i)
            a[i] = t[i];
    }
}

// Sixteen lanes (floats) from sixteen bytes, and back: the truncation and
// the saturating packs are toByte's clamp of int(v).
inline void widen16(__m128i v, float* lanes)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    _mm_storeu_ps(lanes, _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero)));
    _mm_storeu_ps(lanes + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero)));
    _mm_storeu_ps(lanes + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero)));
    _mm_storeu_ps(lanes + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, zero)));
}

inline __m128i narrow16(const float* lanes)
{
    const __m128i a = _mm_cvttps_epi32(_mm_loadu_ps(lanes)), b = _mm_cvttps_epi32(_mm_loadu_ps(lanes + 4));
    const __m128i c = _mm_cvttps_epi32(_mm_loadu_ps(lanes + 8)), d = _mm_cvttps_epi32(_mm_loadu_ps(lanes + 12));
    return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
}

static_assert(kLanes % 16 == 0);

// Bytes x .. x + 15 of the kLanes rows into the lanes of samples x .. x + 15,
// sixteen rows at a time through a transpose: a byte of every row per sample
// would cost a load and a store each.
void gatherRows(uint8_t* const* rows, int x, float* b)
{
    for (int h = 0; h < kLanes; h += 16) {
        __m128i a[16];
        for (int i = 0; i < 16; ++i)
            a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[h + i] + x));
        transpose16(a);
        for (int k = 0; k < 16; ++k)
            widen16(a[k], b + std::size_t(x + k) * kLanes + std::size_t(h));
    }
}

// The reverse for the first `count` rows.
void scatterRows(uint8_t* const* rows, int count, int x, const float* b)
{
    for (int h = 0; h < count; h += 16) {
        __m128i a[16];
        for (int k = 0; k < 16; ++k)
            a[k] = narrow16(b + std::size_t(x + k) * kLanes + std::size_t(h));
        transpose16(a);
        for (int i = 0; i < 16 && h + i < count; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[h + i] + x), a[i]);
    }
}

} // namespace

void recursiveGaussianBlur8(uint8_t* data, int width, int height, int stride, float sigma, GaussianEdges edges)
{
    if (!data || width <= 0 || height <= 0 || !(sigma > 0))
        return;
    const RecursiveGaussianCoefficients k = recursiveGaussianCoefficients(sigma, edges);
    std::vector<Lanes> buffer(std::size_t(std::max(width, height)));
    float* b = reinterpret_cast<float*>(buffer.data());
    const auto rowAt = [&](int y) { return data + std::ptrdiff_t(y) * stride; };

    // Rows: a row whose input equals the row above takes that row's result.
    std::vector<uint8_t> repeats(std::size_t(height), 0);
    std::vector<int> fresh;
    for (int y = 0; y < height; ++y) {
        repeats[std::size_t(y)] = y > 0 && std::memcmp(rowAt(y), rowAt(y - 1), std::size_t(width)) == 0;
        if (!repeats[std::size_t(y)])
            fresh.push_back(y);
    }
    for (std::size_t g = 0; g < fresh.size(); g += kLanes) {
        const int count = int(std::min<std::size_t>(kLanes, fresh.size() - g));
        uint8_t* rows[kLanes];
        for (int j = 0; j < kLanes; ++j)
            rows[j] = rowAt(fresh[g + std::size_t(std::min(j, count - 1))]);
        const int whole = width / 16 * 16;
        for (int x = 0; x < whole; x += 16)
            gatherRows(rows, x, b);
        for (int x = whole; x < width; ++x) {
            float* lanes = b + std::size_t(x) * kLanes;
            for (int j = 0; j < kLanes; ++j)
                lanes[j] = rows[j][x];
        }
        filterAnyLines(buffer.data(), width, k, edges);
        for (int x = 0; x < whole; x += 16)
            scatterRows(rows, count, x, b);
        for (int x = whole; x < width; ++x) {
            const float* lanes = b + std::size_t(x) * kLanes;
            for (int j = 0; j < count; ++j)
                rows[j][x] = toByte(lanes[j]);
        }
    }
    for (int y = 1; y < height; ++y)
        if (repeats[std::size_t(y)])
            std::memcpy(rowAt(y), rowAt(y - 1), std::size_t(width));

    // Columns: find those that differ from their left neighbour (scanning rows,
    // skipping rows equal to the one above), filter only those, then fill the
    // image row by row.
    std::vector<uint8_t> differs(width, 0);
    differs[0] = 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rowAt(y);
        if (y > 0 && std::memcmp(row, row - stride, width) == 0)
            continue;
        uint8_t* d = differs.data();
        int x = 1;
        for (; x + 16 <= width; x += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x - 1));
            const __m128i changed = _mm_andnot_si128(_mm_cmpeq_epi8(here, left), _mm_set1_epi8(1));
            auto* at = reinterpret_cast<__m128i*>(d + x);
            _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), changed));
        }
        for (; x < width; ++x)
            d[x] |= uint8_t(row[x] != row[x - 1]);
    }
    std::vector<int> distinct;
    for (int x = 0; x < width; ++x)
        if (differs[x])
            distinct.push_back(x);
    // The filtered columns row by row: results[y * columns + i] is row y of
    // distinct column i.
    const std::size_t columns = distinct.size();
    std::vector<uint8_t> results(columns * std::size_t(height));
    for (std::size_t g = 0; g < columns; g += kLanes) {
        const int count = int(std::min<std::size_t>(kLanes, columns - g));
        const int x0 = distinct[g];
        const bool adjacent = count == kLanes && distinct[g + kLanes - 1] == x0 + kLanes - 1;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = rowAt(y);
            float* lanes = b + std::size_t(y) * kLanes;
            if (adjacent) {
                for (int j = 0; j < kLanes; ++j)
                    lanes[j] = row[x0 + j];
                continue;
            }
            for (int j = 0; j < kLanes; ++j)
                lanes[j] = j < count ? row[distinct[g + std::size_t(j)]] : 0.0f;
        }
        filterAnyLines(buffer.data(), height, k, edges);
        for (int y = 0; y < height; ++y) {
            uint8_t bytes[kLanes];
            const float* lanes = b + std::size_t(y) * kLanes;
            for (int j = 0; j < kLanes; ++j)
                bytes[j] = toByte(lanes[j]);
            std::memcpy(results.data() + std::size_t(y) * columns + g, bytes, std::size_t(count));
        }
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rowAt(y);
        const uint8_t* filtered = results.data() + std::size_t(y) * columns;
        if (columns == std::size_t(width)) {
            std::memcpy(row, filtered, columns);
            continue;
        }
        for (std::size_t i = 0; i < columns; ++i) {
            const int x0 = distinct[i];
            const int x1 = i + 1 < columns ? distinct[i + 1] : width;
            if (x1 - x0 == 1)
                row[x0] = filtered[i];
            else
                std::memset(row + x0, filtered[i], std::size_t(x1 - x0));
        }
    }
}

} // namespace Veltrin::GUI
