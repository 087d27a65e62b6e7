#include "filters/deblur/GuidedFilterBoxMean.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Veltrin::Filters {

namespace {

// Rows swept together along x: the horizontal running sums of these rows are
// independent, so they run side by side instead of as one long dependency chain.
constexpr int kLanes = 8;
// Running sums are started afresh this often (in rows and in columns) so that
// float rounding cannot drift across a large image.
constexpr int kReseed = 64;

// 1 / (number of window positions inside [0, n)) for every position.
std::vector<float> inverseCounts(int n, int r)
{
    std::vector<float> inv(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::int64_t lo = std::max<std::int64_t>(0, std::int64_t(i) - r);
        const std::int64_t hi = std::min<std::int64_t>(n - 1, std::int64_t(i) + r);
        inv[std::size_t(i)] = float(1.0 / double(hi - lo + 1));
    }
    return inv;
}

template <class Src, class Sink>
void boxMeanImpl(int radius, int w, int h, Src src, Sink out)
{
    if (w <= 0 || h <= 0)
        return;
    const std::size_t W = std::size_t(w);
    if (radius <= 0) {
        const std::size_t n = W * std::size_t(h);
        for (std::size_t i = 0; i < n; ++i)
            out(i, src(i));
        return;
    }
    // A window wider than the image covers the same pixels as one just as wide.
    const int rx = std::min(radius, w - 1);
    const int ry = std::min(radius, h - 1);
    const std::vector<float> colInv = inverseCounts(w, radius);
    const std::vector<float> rowInv = inverseCounts(h, radius);

    std::vector<float> col(W, 0.0f);
    // Column sums of kLanes rows, transposed (x-major) and zero-padded by
    // rx + 1 columns on the left and rx on the right, so clipped windows need
    // no extra branch: outside columns add nothing.
    const std::size_t pad = std::size_t(rx) + 1;
    std::vector<float> colT((W + 2 * std::size_t(rx) + 1) * kLanes, 0.0f);

    auto seedColumns = [&](int y) {
        std::fill(col.begin(), col.end(), 0.0f);
        const int y0 = std::max(0, y - ry), y1 = std::min(h - 1, y + ry);
        for (int yy = y0; yy <= y1; ++yy) {
            const std::size_t base = std::size_t(yy) * W;
            for (std::size_t x = 0; x < W; ++x)
                col[x] += src(base + x);
        }
    };
    auto stepColumns = [&](int y) {
        const int add = y + ry, sub = y - ry - 1;
        if (add < h && sub >= 0) {
            const std::size_t a = std::size_t(add) * W, s = std::size_t(sub) * W;
            for (std::size_t x = 0; x < W; ++x)
                col[x] += src(a + x) - src(s + x);
        } else if (add < h) {
            const std::size_t a = std::size_t(add) * W;
            for (std::size_t x = 0; x < W; ++x)
                col[x] += src(a + x);
        } else if (sub >= 0) {
            const std::size_t s = std::size_t(sub) * W;
            for (std::size_t x = 0; x < W; ++x)
                col[x] -= src(s + x);
        }
    };

    for (int y0 = 0; y0 < h; y0 += kLanes) {
        const int lanes = std::min(kLanes, h - y0);
        for (int k = 0; k < lanes; ++k) {
            const int y = y0 + k;
            if (y % kReseed == 0)
                seedColumns(y);
            else
                stepColumns(y);
            float* t = colT.data() + pad * kLanes + std::size_t(k);
            for (std::size_t x = 0; x < W; ++x)
                t[x * kLanes] = col[x];
        }
        float rinv[kLanes];
        for (int k = 0; k < kLanes; ++k)
            rinv[k] = k < lanes ? rowInv[std::size_t(y0 + k)] : 0.0f;

        float win[kLanes];
        const float* T = colT.data();
        for (std::size_t x = 0; x < W; ++x) {
            if (x % kReseed == 0) {
                for (int k = 0; k < kLanes; ++k)
                    win[k] = 0.0f;
                // Window of x: padded columns x - rx .. x + rx.
                for (std::size_t j = x + pad - std::size_t(rx); j <= x + pad + std::size_t(rx); ++j)
                    for (int k = 0; k < kLanes; ++k)
                        win[k] += T[j * kLanes + std::size_t(k)];
            } else {
                const float* in = T + (x + pad + std::size_t(rx)) * kLanes;
                const float* outc = T + (x + pad - std::size_t(rx) - 1) * kLanes;
                for (int k = 0; k < kLanes; ++k)
                    win[k] += in[k] - outc[k];
            }
            const float ci = colInv[x];
            for (int k = 0; k < lanes; ++k)
                out(std::size_t(y0 + k) * W + x, win[k] * ci * rinv[k]);
        }
    }
}

} // namespace

void boxFilterMean(int radius, int w, int h, const float* input, float* output)
{
    boxMeanImpl(radius, w, h, BoxMean::PlaneSource{input}, BoxMean::PlaneSink{output});
}

namespace BoxMean {
void boxMean(int r, int w, int h, PlaneSource s, PlaneSink o) { boxMeanImpl(r, w, h, s, o); }
void boxMean(int r, int w, int h, ProductSource s, PlaneSink o) { boxMeanImpl(r, w, h, s, o); }
void boxMean(int r, int w, int h, ChannelSource s, PlaneSink o) { boxMeanImpl(r, w, h, s, o); }
void boxMean(int r, int w, int h, GuideChannelSource s, PlaneSink o) { boxMeanImpl(r, w, h, s, o); }
void boxMean(int r, int w, int h, PlaneSource s, ChannelSink o) { boxMeanImpl(r, w, h, s, o); }
void boxMean(int r, int w, int h, PlaneSource s, GuidedOutputSink o) { boxMeanImpl(r, w, h, s, o); }
} // namespace BoxMean

} // namespace Veltrin::Filters
