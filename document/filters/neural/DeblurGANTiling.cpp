#include "document/filters/neural/DeblurGANTiling.h"

#include "datastorage/ProgressData.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>

namespace Veltrin::Document::Filters {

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

} // namespace

DeblurLevelBuffers::DeblurLevelBuffers(int widestLevel)
    : widest(std::max(0, widestLevel)),
      strip(static_cast<size_t>(widest) * deblurTileSize * 3),
      previous(strip.size()),
      stored(strip.size()),
      tile(static_cast<size_t>(deblurTileSize) * deblurTileSize * 3)
{
    for (Inputs& in : inputs) {
        in.coarse.resize(static_cast<size_t>(deblurTileSize / 2) * (deblurTileSize / 2) * 6);
        in.fine.resize(tile.size());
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

    std::vector<float>& A = buffers.strip;
    std::vector<float>& B = buffers.previous;
    std::vector<float>& stored = buffers.stored;
    // The finished rows of a strip are stored on another thread while the
    // next strip's tiles run: storing converts them (the finest level into
    // the source's format), work the runtime's threads would otherwise wait
    // for. Every exit waits for it before the buffers are used again.
    std::future<void> storing;
    // Two sets of input buffers: while one tile runs, the next one of the
    // strip is read into the other set on another thread.
    using Inputs = DeblurLevelBuffers::Inputs;
    Inputs (&inputs)[2] = buffers.inputs;
    std::vector<float>& tile = buffers.tile;
    const auto tileRects = [&](int S, int R) {
        return std::pair{IRect{S, R, std::min(W, S + deblurTileSize), std::min(H, R + deblurTileSize)},
                         IRect{S / 2, R / 2, std::min(Wc, S / 2 + deblurTileSize / 2),
                               std::min(Hc, R / 2 + deblurTileSize / 2)}};
    };
    const auto read = [&level, tileRects](int S, int R, Inputs& into) {
        const auto [t, ct] = tileRects(S, R);
        if (t.width() <= 0 || t.height() <= 0)
            return;
        level.readCoarse(ct, into.coarse.data());
        level.readFine(t, into.fine.data());
    };
    std::future<void> reading; // after the buffers it fills: every exit waits for it first

    int R = 0;
    int kept = 0; // rows of B carried from the previous strip
    for (size_t r = 0; r < rows.size(); ++r) {
        int stripHeight = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            progress.Step();
            if (progress.isCancelled())
                return {DeblurOutcome::Cancelled, {}};
            const int S = columns[c];
            const auto [t, ct] = tileRects(S, R);
            const int tw = t.width(), th = t.height();
            if (tw <= 0 || th <= 0)
                return {DeblurOutcome::Failed, {}};
            Inputs& in = inputs[c % 2];
            if (c == 0)
                read(S, R, in);
            else
                reading.get(); // read while the previous tile ran
            if (c + 1 < columns.size()) {
                Inputs& next = inputs[(c + 1) % 2];
                const int nextS = columns[c + 1];
                try {
                    reading = std::async(std::launch::async, [&read, &next, nextS, R] { read(nextS, R, next); });
                } catch (const std::system_error&) {
                    reading = std::async(std::launch::deferred, [&read, &next, nextS, R] { read(nextS, R, next); });
                }
            }
            const size_t n = static_cast<size_t>(tw) * static_cast<size_t>(th) * 3;
            if (auto error = network({in.coarse.data(), std::max(0, ct.width()), std::max(0, ct.height()), in.fine.data(),
                                      tw, th},
                                     tile.data()))
                return {DeblurOutcome::Failed, std::move(*error)};
            for (size_t i = 0; i < n; ++i)
                tile[i] = std::clamp(tile[i], 0.0f, 1.0f);

            if (c == 0) {
                for (int y = 0; y < th; ++y)
                    std::memcpy(&A[y * rowFloats + static_cast<size_t>(S) * 3], &tile[static_cast<size_t>(y) * tw * 3],
                                static_cast<size_t>(tw) * 3 * sizeof(float));
                stripHeight = th;
            } else {
                const int fadeCols = std::min(deblurTileOverlap, tw);
                for (int y = 0; y < th; ++y) {
                    float* a = &A[y * rowFloats + static_cast<size_t>(S) * 3];
                    const float* s = &tile[static_cast<size_t>(y) * tw * 3];
                    for (int j = 0; j < fadeCols; ++j)
                        fade(a + j * 3, s + j * 3, w[static_cast<size_t>(j)], 3);
                    if (tw > fadeCols)
                        std::memcpy(a + fadeCols * 3, s + fadeCols * 3,
                                    static_cast<size_t>(tw - fadeCols) * 3 * sizeof(float));
                }
            }
        }
        if (stripHeight == 0)
            return {DeblurOutcome::Failed, {}};

        if (r == 0) {
            std::swap(A, B);
        } else {
            const int fadeRows = std::min({deblurTileOverlap, stripHeight, kept});
            for (int i = 0; i < fadeRows; ++i)
                fade(&B[i * rowFloats], &A[i * rowFloats], w[static_cast<size_t>(i)], static_cast<int>(rowFloats));
            std::memcpy(B.data() + fadeRows * rowFloats, A.data() + fadeRows * rowFloats,
                        static_cast<size_t>(stripHeight - fadeRows) * rowFloats * sizeof(float));
        }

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
        B.resize(stored.size());
        kept = stripHeight - write;
        if (kept > 0)
            std::memcpy(B.data(), stored.data() + write * rowFloats, static_cast<size_t>(kept) * rowFloats * sizeof(float));
        try {
            storing = std::async(std::launch::async, [&level, &stored, R, write] { level.writeRows(R, write, stored.data()); });
        } catch (const std::system_error&) {
            level.writeRows(R, write, stored.data()); // no thread to spare: store here
        }
        R += write;
    }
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
                                   DataStorage::BaseProgressData& progress, FloatImage& restored)
{
    const int levels = static_cast<int>(pyramid.size());
    if (levels < 2)
        return {DeblurOutcome::Failed, {}};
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
        coarseResult = std::move(out);
    }
    restored = std::move(coarseResult);
    return {};
}

} // namespace Veltrin::Document::Filters
