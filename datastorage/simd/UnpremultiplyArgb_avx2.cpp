// Eight pixels a step: steps that are all transparent or all opaque (most of
// a text or shape raster) are stored as they are; the others multiply each
// colour by the reciprocal of its alpha, gathered from a table.
#include "datastorage/simd/UnpremultiplyArgb.h"

#include <immintrin.h>

#include <array>

namespace Veltrin::Simd::Avx2 {

namespace {

// floor(255 * 65537 / a), 0 for a = 0 (every colour of such a pixel becomes 0).
const std::array<int32_t, 256>& reciprocals()
{
    static const std::array<int32_t, 256> table = [] {
        std::array<int32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a)
            t[a] = int32_t(255u * 65537u / a);
        return t;
    }();
    return table;
}

} // namespace

void unpremultiplyArgb32(uint32_t* d, const uint32_t* s, int count)
{
    const int32_t* inv = reciprocals().data();
    const __m256i alphaMask = _mm256_set1_epi32(int32_t(0xFF000000u));
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i half = _mm256_set1_epi32(0x8000);
    const __m256i top = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i alpha = _mm256_and_si256(p, alphaMask);
        __m256i out;
        if (_mm256_testz_si256(alpha, alpha)) {
            out = _mm256_setzero_si256();
        } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            out = p;
        } else {
            const __m256i a = _mm256_srli_epi32(p, 24);
            const __m256i r = _mm256_i32gather_epi32(inv, a, 4);
            auto channel = [&](int shift) {
                const __m256i c = _mm256_and_si256(_mm256_srli_epi32(p, shift), byte);
                const __m256i v = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(c, r), half), 16);
                return _mm256_slli_epi32(_mm256_min_epu32(v, top), shift);
            };
            out = _mm256_or_si256(_mm256_or_si256(alpha, channel(16)), _mm256_or_si256(channel(8), channel(0)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out);
    }
    for (; x < count; ++x)
        d[x] = unpremultipliedArgb32(s[x]);
}

} // namespace Veltrin::Simd::Avx2
