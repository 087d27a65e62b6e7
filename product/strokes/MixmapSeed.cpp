// Seeding of the mix map from the stroke map copy, which becomes the fixed mask.
#include "product/strokes/PropagationSolver.h"
#include "product/strokes/SolverTiles.h"
#include "product/strokes/StrokeIndex.h"
#include "product/strokes/TileParallel.h"

namespace Veltrin {

using namespace DataStorage;
using namespace SolverTiles;

void seedMixmap(MixmapSeeder& seeder, const IRect& rect, BaseProgressData* progress)
{
    ProgressScope scope(progress, rect);
    DataChannel& strokes = *seeder.strokes;
    DataChannel& mix = *seeder.mixMap;
    const IRect r = rect.intersected(strokes.rect()).intersected(mix.rect());
    if (r.isEmpty())
        return;
    // Indexed by palette index; entry 2 is only a filler, since seeds() rejects that index.
    const float values[4] = {seeder.value0, seeder.value1, 0.0f, seeder.value3};
    const auto seeds = [](std::uint8_t i) { return i == kStrokeNone || i == kStrokeRed || i == kStrokeBlue; };
    const std::uint8_t zero = 0, one = 1;
    const int tx0 = r.left / kSide, ty0 = r.top / kSide;
    // The right and bottom edges round up to whole tiles: with 64-pixel tiles, left 70 and right
    // 130 give tx0 = 1 and across = 193 / 64 - 1 = 2, that is tiles 1 and 2.
    const int across = (r.right + kSide - 1) / kSide - tx0, down = (r.bottom + kSide - 1) / kSide - ty0;
    auto inside = [&](int n) {
        const int tx = n % strokes.tilesAcross(), ty = n / strokes.tilesAcross();
        return tx >= tx0 && tx < tx0 + across && ty >= ty0 && ty < ty0 + down;
    };
    // Uniform stroke tiles become uniform tiles of both channels at once;
    // the others are pinned for the workers.
    std::vector<std::uint8_t> varied(std::size_t(strokes.tileCount()), 0);
    for (int n = 0; n < strokes.tileCount(); ++n) {
        if (!inside(n))
            continue;
        if (!strokes.isTileUniform(n)) {
            varied[std::size_t(n)] = 1;
            continue;
        }
        std::uint8_t i = 0;
        strokes.tileValue(n, &i);
        strokes.setTileValue(n, i == kStrokeNone ? &zero : &one);
        if (seeds(i))
            mix.setTileValue(n, &values[i]);
    }
    // Tiles converted above must not be converted again: their mask value 1 would now read as red,
    // and a blue seed would be overwritten with value1.
    const auto mode = [&](int n) { return varied[std::size_t(n)] ? PinnedTiles::Write : PinnedTiles::None; };
    const PinnedTiles strokeTiles(strokes, mode), mixTiles(mix, mode);
    forEachItemParallel(across * down, [&](int item) {
        if (cancelled(progress))
            return;
        step(progress);
        const IPoint t{tx0 + item % across, ty0 + item / across};
        const int n = strokes.tileNumber(t.x, t.y);
        std::uint8_t* sp = strokeTiles.writable<std::uint8_t>(n);
        float* mp = mixTiles.writable<float>(n);
        if (!sp || !mp)
            return;
        // Bounds inside the tile: for tile 1, left 70 and right 100 give x0 = 6 and x1 = 36. The
        // end is subtracted rather than masked because it may be 64, which & 63 would turn into 0.
        const int x0 = std::max(r.left, t.x * kSide) & 63, x1 = std::min(r.right, t.x * kSide + kSide) - t.x * kSide;
        const int y0 = std::max(r.top, t.y * kSide) & 63, y1 = std::min(r.bottom, t.y * kSide + kSide) - t.y * kSide;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int k = y * kSide + x;
                const std::uint8_t i = sp[k];
                if (seeds(i))
                    mp[k] = values[i];
                // The index is overwritten in place, hence the copy in i. An index outside the
                // seeds, such as 2, still becomes fixed, with its mix value left as it was.
                sp[k] = i == kStrokeNone ? 0 : 1;
            }
    });
}

} // namespace Veltrin
