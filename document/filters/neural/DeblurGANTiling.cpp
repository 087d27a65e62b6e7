/*
 * Restores an image from coarse to fine by running a network on overlapping tiles and blending the
 * answers. restoreDeblurPyramid walks the levels and hands the result of one level to the next as
 * input; restoreDeblurLevel works through a level in strips of tiles, fading tiles into their left
 * neighbours and strips into the ones above, and passes finished rows on through level.writeRows.
 * Inputs and answers alternate between two buffers, so reading, assembling and storing can run
 * beside the network. The tile counts used for progress must agree with that walk.
 */
#include "document/filters/neural/DeblurGANTiling.h"

#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <xmmintrin.h>

namespace Veltrin::Document::Filters {

std::vector<int> deblurTileStarts(int extent)
{
    // Starts are multiples of the step, except that the last of several is moved to end at the
    // edge, so its overlap can differ from the usual one. A single tile starts at 0 and is cut to
    // the extent by restoreDeblurLevel.
    const int n = std::max(1, (extent + deblurTileSize - deblurTileOverlap - 33) / deblurTileStep);
    std::vector<int> starts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        starts[static_cast<size_t>(i)] = i * deblurTileStep;
    if (n > 1)
        starts.back() = extent - deblurTileSize;
    return starts;
}

int deblurTileCount(ISize level)
{
    return static_cast<int>(deblurTileStarts(level.width).size() * deblurTileStarts(level.height).size());
}

ISize deblurPaddedSize(ISize source, int levels)
{
    // Rounding up to a multiple of 2^(levels + 1) lets the sides be halved for the pyramid without
    // a remainder: with 3 levels m is 16, and a width of 1000 becomes 1008, then 504 and 252. The
    // clamp keeps the shift valid.
    const int m = 1 << std::clamp(levels + 1, 0, 20);
    auto up = [m](int v) { return (v + m - 1) / m * m; };
    return {up(source.width), up(source.height)};
}

int deblurProgressTotal(ISize padded, int levels)
{
    int total = 0;
    ISize s = padded;
    // The coarsest level is input and not restored, so it adds no tiles: 3 levels count the full
    // and the half size. restoreDeblurLevel steps once per tile.
    for (int level = 0; level <= levels - 2; ++level) {
        total += deblurTileCount(s);
        s = {(s.width + 1) / 2, (s.height + 1) / 2};
    }
    return total;
}

const std::array<float, deblurTileOverlap>& deblurCrossFadeWeights()
{
    static const std::array<float, deblurTileOverlap> weights = [] {
        std::array<float, deblurTileOverlap> w{};
        const float step = 1.0f / 33.0f;
        for (int i = 0; i < deblurTileOverlap; ++i) {
            // A smooth ramp on which t and 1 - t have weights adding up to 1: t = 1/3 gives 7/27,
            // about 0.26, and t = 2/3 gives 20/27, about 0.74.
            const float t = static_cast<float>(i + 1) * step;
            w[static_cast<size_t>(i)] = t * t * (3.0f - 2.0f * t);
        }
        return w;
    }();
    return weights;
}

namespace {

inline void fade(float* dst, const float* src, float w, int count)
{
    for (int k = 0; k < count; ++k)
        dst[k] += (src[k] - dst[k]) * w;
}

// What fade(prev, next, w, count) leaves in prev, written into next.
inline void fadeOnto(float* next, const float* prev, float w, int count)
{
    for (int k = 0; k < count; ++k)
        next[k] = prev[k] + (next[k] - prev[k]) * w;
}

// std::clamp(v, 0, 1) four at a time (a NaN stays a NaN, as there).
inline void clampInto(float* __restrict dst, const float* __restrict src, size_t count)
{
    // The operand order matters: these SSE instructions return the second operand when one is a
    // NaN, so swapping them would turn a NaN into 0 or 1.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    size_t k = 0;
    for (; k + 4 <= count; k += 4)
        _mm_storeu_ps(dst + k, _mm_min_ps(one, _mm_max_ps(zero, _mm_loadu_ps(src + k))));
    for (; k < count; ++k)
        dst[k] = std::clamp(src[k], 0.0f, 1.0f);
}

// Runs work on a thread of its own; with no thread to spare, when the
// answer is asked for.
template <class Work>
std::future<void> launch(Work work)
{
    // Deferred work runs on the caller's thread inside get(); if its future is dropped first, it
    // does not run.
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

} // namespace

// strip is sized from the member widest, and the next two from strip, so the members must be
// declared in that order. Coarse inputs take 6 floats per pixel, fine inputs and answers 3.
DeblurLevelBuffers::DeblurLevelBuffers(int widestLevel)
    : widest(std::max(0, widestLevel)),
      strip(static_cast<size_t>(widest) * deblurTileSize * 3),
      previous(strip.size()),
      stored(strip.size())
{
    const size_t tileFloats = static_cast<size_t>(deblurTileSize) * deblurTileSize * 3;
    for (Inputs& in : inputs) {
        in.coarse.resize(static_cast<size_t>(deblurTileSize / 2) * (deblurTileSize / 2) * 6);
        in.fine.resize(tileFloats);
    }
    for (std::vector<float>& answer : tiles)
        answer.resize(tileFloats);
}

DeblurOutcome restoreDeblurLevel(const DeblurLevelAccess& level, const DeblurTileNetwork& network,
                                 DataStorage::BaseProgressData& progress)
{
    DeblurLevelBuffers buffers(level.size.width);
    return restoreDeblurLevel(level, network, progress, buffers);
}

DeblurOutcome restoreDeblurLevel(const DeblurLevelAccess& level, const DeblurTileNetwork& network,
                                 DataStorage::BaseProgressData& progress, DeblurLevelBuffers& buffers)
{
    const int W = level.size.width, H = level.size.height;
    const int Wc = W / 2, Hc = H / 2;
    if (W <= 0 || H <= 0 || W > buffers.widest)
        return {DeblurOutcome::Failed, {}};
    const std::vector<int> columns = deblurTileStarts(W);
    const std::vector<int> rows = deblurTileStarts(H);
    const auto& w = deblurCrossFadeWeights();
    const size_t rowFloats = static_cast<size_t>(W) * 3;

    DeblurLevelBuffers::Strip& A = buffers.strip;
    DeblurLevelBuffers::Strip& B = buffers.previous;
    DeblurLevelBuffers::Strip& stored = buffers.stored;
    const auto tileRects = [&](int S, int R) {
        return std::pair{IRect{S, R, std::min(W, S + deblurTileSize), std::min(H, R + deblurTileSize)},
                         IRect{S / 2, R / 2, std::min(Wc, S / 2 + deblurTileSize / 2),
                               std::min(Hc, R / 2 + deblurTileSize / 2)}};
    };
    using Inputs = DeblurLevelBuffers::Inputs;
    const auto read = [&level, tileRects](IPoint at, Inputs& into) {
        const auto [t, ct] = tileRects(at.x, at.y);
        if (t.width() <= 0 || t.height() <= 0)
            return;
        level.readCoarse(ct, into.coarse.data());
        level.readFine(t, into.fine.data());
    };
    // A finished tile goes into the strip, clipped to 0..1 and cross-faded
    // with its left neighbour there.
    const auto assemble = [&A, &w, rowFloats](const float* tile, int S, int tw, int th, bool first) {
        if (first) {
            for (int y = 0; y < th; ++y)
                clampInto(&A[y * rowFloats + static_cast<size_t>(S) * 3], tile + static_cast<size_t>(y) * tw * 3,
                          static_cast<size_t>(tw) * 3);
            return;
        }
        // The new tile is clipped before blending, so a mix of two values within 0..1 stays there.
        // Weights rise from left to right and hand over to the new tile; beyond the fade it
        // replaces what its neighbour left.
        const int fadeCols = std::min(deblurTileOverlap, tw);
        float faded[deblurTileOverlap * 3];
        for (int y = 0; y < th; ++y) {
            float* a = &A[y * rowFloats + static_cast<size_t>(S) * 3];
            const float* s = tile + static_cast<size_t>(y) * tw * 3;
            clampInto(faded, s, static_cast<size_t>(fadeCols) * 3);
            for (int j = 0; j < fadeCols; ++j)
                fade(a + j * 3, faded + j * 3, w[static_cast<size_t>(j)], 3);
            if (tw > fadeCols)
                clampInto(a + fadeCols * 3, s + fadeCols * 3, static_cast<size_t>(tw - fadeCols) * 3);
        }
    };
    // Around each run, on threads of their own, as the runtime's threads
    // would otherwise wait for the caller: the next tile's inputs are read
    // (the first of the next strip too, as the reads depend on no result of
    // this level), the previous tile's answer goes into the strip, and
    // finished strips are stored (the finest level converted into the
    // source's format). Two sets of inputs and of answers take turns. The
    // futures come after everything their work uses: every exit waits for them.
    std::future<void> storing, reading, assembling;
    IPoint readAt{-1, -1}; // the tile whose inputs are read; none before the first
    // Counts tiles across strips without a reset, so a tile's buffers differ from those of the
    // tile before it even at a strip's start.
    size_t turn = 0;

    int R = 0;
    int kept = 0; // rows of B carried from the previous strip
    for (size_t r = 0; r < rows.size(); ++r) {
        int stripHeight = 0;
        for (size_t c = 0; c < columns.size(); ++c, ++turn) {
            progress.Step();
            if (progress.isCancelled())
                return {DeblurOutcome::Cancelled, {}};
            const int S = columns[c];
            const auto [t, ct] = tileRects(S, R);
            const int tw = t.width(), th = t.height();
            if (tw <= 0 || th <= 0)
                return {DeblurOutcome::Failed, {}};
            Inputs& in = buffers.inputs[turn % 2];
            if (reading.valid())
                reading.get();
            // Reads here, on the calling thread, for the first tile and where the read ahead was
            // made for another position.
            if (!(readAt == IPoint{S, R})) {
                readAt = {S, R};
                read(readAt, in);
            }
            if (c + 1 < columns.size() || r + 1 < rows.size()) {
                readAt = c + 1 < columns.size() ? IPoint{columns[c + 1], R} : IPoint{columns.front(), rows[r + 1]};
                reading = launch([&read, at = readAt, &next = buffers.inputs[(turn + 1) % 2]] { read(at, next); });
            }
            std::vector<float>& answer = buffers.tiles[turn % 2];
            if (auto error = network({in.coarse.data(), std::max(0, ct.width()), std::max(0, ct.height()), in.fine.data(),
                                      tw, th},
                                     answer.data()))
                return {DeblurOutcome::Failed, std::move(*error)};
            // Waiting here also keeps the tiles in left-to-right order, since a fade needs its
            // neighbour already in the strip.
            if (assembling.valid())
                assembling.get(); // the previous answer is in: its buffer is free for the next run
            assembling = launch([&assemble, tile = answer.data(), S, tw, th, first = c == 0] {
                assemble(tile, S, tw, th, first);
            });
            if (c == 0)
                stripHeight = th;
        }
        if (assembling.valid())
            assembling.get();
        if (stripHeight == 0)
            return {DeblurOutcome::Failed, {}};

        // The kept rows (none above the first strip) fade into the new
        // strip, which then takes the previous one's place: its other rows
        // stay where they are.
        const int fadeRows = std::min({deblurTileOverlap, stripHeight, kept});
        for (int i = 0; i < fadeRows; ++i)
            fadeOnto(&A[i * rowFloats], &B[i * rowFloats], w[static_cast<size_t>(i)], static_cast<int>(rowFloats));
        A.swap(B);

        // Rows that the next strip still has to fade into are held back: the last strip writes
        // everything, the one before it stops where the last strip starts, at H - deblurTileSize,
        // and the others keep one overlap.
        int write;
        if (r + 1 == rows.size())
            write = stripHeight;
        else if (r + 2 == rows.size())
            write = (H - deblurTileSize) - R;
        else
            write = stripHeight - deblurTileOverlap;
        write = std::clamp(write, 0, stripHeight);
        if (storing.valid())
            storing.get(); // the previous strip is stored: its buffer is free
        // stored takes the whole strip, and the kept rows are copied back to the top of B, where
        // the next strip's fade looks for them.
        stored.swap(B);
        kept = stripHeight - write;
        if (kept > 0)
            std::memcpy(B.data(), stored.data() + write * rowFloats, static_cast<size_t>(kept) * rowFloats * sizeof(float));
        // R and write are captured by value because R moves on while the rows are being stored;
        // the contents of stored stay as they are until the next wait.
        storing = launch([&level, &stored, R, write] { level.writeRows(R, write, stored.data()); });
        R += write;
    }
    if (storing.valid())
        storing.get();
    return {};
}

namespace {

// Rows of r are packed in out, and stride and offset let two images share one buffer: with stride
// 6 and offset 3 the pixel at column 2 of the first row starts at float 15.
void readRect(const FloatImage& img, const IRect& r, float* out, int channels, int offset, int stride)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const float* p = &img.data[(static_cast<size_t>(y) * img.width + x) * 3];
            float* o = out + (static_cast<size_t>(y - r.top) * r.width() + (x - r.left)) * stride + offset;
            for (int k = 0; k < channels; ++k)
                o[k] = p[k];
        }
}

} // namespace

