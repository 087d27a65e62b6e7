// The solver's pyramid: level sizes, mask and guide reduction, restriction
// of the values and prolongation back to the finer level.
#include "product/strokes/PropagationSolver.h"
#include "product/strokes/SolverTiles.h"
#include "product/strokes/TileParallel.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <stdexcept>

namespace Veltrin {

using namespace DataStorage;
using namespace SolverTiles;

namespace {

int tileCount(ISize s) { return ((s.width + kSide - 1) / kSide) * ((s.height + kSide - 1) / kSide); }

// The passes that build level k + 1 walk level k: their progress counts
// level k's tiles, each coarse tile reporting the fine tiles that halve onto it.
int ownedFineTiles(const DataChannel& fine, const DataChannel& coarse, IPoint ct)
{
    const int ftx = fine.tilesAcross(), fty = fine.tilesDown();
    const int ctx = coarse.tilesAcross(), cty = coarse.tilesDown();
    auto span = [](int c, int coarseCount, int fineCount) {
        const int begin = 2 * c;
        const int end = c == coarseCount - 1 ? fineCount : std::min(fineCount, 2 * c + 2);
        return std::max(0, end - begin);
    };
    return span(ct.x, ctx, ftx) * span(ct.y, cty, fty);
}

// The fine 3 x 3 blocks of one coarse tile, read once: the fine rectangle
// [2 * X0, 2 * X0 + 129) x [2 * Y0, 2 * Y0 + 129) with its elements outside
// the fine level marked missing.
constexpr int kBlockSpan = 2 * kSide + 1;

struct FineWindow {
    int left = 0, top = 0, width = 0, height = 0; // the part inside the fine level
};

FineWindow fineWindowOf(const DataChannel& fine, IPoint ct)
{
    FineWindow w;
    w.left = ct.x * kSide * 2;
    w.top = ct.y * kSide * 2;
    w.width = std::min(kBlockSpan, fine.width() - w.left);
    w.height = std::min(kBlockSpan, fine.height() - w.top);
    return w;
}

template <class T>
void readWindow(const PinnedTiles& p, const FineWindow& w, T* buf)
{
    copyOut(p, IRect(w.left, w.top, w.left + w.width, w.top + w.height), buf, kBlockSpan);
}

// Block weights in the order centre, NW, N, NE, W, E, SW, S, SE.
constexpr int kBlockDx[9] = {1, 0, 1, 2, 0, 2, 0, 1, 2};
constexpr int kBlockDy[9] = {1, 0, 0, 0, 1, 1, 2, 2, 2};
constexpr int kBlockW[9] = {4, 1, 2, 1, 2, 2, 1, 2, 1};

// f(k, i) for each tap k of the block under coarse pixel (x, y) that lies
// inside the window, in block order; i is the tap's index in the window.
// kInterior: all nine do, unchecked.
template <bool kInterior, class F>
inline void forBlockTaps(const FineWindow& w, int x, int y, F&& f)
{
    for (int k = 0; k < 9; ++k) {
        const int fx = 2 * x + kBlockDx[k], fy = 2 * y + kBlockDy[k];
        if (!kInterior && (fx >= w.width || fy >= w.height))
            continue;
        f(k, fy * kBlockSpan + fx);
    }
}

// pixel(interior, x, y) over the coarse tile's part, interior a
// std::bool_constant: true where the whole block lies inside the window.
template <class F>
void forEachCoarsePixel(const FineWindow& w, ISize v, F&& pixel)
{
    const int xEnd = std::min(v.width, (w.width - 1) / 2), yEnd = std::min(v.height, (w.height - 1) / 2);
    for (int y = 0; y < v.height; ++y) {
        const int inner = y < yEnd ? std::max(0, xEnd) : 0;
        for (int x = 0; x < inner; ++x)
            pixel(std::true_type{}, x, y);
        for (int x = inner; x < v.width; ++x)
            pixel(std::false_type{}, x, y);
    }
}

// Runs f(coarse tile number, fine window, coarse valid size) over the coarse tiles.
template <class F>
void forEachCoarseTile(const DataChannel& fine, const DataChannel& coarse, BaseProgressData* progress, int passes,
                       F&& f)
{
    const int across = coarse.tilesAcross();
    forEachItemParallel(coarse.tileCount(), [&](int n) {
        if (cancelled(progress))
            return;
        const IPoint ct{n % across, n / across};
        step(progress, passes * ownedFineTiles(fine, coarse, ct));
        f(n, fineWindowOf(fine, ct), validSize(coarse.size(), ct));
    });
}


void reduceMaskAndGuide(const AnisotropicLevel& fine, AnisotropicLevel& coarse, BaseProgressData* progress)
{
    const PinnedTiles fineMask(fine.mask), fineGuide(fine.guide);
    const PinnedTiles coarseMask(coarse.mask, [&](int n) { return fullWrite(coarse.mask, n); });
    const PinnedTiles coarseGuide(coarse.guide, [&](int n) { return fullWrite(coarse.guide, n); });
    forEachCoarseTile(fine.mask, coarse.mask, progress, 2, [&](int n, const FineWindow& w, ISize v) {
        // Only the window's part inside the fine level is read below.
        const auto fm = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSpan * kBlockSpan);
        const auto fg = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSpan * kBlockSpan);
        readWindow(fineMask, w, fm.get());
        readWindow(fineGuide, w, fg.get());
        std::uint8_t* m = coarseMask.writable<std::uint8_t>(n);
        std::uint8_t* g = coarseGuide.writable<std::uint8_t>(n);
        forEachCoarsePixel(w, v, [&](auto interior, int x, int y) {
            int fixedS = 0, fixedW = 0, allS = 0, allW = 0;
            forBlockTaps<decltype(interior)::value>(w, x, y, [&](int k, int i) {
                const int s = kBlockW[k] * fg[i], fixed = -int(fm[i] != 0);
                allS += s;
                allW += kBlockW[k];
                fixedS += s & fixed;
                fixedW += kBlockW[k] & fixed;
            });
            const bool anyFixed = fixedW > 0;
            const int S = anyFixed ? fixedS : allS, W = anyFixed ? fixedW : allW;
            m[y * kSide + x] = anyFixed ? 1 : 0;
            // A whole free block weighs 16: the rounded division by a shift.
            g[y * kSide + x] = std::uint8_t(W == 16 ? (S + 8) >> 4 : (S + W / 2) / W);
        });
    });
}

} // namespace

