#include "datastorage/HalvingRows.h"
#include "datastorage/simd/Stores.h"

#include <tmmintrin.h>

namespace Veltrin::DataStorage::Detail {

namespace {

// Sums of horizontal pairs of both rows of 16 columns, as 16-bit lanes.
inline __m128i pairSums(const std::uint8_t* r0, const std::uint8_t* r1)
{
    const __m128i ones = _mm_set1_epi8(1);
    const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    return _mm_add_epi16(_mm_maddubs_epi16(load(r0), ones), _mm_maddubs_epi16(load(r1), ones));
}

// 32 source columns, 16 outputs a step: (a + b + c + d + 2) >> 2, as the
// portable code rounds.
template <bool Streaming>
int halveRowPair(std::uint8_t* out, const std::uint8_t* r0, const std::uint8_t* r1, int w2)
{
    const __m128i two = _mm_set1_epi16(2);
    int x = 0;
    for (; x + 32 <= w2; x += 32) {
        const __m128i q0 = _mm_srli_epi16(_mm_add_epi16(pairSums(r0 + x, r1 + x), two), 2);
        const __m128i q1 = _mm_srli_epi16(_mm_add_epi16(pairSums(r0 + x + 16, r1 + x + 16), two), 2);
        Simd::store16<Streaming>(out + x / 2, _mm_packus_epi16(q0, q1));
    }
    return x;
}

} // namespace

int halveBlocksSsse3(const HalvingBlock<std::uint8_t>* blocks, int count, int pairs, int w2, bool streaming)
{
    return halveBlocksStoring(blocks, count, pairs, w2, streaming,
                              [](auto streams, std::uint8_t* out, const std::uint8_t* r0, const std::uint8_t* r1,
                                 int n) { return halveRowPair<decltype(streams)::value>(out, r0, r1, n); });
}

} // namespace Veltrin::DataStorage::Detail