DeblurOutcome restoreDeblurPyramid(const std::vector<FloatImage>& pyramid, const DeblurTileNetwork& network,
                                   DataStorage::BaseProgressData& progress, FloatImage& restored)
{
    const int levels = static_cast<int>(pyramid.size());
    if (levels < 2)
        return {DeblurOutcome::Failed, {}};
    // Nothing has been restored yet at the coarsest level, so that level serves as its own result
    // in the first round.
    FloatImage coarseResult = pyramid[static_cast<size_t>(levels - 1)];
    DeblurLevelBuffers buffers(pyramid.front().width);
    for (int v = levels - 1; v >= 1; --v) {
        const FloatImage& fineLevel = pyramid[static_cast<size_t>(v - 1)];
        const FloatImage& coarseLevel = pyramid[static_cast<size_t>(v)];
        FloatImage out(fineLevel.width, fineLevel.height);
        DeblurLevelAccess access{
            {fineLevel.width, fineLevel.height},
            [&](const IRect& r, float* buf) {
                readRect(coarseLevel, r, buf, 3, 0, 6);
                readRect(coarseResult, r, buf, 3, 3, 6);
            },
            [&](const IRect& r, float* buf) { readRect(fineLevel, r, buf, 3, 0, 3); },
            [&](int top, int rows, const float* data) {
                std::memcpy(out.data.data() + static_cast<size_t>(top) * out.width * 3, data,
                            static_cast<size_t>(rows) * out.width * 3 * sizeof(float));
            }};
        DeblurOutcome o = restoreDeblurLevel(access, network, progress, buffers);
        if (!o.ok())
            return o;
        // restoreDeblurLevel has waited for its stores, so out is complete and can be moved. An
        // earlier return leaves restored unchanged.
        coarseResult = std::move(out);
    }
    restored = std::move(coarseResult);
    return {};
}

} // namespace Veltrin::Document::Filters