std::vector<ISize> anisotropicLevelSizes(ISize size)
{
    std::vector<ISize> sizes{size};
    while (size.width >= 5 && size.height >= 5) {
        size = {size.width / 2, size.height / 2};
        sizes.push_back(size);
    }
    return sizes;
}

int anisotropicStepCount(ISize size)
{
    const std::vector<ISize> sizes = anisotropicLevelSizes(size);
    long long steps = 0;
    for (std::size_t k = 0; k < sizes.size(); ++k)
        steps += (long long)tileCount(sizes[k]) * (k + 1 == sizes.size() ? 14 : 19);
    return int(std::min<long long>(steps, 0x7fffffff));
}

AnisotropicPyramid anisotropicBuildPyramid(const DataChannel& guide, const DataChannel& fixedMask,
                                           ChannelType valueType, BaseProgressData* progress)
{
    if (valueType != kTypeFloat)
        throw std::invalid_argument("anisotropicBuildPyramid: values must be float");
    const std::vector<ISize> sizes = anisotropicLevelSizes(fixedMask.size());
    AnisotropicPyramid levels;
    levels.reserve(16);
    levels.emplace_back();
    levels[0].mask = fixedMask;
    levels[0].guide = guide;
    levels[0].values = DataChannel(sizes[0], kTypeFloat);
    for (std::size_t k = 1; k < sizes.size(); ++k) {
        if (cancelled(progress))
            break;
        levels.emplace_back();
        AnisotropicLevel& coarse = levels.back();
        coarse.mask = DataChannel(sizes[k], kTypeU8);
        coarse.guide = DataChannel(sizes[k], kTypeU8);
        coarse.values = DataChannel(sizes[k], kTypeFloat);
        reduceMaskAndGuide(levels[k - 1], coarse, progress);
    }
    return levels;
}

