#include "datastorage/LevelReduction_ssse3.h"

#include "datastorage/FillElements.h"

#include <tmmintrin.h>

namespace Veltrin::DataStorage::Detail {

namespace {

inline void gatherRow(uint8_t* out, const ShuffleStep* steps, const uint8_t* groupEnd, const uint8_t* const* tiles,
                      std::size_t rowOffset)
{
    // One group at a time, so that its accumulator stays in a register.
    int s = 0;
    for (int g = 0; g < 4; ++g) {
        __m128i acc = _mm_setzero_si128();
        for (const int end = groupEnd[g]; s < end; ++s) {
            const ShuffleStep& st = steps[s];
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles[st.run] + rowOffset + 16 * st.chunk));
            const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(st.control));
            acc = _mm_or_si128(acc, _mm_shuffle_epi8(chunk, control));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * g), acc);
    }
}

} // namespace

void gatherRowsSsse3(uint8_t* out, const RowBatch& rows, const ShuffleStep* steps, const uint8_t* groupEnd,
                     const uint8_t* const* tiles, std::size_t runStart, std::size_t runBytes)
{
    if (runStart == 0 && runBytes == 64) {
        for (int i = 0; i < rows.count; ++i)
            gatherRow(out + std::size_t(rows.outRows[i]) * 64, steps, groupEnd, tiles, rows.srcOffsets[i]);
        return;
    }
    // Part of a row (the edges of the destination or the source): through a
    // scratch row, so that the other elements keep their values.
    alignas(16) uint8_t row[64];
    for (int i = 0; i < rows.count; ++i) {
        gatherRow(row, steps, groupEnd, tiles, rows.srcOffsets[i]);
        copyBytesShort(out + std::size_t(rows.outRows[i]) * 64 + runStart, row + runStart, runBytes);
    }
}

} // namespace Veltrin::DataStorage::Detail
