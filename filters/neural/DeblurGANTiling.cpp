#include "filters/neural/DeblurGANTiling.h"

#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <xmmintrin.h>

namespace Veltrin::Filters {

std::vector<int> deblurTileStarts(int extent)
{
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
    const int m = 1 << std::clamp(levels + 1, 0, 20);
    auto up = [m](int v) { return (v + m - 1) / m * m; };
    return {up(source.width), up(source.height)};
}

int deblurProgressTotal(ISize padded, int levels)
{
    int total = 0;
    ISize s = padded;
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
auto launchResult(Work work) -> std::future<decltype(work())>
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

template <class Work>
std::future<void> launch(Work work)
{
    return launchResult(std::move(work));
}

} // namespace

DeblurLevelBuffers::DeblurLevelBuffers(int widestLevel, int atOnce)
    : widest(std::max(0, widestLevel)), tilesAtOnce(std::max(1, atOnce)),
      strip(static_cast<size_t>(widest) * deblurTileSize * 3), previous(strip.size()), stored(strip.size())
{
    const size_t tileFloats = static_cast<size_t>(deblurTileSize) * deblurTileSize * 3;
    for (int set = 0; set < 2; ++set) {
        inputs[set].resize(static_cast<size_t>(tilesAtOnce));
        for (Inputs& in : inputs[set]) {
            in.coarse.resize(static_cast<size_t>(deblurTileSize / 2) * (deblurTileSize / 2) * 6);
            in.fine.resize(tileFloats);
        }
        tiles[set].assign(static_cast<size_t>(tilesAtOnce), std::vector<float>(tileFloats));
    }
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
        return std::pair{
            IRect{S, R, std::min(W, S + deblurTileSize), std::min(H, R + deblurTileSize)},
            IRect{S / 2, R / 2, std::min(Wc, S / 2 + deblurTileSize / 2), std::min(Hc, R / 2 + deblurTileSize / 2)}};
    };

    // The level's tiles in stitching order: strip by strip, left to right.
    struct Tile {
        int S, R, strip;
        bool first, last; // of its strip
    };
    std::vector<Tile> order;
    order.reserve(rows.size() * columns.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < columns.size(); ++c)
            order.push_back({columns[c], rows[r], static_cast<int>(r), c == 0, c + 1 == columns.size()});
    const size_t atOnce = static_cast<size_t>(buffers.tilesAtOnce);
    const size_t groups = (order.size() + atOnce - 1) / atOnce;
    const auto groupSize = [&](size_t g) { return std::min(atOnce, order.size() - g * atOnce); };