void anisotropicRestrict(AnisotropicPyramid& levels, BaseProgressData* progress)
{
    for (std::size_t L = 1; L < levels.size(); ++L) {
        if (cancelled(progress))
            return;
        const AnisotropicLevel& fine = levels[L - 1];
        AnisotropicLevel& coarse = levels[L];
        const PinnedTiles fineMask(fine.mask), fineValues(fine.values);
        const PinnedTiles coarseValues(coarse.values, [&](int n) { return fullWrite(coarse.values, n); });
        forEachCoarseTile(fine.mask, coarse.mask, progress, 1, [&](int n, const FineWindow& w, ISize v) {
            const auto fm = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockSpan * kBlockSpan);
            const auto fv = std::make_unique_for_overwrite<float[]>(kBlockSpan * kBlockSpan);
            readWindow(fineMask, w, fm.get());
            readWindow(fineValues, w, fv.get());
            float* out = coarseValues.writable<float>(n);
            forEachCoarsePixel(w, v, [&](auto interior, int x, int y) {
                float fixedS = 0.0f, allS = 0.0f;
                int fixedW = 0, allW = 0;
                forBlockTaps<decltype(interior)::value>(w, x, y, [&](int k, int i) {
                    const float s = float(kBlockW[k]) * fv[i];
                    const bool fixed = fm[i] != 0;
                    allS += s;
                    allW += kBlockW[k];
                    // Chosen, not added as 0: the sums keep their order and bits.
                    fixedS = fixed ? fixedS + s : fixedS;
                    fixedW += fixed ? kBlockW[k] : 0;
                });
                // Dividing by 16 equals multiplying by 0.0625 exactly.
                out[y * kSide + x] = fixedW > 0 ? fixedS / float(fixedW) : allS / float(allW);
            });
        });
    }
}

void anisotropicProlong(const AnisotropicLevel& coarse, AnisotropicLevel& fine, BaseProgressData* progress)
{
    const PinnedTiles mask(fine.mask);
    const PinnedTiles coarseValues(coarse.values);
    // Tiles of free pixels only are written whole; others keep their fixed values.
    const PinnedTiles values(fine.values, [&](int n) {
        return mask.uniformWith(n, 1)   ? PinnedTiles::None
               : mask.uniformWith(n, 0) ? fullWrite(fine.values, n)
                                        : PinnedTiles::Write;
    });
    const int across = mask.tilesAcross();
    const int cw = coarse.values.width(), ch = coarse.values.height();
    forEachItemParallel(mask.tileCount(), [&](int n) {
        if (cancelled(progress))
            return;
        step(progress, 2); // clearing and prolongation
        float* out = values.writable<float>(n);
        if (!out)
            return;
        const IPoint t{n % across, n / across};
        const bool allFree = mask.uniformWith(n, 0);
        const std::uint8_t* m = mask.at<std::uint8_t>(n);
        const ISize v = validSize(mask.size(), t);
        // Coarse samples of this tile: columns [32 tx - 1, 32 tx + 33), rows alike.
        constexpr int C = kSide / 2 + 2;
        const int cx0 = t.x * (kSide / 2) - 1, cy0 = t.y * (kSide / 2) - 1;
        float c[C * C];
        copyOut(coarseValues, IRect(cx0, cy0, cx0 + C, cy0 + C), c, C);
        const int fx0 = t.x * kSide, fy0 = t.y * kSide;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x) {
                if (!allFree && m[y * kSide + x])
                    continue;
                const int X = fx0 + x, Y = fy0 + y;
                float sum = 0.0f;
                int count = 0;
                auto take = [&](int i, int j) {
                    if (i < 0 || j < 0 || i >= cw || j >= ch)
                        return;
                    sum += c[(j - cy0) * C + (i - cx0)];
                    ++count;
                };
                if (X & 1) {
                    if (Y & 1) {
                        take((X - 1) / 2, (Y - 1) / 2);
                    } else {
                        take((X - 1) / 2, Y / 2 - 1);
                        take((X - 1) / 2, Y / 2);
                    }
                } else if (Y & 1) {
                    take(X / 2 - 1, (Y - 1) / 2);
                    take(X / 2, (Y - 1) / 2);
                } else {
                    take(X / 2, Y / 2);
                    take(X / 2 - 1, Y / 2 - 1);
                    take(X / 2, Y / 2 - 1);
                    take(X / 2 - 1, Y / 2);
                }
                // Division by 1, 2 or 4 equals the multiplication by its inverse.
                out[y * kSide + x] = count > 1 ? sum / float(count) : sum;
            }
    });
}

} // namespace Veltrin
