// The checkerboard and stripe textures of the viewport's effect schemes.
#include "gpu/Texture.h"

#include <cstring>

namespace Veltrin::GPU {

namespace {

// The largest power of two within both size and limit, at least 1: 20 gives 16. It has to be a
// single bit because the patterns use it as a mask.
int patternStep(int size, int limit)
{
    int s = 1;
    while (s * 2 <= size && s * 2 <= limit)
        s *= 2;
    return s;
}

template <class Texel>
void fillPattern(cTexture* texture, Texel texel)
{
    texture->Setup(256, 256, TF_ARGB8888, 0, false, TFK_Nearest, TFK_Nearest);
    sTextureLock lock;
    if (!texture->Lock(&lock, MonotoneNone))
        return;
    for (int y = 0; y < lock.rows; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(lock.data + std::ptrdiff_t(y) * lock.pitch);
        for (int x = 0; x < texture->Width(); ++x)
            row[x] = texel(x, y);
    }
    texture->Unlock(&lock);
}

} // namespace

void MakeCheckerTexture(cTexture* texture, int cellSize, const QColor& first, const QColor& second)
{
    // With cells of at most 128 pixels, a full cycle of two cells fits the 256 pixel texture and
    // its repeats join.
    const int s = patternStep(cellSize, 128);
    const uint32_t a = first.rgba(), b = second.rgba();
    fillPattern(texture, [&](int x, int y) { return ((x ^ y) & s) == 0 ? b : a; });
}

void MakeStripeTexture(cTexture* texture, int period, const QColor& first, const QColor& second)
{
    const int s = patternStep(period, 64);
    const uint32_t a = first.rgba(), b = second.rgba();
    // Adding 255 keeps the sum from going negative for x up to 255. The colour depends on y - x
    // alone, which makes the stripes diagonal.
    fillPattern(texture, [&](int x, int y) { return ((y + 255 - x) & s) == 0 ? a : b; });
}

} // namespace Veltrin::GPU
