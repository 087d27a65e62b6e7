#pragma once
// Light spots: bright out-of-focus pixels get extra weight before the blur,
// and with bokeh colour their chroma is boosted. Shared by both worker kinds.

#include "filters/lens/LensBlurContext.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace Veltrin::Filters {

// Per-worker buffers over the extended tile.
template <class T>
struct LensPrepassBuffers {
    std::vector<float> weight;
    std::array<std::vector<float>, 32> weighted; // by channel id
    std::vector<T> samples;

    // Capacity only (may throw std::bad_alloc), taken while the pool creates
    // the worker; fit() sizes the buffers within it on the worker's own
    // thread, so that the workers fault their pages in parallel.
    void reserve(const LensBlurCommonContext& c)
    {
        forEach(c, [](auto& v, std::size_t n) { v.reserve(n); });
    }
    void fit(const LensBlurCommonContext& c)
    {
        forEach(c, [](auto& v, std::size_t n) { v.resize(n); });
    }
    void release()
    {
        weight = {};
        for (auto& v : weighted)
            v = {};
        samples = {};
    }

private:
    template <class F>
    void forEach(const LensBlurCommonContext& c, F&& f)
    {
        const std::size_t area = std::size_t(c.extW) * std::size_t(c.extH);
        f(samples, area);
        if (c.light.k > 0.0f) {
            f(weight, area);
            for (int id = 0; id < 32; ++id)
                if (c.channels & (std::int32_t(1) << id))
                    f(weighted[id], area);
        }
    }
};

// Fills the weight and weighted channel buffers over E; false when the run
// was cancelled meanwhile.
template <class T>
bool lightBokehPrepass(LensPrepassBuffers<T>& b, const LensBlurCommonContext& c, const LensRect& e,
                       const LensProgress* progress)
{
    using namespace LensChannel;
    const auto cancelled = [&] { return progress && progress->cancelled(); };
    const int w = e.width(), h = e.height();
    const std::size_t area = std::size_t(w) * std::size_t(h);
    c.luminance->read(Gray, e, b.weight.data(), std::size_t(w) * sizeof(float));
    if (cancelled())
        return false;
    const float k = c.light.k, lo = c.light.lo, hi = c.light.hi;
    const float invR = 1.0f / float(c.radius);
    const float spread = std::max(hi - lo, 1e-6f) * 10.0f;
    for (int y = 0; y < h; ++y) {
        float* row = b.weight.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const float v = row[x];
            float wt = 1.0f;
            if (v >= lo && v <= hi) {
                const float s = saneStrength(c.strength->strength(e.left + x, e.top + y));
                if (s > invR)
                    wt += (std::exp(4.2f * k * (s - invR)) - 1.0f) / spread;
            }
            row[x] = wt;
        }
    }
    if (cancelled())
        return false;
    const bool subtractive = lensSetIsSubtractive(c.channels);
    const float maxV = LensSample<T>::max;
    for (int id = 0; id < 32; ++id) {
        if (!(c.channels & bit(id)))
            continue;
        c.source->read(id, e, b.samples.data(), std::size_t(w) * sizeof(T));
        if (cancelled())
            return false;
        float* out = b.weighted[id].data();
        if (id == A || id == B) {
            for (std::size_t i = 0; i < area; ++i)
                out[i] = float(b.samples[i]);
        } else if (subtractive && id != Alpha) {
            for (std::size_t i = 0; i < area; ++i)
                out[i] = (maxV - float(b.samples[i])) * b.weight[i];
        } else {
            for (std::size_t i = 0; i < area; ++i)
                out[i] = float(b.samples[i]) * b.weight[i];
        }
        if (cancelled())
            return false;
    }
    // Bokeh colour. An indexed set has no colour rule: its indices are
    // blurred like the other channels, untinted.
    const std::int32_t colour = c.channels & kColourMask;
    if (c.light.c > 0.0f && (colour == kRGB || colour == kCMYK || colour == kLab)) {
        const float g = c.light.c * k * 10.0f;
        const float mid = LensSample<T>::mid;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                if (!(b.weight[i] > 1.0f))
                    continue;
                const float s = saneStrength(c.strength->strength(e.left + x, e.top + y));
                const float u = 1.0f + g * s;
                if (colour == kRGB) {
                    float& r = b.weighted[Red][i];
                    float& gr = b.weighted[Green][i];
                    float& bl = b.weighted[Blue][i];
                    const float yy = 0.299f * r + 0.587f * gr + 0.114f * bl;
                    const float cb = (-0.16874f * r - 0.33126f * gr + 0.5f * bl) * u;
                    const float cr = (0.5f * r - 0.41869f * gr - 0.08131f * bl) * u;
                    r = yy + 1.402f * cr;
                    gr = yy - 0.34414f * cb - 0.71414f * cr;
                    bl = yy + 1.772f * cb;
                } else if (colour == kCMYK) {
                    b.weighted[Cyan][i] *= u;
                    b.weighted[Magenta][i] *= u;
                    b.weighted[Yellow][i] *= u;
                } else {
                    b.weighted[A][i] = (b.weighted[A][i] - mid) * u + mid;
                    b.weighted[B][i] = (b.weighted[B][i] - mid) * u + mid;
                }
            }
        }
        if (cancelled())
            return false;
    }
    return true;
}

// A blurred value back on the sample scale: clamped to the range and, on a
// channel weighted inverted (subtractive light spots), inverted back.
template <class T>
T lensFinish(float value, bool inv)
{
    const float maxV = LensSample<T>::max;
    value = std::min(std::max(value, 0.0f), maxV);
    if (inv)
        value = maxV - value;
    return LensSample<T>::quantise(value);
}

// A sharp pixel: the source sample, or its weighted light-spot sample.
template <class T, class S>
T lensSharpSample(S sample, bool light, bool subtractive)
{
    return light ? lensFinish<T>(float(sample), subtractive) : T(sample);
}

// The start of a worker's tile: its extended rectangle, with the buffers
// sized and the light-spot buffers filled when the run has light spots. Nothing for an empty tile or
// a cancelled prepass.
template <class T>
std::optional<LensRect> beginLensTile(LensPrepassBuffers<T>& b, const LensBlurCommonContext& c, const LensRect& inner,
                                      const LensProgress* progress)
{
    if (inner.empty())
        return std::nullopt;
    b.fit(c);
    const LensRect ext = c.extendedRect(inner);
    if (c.light.k > 0.0f && !lightBokehPrepass(b, c, ext, progress))
        return std::nullopt;
    return ext;
}

} // namespace Veltrin::Filters
