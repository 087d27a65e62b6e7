/*
 * Finds each 4-connected area of index 0 in the stroke map and colours it when the red or blue
 * strokes around it agree. FillEncircled caches the state of the tiles in the context, then starts
 * a flood at each empty tile or pixel not yet visited. growPixels floods by pixel and calls
 * growTiles when it meets a uniform empty tile; growTiles puts edge pixels back into the pixel
 * queue. Both write kStrokeVisited into the map itself, so a last sweep turns leftover marks back
 * into index 0.
 */
#include "product/strokes/FillEncircled.h"

#include "product/strokes/StrokeIndex.h"

namespace Veltrin {

using namespace DataStorage;

namespace {

// Steps to the neighbours in the order up, left, right, down; growTiles passes these positions 0
// to 3 to faces, so both tables must keep the order.
constexpr int kDx[4] = {0, -1, 1, 0};
constexpr int kDy[4] = {-1, 0, 0, 1};

bool stopped(const FillContext& c) { return c.progress && c.progress->isCancelled(); }

int tileOf(const FillContext& c, int x, int y) { return (y >> 6) * c.tileRect.right + (x >> 6); }

// Valid for non-uniform tiles alone, since tileData is null for the others. With 5 tiles across,
// pixel (130, 70) is in tile 1 * 5 + 2 = 7 at element 6 * 64 + 2 = 386.
std::uint8_t& pixel(FillContext& c, int x, int y)
{
    return c.tileData[std::size_t(tileOf(c, x, y))][(y & 63) * 64 + (x & 63)];
}

void markTile(FillContext& c, int n, std::uint8_t index)
{
    c.strokes.setTileValue(n, &index);
    c.tileIndex[std::size_t(n)] = index;
}

// Breadth-first over the uniform index-0 tiles joined to `start`; then the
// edge pixels of those tiles that face a tile the pixel walk must look into
// join the current pixel queue.
void growTiles(FillContext& c, int start)
{
    const int across = c.tileRect.right, down = c.tileRect.bottom;
    // One region can reach several separate groups of uniform tiles, each through its own call, so
    // the edge scan below starts at the tiles this call adds.
    const std::size_t first = c.regionTiles.size();
    markTile(c, start, kStrokeVisited);
    c.currentTiles.assign(1, start);
    while (!c.currentTiles.empty()) {
        c.nextTiles.clear();
        for (int t : c.currentTiles) {
            c.regionTiles.push_back(t);
            const int tx = t % across, ty = t / across;
            for (int k = 0; k < 4; ++k) {
                const int nx = tx + kDx[k], ny = ty + kDy[k];
                if (nx < 0 || ny < 0 || nx >= across || ny >= down)
                    continue;
                const int nt = ny * across + nx;
                if (c.tileUniform[std::size_t(nt)] && c.tileIndex[std::size_t(nt)] == kStrokeNone) {
                    markTile(c, nt, kStrokeVisited);
                    c.nextTiles.push_back(nt);
                }
            }
        }
        c.currentTiles.swap(c.nextTiles);
        if (stopped(c))
            return;
    }
    // Whether the neighbour tile in direction k exists and is not part of a
    // visited uniform area.
    auto faces = [&](int tx, int ty, int k) {
        const int nx = tx + kDx[k], ny = ty + kDy[k];
        if (nx < 0 || ny < 0 || nx >= across || ny >= down)
            return false;
        const std::size_t nt = std::size_t(ny * across + nx);
        // Uniform empty neighbours have all been visited by now, which leaves varied tiles to
        // flood into and uniform tiles of another index, a possible boundary.
        return !(c.tileUniform[nt] && c.tileIndex[nt] == kStrokeVisited);
    };
    for (std::size_t i = first; i < c.regionTiles.size(); ++i) {
        const int t = c.regionTiles[i], tx = t % across, ty = t / across;
        const IRect r = IRect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).intersected(c.rect);
        const bool up = faces(tx, ty, 0), left = faces(tx, ty, 1), right = faces(tx, ty, 2), below = faces(tx, ty, 3);
        // Each perimeter pixel once, when any of its outer sides faces such a tile.
        for (int y = r.top; y < r.bottom; ++y) {
            const bool rowTop = y == r.top, rowBottom = y == r.bottom - 1;
            for (int x = r.left; x < r.right; ++x) {
                const bool colLeft = x == r.left, colRight = x == r.right - 1;
                if (!rowTop && !rowBottom && !colLeft && !colRight) {
                    // The loop's increment follows: in a full tile that starts at column 0, x = 1
                    // becomes 62 and then 63.
                    x = r.right - 2; // jump to the right column
                    continue;
                }
                if ((rowTop && up) || (colLeft && left) || (colRight && right) || (rowBottom && below))
                    c.current.push_back({x, y});
            }
        }
    }
}

// Grows the region that the current queue starts and fills it when one
// colour encloses it. False when cancelled.
bool growPixels(FillContext& c)
{
    std::uint8_t colour = 0;
    bool enclosed = true;
    // Colour 0 means no red or blue neighbour so far. The first one sets it and a different one
    // clears enclosed for good: neighbours 1, 1, 3 leave colour 1 but enclosed false.
    auto boundary = [&](std::uint8_t b) {
        if (!enclosed)
            return;
        if (colour == 0)
            colour = b;
        else
            enclosed = b == colour;
    };
    while (!c.current.empty()) {
        // A region with a mixed boundary is still flooded to its end, so that its pixels are
        // marked and start no new flood, but they need no collecting.
        if (enclosed)
            c.regionPixels.insert(c.regionPixels.end(), c.current.begin(), c.current.end());
        // The wave moves to next because growTiles and the loop below append to current while the
        // wave is being read.
        c.next.swap(c.current);
        c.current.clear();
        for (const FillContext::Pixel p : c.next) {
            for (int k = 0; k < 4; ++k) {
                const int x = p.x + kDx[k], y = p.y + kDy[k];
                if (!c.rect.contains(x, y))
                    continue;
                const std::size_t nt = std::size_t(tileOf(c, x, y));
                if (c.tileUniform[nt]) {
                    const std::uint8_t i = c.tileIndex[nt];
                    if (i == kStrokeNone)
                        growTiles(c, int(nt));
                    else if (i == kStrokeRed || i == kStrokeBlue)
                        boundary(i);
                    continue;
                }
                std::uint8_t& v = pixel(c, x, y);
                if (v == kStrokeNone) {
                    v = kStrokeVisited;
                    c.current.push_back({x, y});
                } else if (v == kStrokeRed || v == kStrokeBlue) {
                    boundary(v);
                }
            }
        }
        if (stopped(c)) {
            c.current.clear();
            c.regionPixels.clear();
            c.regionTiles.clear();
            return false;
        }
    }
    // Colour 0 here means the region met no red or blue; it stays marked until the final sweep.
    // Two regions are never 4-adjacent, so a filled one cannot become the boundary of a later one.
    if (enclosed && colour != 0) {
        for (int t : c.regionTiles)
            markTile(c, t, colour);
        // growTiles also queues pixels of uniform tiles; those tiles were just coloured whole and
        // have no element pointer, so they are skipped.
        for (const FillContext::Pixel p : c.regionPixels)
            if (!c.tileUniform[std::size_t(tileOf(c, p.x, p.y))])
                pixel(c, p.x, p.y) = colour;
    }
    c.regionPixels.clear();
    c.regionTiles.clear();
    return true;
}

} // namespace

