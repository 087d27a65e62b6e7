#include "datastorage/LevelReduction_ssse3.h"

#include <tmmintrin.h>

namespace Veltrin::DataStorage::Detail {

void gatherRowSsse3(uint8_t* out, const ShuffleStep* steps, int count, const uint8_t* const* rows)
{
    __m128i acc[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
    for (int s = 0; s < count; ++s) {
        const ShuffleStep& st = steps[s];
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[st.run] + 16 * st.chunk));
        const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(st.control));
        acc[st.group] = _mm_or_si128(acc[st.group], _mm_shuffle_epi8(chunk, control));
    }
    for (int g = 0; g < 4; ++g)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * g), acc[g]);
}

} // namespace Veltrin::DataStorage::Detail
