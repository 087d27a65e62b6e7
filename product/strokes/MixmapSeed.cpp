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
    const float values[4] = {seeder.value0, seeder.value1, 0.0f, seeder.value3};
    const auto seeds = [](std::uint8_t i) { return i == kStrokeNone || i == kStrokeRed || i == kStrokeBlue; };
    const std::uint8_t zero = 0, one = 1;
    const int tx0 = r.left / kSide, ty0 = r.top / kSide;
    const int across = (r.right + kSide - 1) / kSide - tx0, down = (r.bottom + kSide - 1) / kSide - ty0;
    forEachItemParallel(across * down, [&](int item) {
        if (cancelled(progress))
            return;
        step(progress);
        const IPoint t{tx0 + item % across, ty0 + item / across};
        const int n = strokes.tileNumber(t.x, t.y);
        if (strokes.isTileUniform(n)) {
            std::uint8_t i = 0;
            strokes.tileValue(n, &i);
            strokes.setTileValue(n, i == kStrokeNone ? &zero : &one);
            if (seeds(i))
                mix.setTileValue(n, &values[i]);
            return;
        }
        DataChannel::TileReadWrite s(strokes);
        DataChannel::TileReadWrite m(mix);
        s.switchTo(t);
        m.switchTo(t);
        std::uint8_t* sp = s.ptr<std::uint8_t>();
        float* mp = m.ptr<float>();
        const int x0 = std::max(r.left, t.x * kSide) & 63, x1 = std::min(r.right, t.x * kSide + kSide) - t.x * kSide;
        const int y0 = std::max(r.top, t.y * kSide) & 63, y1 = std::min(r.bottom, t.y * kSide + kSide) - t.y * kSide;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int k = y * kSide + x;
                const std::uint8_t i = sp[k];
                if (seeds(i))
                    mp[k] = values[i];
                sp[k] = i == kStrokeNone ? 0 : 1;
            }
    });
}

} // namespace Veltrin