FillContext::FillContext(DataChannel& s, BaseProgressData* p)
    : progress(p), strokes(s), rect(s.rect()), tileRect(0, 0, s.tilesAcross(), s.tilesDown())
{}

FillContext::~FillContext() = default;

bool FillEncircled(FillContext& c)
{
    ProgressScope scope(c.progress);
    if (stopped(c))
        return false;
    const int across = c.tileRect.right, count = c.tileRect.right * c.tileRect.bottom;
    if (c.progress)
        c.progress->setTotal(count);
    if (c.strokes.isUniform())
        return false;

    c.tileUniform.assign(std::size_t(count), 0);
    c.tileIndex.assign(std::size_t(count), 0);
    c.tileData.assign(std::size_t(count), nullptr);
    int varied = 0;
    for (int n = 0; n < count; ++n) {
        c.tileUniform[std::size_t(n)] = c.strokes.isTileUniform(n);
        varied += c.tileUniform[std::size_t(n)] ? 0 : 1;
    }
    c.pins.clear();
    // Reserving the exact number keeps emplace_back from moving pins whose data pointers are
    // already in tileData.
    c.pins.reserve(std::size_t(varied));
    for (int n = 0; n < count; ++n) {
        if (c.tileUniform[std::size_t(n)]) {
            c.strokes.tileValue(n, &c.tileIndex[std::size_t(n)]);
        } else {
            c.pins.emplace_back(&c.strokes, n);
            c.tileData[std::size_t(n)] = c.pins.back().data();
        }
    }

    for (int n = 0; n < count; ++n) {
        const std::size_t t = std::size_t(n);
        if (!c.tileUniform[t]) {
            const IRect r =
                IRect((n % across) * 64, (n / across) * 64, (n % across) * 64 + 64, (n / across) * 64 + 64)
                    .intersected(c.rect);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    std::uint8_t& v = pixel(c, x, y);
                    if (v != kStrokeNone)
                        continue;
                    v = kStrokeVisited;
                    c.current.push_back({x, y});
                    if (!growPixels(c) || stopped(c))
                        return false;
                }
        } else if (c.tileIndex[t] == kStrokeNone) {
            growTiles(c, n);
            // A cancelled growTiles can leave the pixel queue empty, and growPixels then returns
            // true; the extra stopped test catches that.
            if (!growPixels(c) || stopped(c))
                return false;
        }
        if (c.progress)
            c.progress->Step();
    }

    // What still carries the mark is a region with no red or blue neighbour or with both, and it
    // goes back to unpainted.
    for (int n = 0; n < count; ++n) {
        if (stopped(c))
            return false;
        const std::size_t t = std::size_t(n);
        if (c.tileUniform[t]) {
            if (c.tileIndex[t] == kStrokeVisited)
                markTile(c, n, kStrokeNone);
            continue;
        }
        std::uint8_t* d = c.tileData[t];
        for (int i = 0; i < 64 * 64; ++i)
            if (d[i] == kStrokeVisited)
                d[i] = kStrokeNone;
    }
    c.pins.clear();
    return true;
}

} // namespace Veltrin