    using Inputs = DeblurLevelBuffers::Inputs;
    const auto read = [&level, tileRects](const Tile& at, Inputs& into) {
        const auto [t, ct] = tileRects(at.S, at.R);
        if (t.width() <= 0 || t.height() <= 0)
            return;
        level.readCoarse(ct, into.coarse.data());
        level.readFine(t, into.fine.data());
    };
    const auto readGroup = [&](size_t g) {
        for (size_t k = 0; k < groupSize(g); ++k)
            read(order[g * atOnce + k], buffers.inputs[g % 2][k]);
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

    // Around each group's runs, on threads of their own, as the runtime's
    // threads would otherwise wait for the caller: the next group's inputs are
    // read (across strips too, as the reads depend on no result of this
    // level), the previous group's answers go into the strip, each finished
    // strip then fades into the one above and is stored (the finest level
    // converted into the source's format). Two sets of inputs and of answers
    // take turns. The futures come after everything their work uses, the
    // storing one (started by the stitching) before the stitching's: every
    // exit waits for them, the stitching first.
    int R = 0;
    int kept = 0; // rows of B carried from the previous strip
    std::future<void> storing;
    // After the last tile of a strip: the kept rows (none above the first
    // strip) fade into the new strip, which then takes the previous one's
    // place, its other rows staying where they are, and its finished rows are
    // stored.
    const auto finishStrip = [&](size_t r, int stripHeight) {
        const int fadeRows = std::min({deblurTileOverlap, stripHeight, kept});
        for (int i = 0; i < fadeRows; ++i)
            fadeOnto(&A[i * rowFloats], &B[i * rowFloats], w[static_cast<size_t>(i)], static_cast<int>(rowFloats));
        A.swap(B);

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
        stored.swap(B);
        kept = stripHeight - write;
        if (kept > 0)
            std::memcpy(B.data(), stored.data() + write * rowFloats,
                        static_cast<size_t>(kept) * rowFloats * sizeof(float));
        storing = launch([&level, &stored, R, write] { level.writeRows(R, write, stored.data()); });
        R += write;
    };
    const auto stitchGroup = [&](size_t g) {
        for (size_t k = 0; k < groupSize(g); ++k) {
            const Tile& at = order[g * atOnce + k];
            const IRect t = tileRects(at.S, at.R).first;
            assemble(buffers.tiles[g % 2][k].data(), at.S, t.width(), t.height(), at.first);
            if (at.last)
                finishStrip(static_cast<size_t>(at.strip), t.height());
        }
    };
    const auto runTile = [&](size_t g, size_t k) -> std::optional<std::string> {
        const Tile& at = order[g * atOnce + k];
        const auto [t, ct] = tileRects(at.S, at.R);
        const Inputs& in = buffers.inputs[g % 2][k];
        return network({in.coarse.data(), std::max(0, ct.width()), std::max(0, ct.height()), in.fine.data(),
                        t.width(), t.height()},
                       buffers.tiles[g % 2][k].data());
    };

    std::future<void> reading, stitching;
    size_t readFor = groups; // the group whose inputs are read; none before the first
    std::vector<std::future<std::optional<std::string>>> running;
    for (size_t g = 0; g < groups; ++g) {
        for (size_t k = 0; k < groupSize(g); ++k) {
            progress.Step();
            if (progress.isCancelled())
                return {DeblurOutcome::Cancelled, {}};
            const IRect t = tileRects(order[g * atOnce + k].S, order[g * atOnce + k].R).first;
            if (t.width() <= 0 || t.height() <= 0)
                return {DeblurOutcome::Failed, {}};
        }
        if (reading.valid())
            reading.get();
        if (readFor != g) {
            readFor = g;
            readGroup(g);
        }
        if (g + 1 < groups) {
            readFor = g + 1;
            reading = launch([&readGroup, next = g + 1] { readGroup(next); });
        }
        // The group's other tiles on threads of their own, its first here; all
        // of them finish before any answer is looked at.
        running.clear();
        for (size_t k = 1; k < groupSize(g); ++k)
            running.push_back(launchResult([&runTile, g, k] { return runTile(g, k); }));
        std::optional<std::string> error = runTile(g, 0);
        for (auto& other : running) {
            std::optional<std::string> e = other.get();
            if (!error)
                error = std::move(e);
        }
        if (error)
            return {DeblurOutcome::Failed, std::move(*error)};
        if (stitching.valid())
            stitching.get(); // the previous answers are in: their buffers are free for the next runs
        stitching = launch([&stitchGroup, g] { stitchGroup(g); });
    }
    if (stitching.valid())
        stitching.get();
    if (storing.valid())
        storing.get();
    return {};
}

namespace {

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
                                   DataStorage::BaseProgressData& progress, FloatImage& restored, int tilesAtOnce)
{
    const int levels = static_cast<int>(pyramid.size());
    if (levels < 2)
        return {DeblurOutcome::Failed, {}};
    FloatImage coarseResult = pyramid[static_cast<size_t>(levels - 1)];
    DeblurLevelBuffers buffers(pyramid.front().width, tilesAtOnce);
    for (int v = levels - 1; v >= 1; --v) {
        const FloatImage& fineLevel = pyramid[static_cast<size_t>(v - 1)];
        const FloatImage& coarseLevel = pyramid[static_cast<size_t>(v)];
        FloatImage out(fineLevel.width, fineLevel.height);
        DeblurLevelAccess access{{fineLevel.width, fineLevel.height},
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
        coarseResult = std::move(out);
    }
    restored = std::move(coarseResult);
    return {};
}

} // namespace Veltrin::Filters
