/*
 * Sharpens an interleaved float RGB buffer and works out how a large rectangle is cut into parts.
 * deblurClassicBuffer cleans the samples, denoises them if asked, smooths twice with guided
 * filters and then amplifies the differences between the levels. The filters of one run share a
 * luminance plane and a scratch object, and each reads the output of the one before it, so their
 * order is fixed. Steps, stages and cancellation go through the DeblurProgress passed in.
 */
#include "filters/deblur/DeblurClassicCore.h"

#include "filters/deblur/GuidedFilter.h"

#include <cassert>
#include <algorithm>
#include <cmath>
#include <utility>

namespace Veltrin::Filters {

namespace {

constexpr int kDenoiseRadius = 1;
constexpr float kDenoiseEps = 0.0025f;

// Opens and closes the progress bracket of one guided filter on every path.
class FilterBracket {
public:
    explicit FilterBracket(DeblurProgress& p) : p_(p) { p_.filterBegin(); }
    ~FilterBracket() { p_.filterEnd(); }
    FilterBracket(const FilterBracket&) = delete;
    FilterBracket& operator=(const FilterBracket&) = delete;

private:
    DeblurProgress& p_;
};

void luminanceOf(const std::vector<float>& rgb, std::vector<float>& lum)
{
    const std::size_t n = lum.size();
    for (std::size_t i = 0; i < n; ++i)
        lum[i] = deblurLuminance(rgb.data() + 3 * i);
}

// The guide is recomputed from this filter's own input, so lum carries nothing over to the next
// filter. The bracket closes even when the filter throws, and the last test catches a cancel that
// arrives after the final checkpoint.
bool runFilter(int W, int H, const std::vector<float>& in, std::vector<float>& lum, int radius, float eps,
               std::vector<float>& out, DeblurProgress& progress, GuidedFilterScratch& scratch)
{
    luminanceOf(in, lum);
    FilterBracket bracket(progress);
    const bool ok = guidedFilterRgb(
        W, H, in.data(), lum.data(), radius, eps, out.data(),
        [&progress] {
            if (progress.cancelled())
                return false;
            progress.step();
            return true;
        },
        &scratch);
    return ok && !progress.cancelled();
}

} // namespace

int deblurReach(const LumidorParams& p) { return 2 * kDenoiseRadius + 2 * p.Radius + 2 * (p.Radius + p.ar); }

bool deblurShouldSplit(int w, int h) { return w > 0 && h > 0 && unsigned(w) * unsigned(h) >= kDeblurSplitArea; }

std::vector<DeblurCell> deblurSplitCells(int left, int top, int right, int bottom)
{
    std::vector<DeblurCell> cells;
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0)
        return cells;
    // Example across: left 100, right 2100 gives nx = 2 and the aligned span 64..2112. Its 2048
    // pixels make two parts of 1024, clamped to 100..1088 and 1088..2100.
    const int nx = (w + 1023) / 1024, ny = (h + 1023) / 1024;
    const int aL = left & ~63, aT = top & ~63;
    const int aR = (right + 63) & ~63, aB = (bottom + 63) & ~63;
    auto partSize = [](int extent, int n) {
        int s = (extent - 1 + n) / n;
        return (s + 63) & ~63;
    };
    const int pw = partSize(aR - aL, nx), ph = partSize(aB - aT, ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            DeblurCell c{j * nx + i, std::max(left, aL + i * pw), std::max(top, aT + j * ph),
                         std::min(right, aL + (i + 1) * pw), std::min(bottom, aT + (j + 1) * ph)};
            // Rounding the part size up to 64 can leave the last cells of a very wide or tall
            // rectangle empty.
            if (c.right > c.left && c.bottom > c.top)
                cells.push_back(c);
        }
    return cells;
}

double deblurStageTotal(const LumidorParams& p) { return (p.DeNoise ? 1.0 : 0.0) + 0.2 + 1.0 + 1.0 + 0.2; }

int deblurStepsPerPart(const LumidorParams& p) { return p.DeNoise ? 77 : 52; }

bool deblurClassicBuffer(std::vector<float>& rgb, int W, int H, const LumidorParams& params, DeblurProgress& progress)
{
    assert(isSanitized(params));
    const LumidorParams& p = params;
    const std::size_t n = std::size_t(W) * std::size_t(H);
    if (rgb.size() < 3 * n)
        rgb.resize(3 * n, 0.0f);
    // One NaN or infinity would spread to every box mean whose window covers it.
    for (std::size_t i = 0; i < 3 * n; ++i)
        if (!std::isfinite(rgb[i]))
            rgb[i] = 0.0f;

    const double total = deblurStageTotal(p);
    const float eps = p.eps();
    std::vector<float> lum(n), b(3 * n), c(3 * n);
    GuidedFilterScratch scratch; // shared by the filters of this part

    // Buffers: I0 is the (denoised) input, L1 and L2 the two smoother levels.
    std::vector<float>* I0 = &rgb;
    std::vector<float>* L1 = &b;
    std::vector<float>* L2 = &c;
    // A filter's output must not alias its input, so the roles rotate over three buffers. Once b
    // holds the denoised image, rgb is free to take the second level.
    if (p.DeNoise) {
        progress.stage(1.0 / total);
        if (!runFilter(W, H, rgb, lum, kDenoiseRadius, kDenoiseEps, b, progress, scratch))
            return false;
        I0 = &b;
        L1 = &c;
        L2 = &rgb;
    }
    progress.stage(1.0 / total);
    if (!runFilter(W, H, *I0, lum, p.Radius, eps, *L1, progress, scratch))
        return false;
    progress.stage(1.0 / total);
    if (!runFilter(W, H, *L1, lum, p.Radius + p.ar, eps, *L2, progress, scratch))
        return false;

    const float df = p.fineGain(), dc = p.coarseGain();
    float* i0 = I0->data();
    const float* l1 = L1->data();
    const float* l2 = L2->data();
    // With both gains at 1 this gives the input back. For 0.6, 0.5 and 0.4 with gains 2 and 1.5 it
    // gives 0.2 + 0.15 + 0.4 = 0.75.
    for (std::size_t i = 0; i < 3 * n; ++i) {
        const float v = (i0[i] - l1[i]) * df + ((l1[i] - l2[i]) * dc + l2[i]);
        i0[i] = clipUnit(v);
    }
    if (progress.cancelled())
        return false;
    if (I0 != &rgb)
        std::swap(rgb, *I0);
    return true;
}

} // namespace Veltrin::Filters
