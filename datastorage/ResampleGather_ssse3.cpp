#include "datastorage/ResampleGather.h"

#include "datastorage/FillElements.h"

#include <tmmintrin.h>

namespace Veltrin::DataStorage::Detail {

namespace {

// M steps per output group (M 0: the plan's count); each group's accumulator
// stays in a register and every loop has a fixed trip count.
template <int M>
void gatherRows(uint8_t* out, const RowBatch& rows, const ShuffleStep* steps, int perGroup,
                const uint8_t* const* tiles, std::size_t runStart, std::size_t runBytes)
{
    const int m = M ? M : perGroup;
    // The steps' chunk addresses in the tiles of this batch, row 0.
    const uint8_t* base[32];
    for (int s = 0; s < 4 * m; ++s)
        base[s] = tiles[steps[s].run] + 16 * steps[s].chunk;
    const bool whole = runStart == 0 && runBytes == 64;
    alignas(16) uint8_t scratch[64];
    for (int i = 0; i < rows.count; ++i) {
        const std::size_t offset = rows.srcOffsets[i];
        // Part of a row (the edges of the destination or the source) goes
        // through a scratch row, so that the other elements keep their values.
        uint8_t* row = whole ? out + std::size_t(rows.outRows[i]) * 64 : scratch;
        for (int g = 0; g < 4; ++g) {
            __m128i acc = _mm_setzero_si128();
            for (int k = 0; k < m; ++k) {
                const int s = g * m + k;
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base[s] + offset));
                const __m128i control = _mm_load_si128(reinterpret_cast<const __m128i*>(steps[s].control));
                acc = _mm_or_si128(acc, _mm_shuffle_epi8(chunk, control));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 16 * g), acc);
        }
        if (!whole)
            copyBytesShort(out + std::size_t(rows.outRows[i]) * 64 + runStart, scratch + runStart, runBytes);
    }
}

} // namespace

void gatherRowsSsse3(uint8_t* out, const RowBatch& rows, const ShuffleStep* steps, int perGroup,
                     const uint8_t* const* tiles, std::size_t runStart, std::size_t runBytes)
{
    switch (perGroup) {
    case 1: gatherRows<1>(out, rows, steps, perGroup, tiles, runStart, runBytes); break;
    case 2: gatherRows<2>(out, rows, steps, perGroup, tiles, runStart, runBytes); break;
    case 3: gatherRows<3>(out, rows, steps, perGroup, tiles, runStart, runBytes); break;
    case 4: gatherRows<4>(out, rows, steps, perGroup, tiles, runStart, runBytes); break;
    default: gatherRows<0>(out, rows, steps, perGroup, tiles, runStart, runBytes); break;
    }
}

} // namespace Veltrin::DataStorage::Detail
