#pragma once
// Clipped box means over single-channel float planes in time linear in the
// pixel count, whatever the radius. The guided filter is built on them.

#include <cstddef>

namespace Veltrin::Filters {

// Each output pixel is the mean of the input over the (2r+1)^2 window centred
// on it, clipped to the image (the divisor is the number of pixels inside).
// Radius 0 copies. Output and input are w x h, row-major, without padding,
// and must not overlap.
void boxFilterMean(int radius, int w, int h, const float* input, float* output);

namespace BoxMean {

// The element sources a box mean can read without materialising them first.
struct PlaneSource {
    const float* p;
    float operator()(std::size_t i) const { return p[i]; }
};
struct ProductSource {
    const float* a;
    const float* b;
    float operator()(std::size_t i) const { return a[i] * b[i]; }
};
struct ChannelSource // one channel of an interleaved 3-float buffer
{
    const float* p;
    int c;
    float operator()(std::size_t i) const { return p[3 * i + c]; }
};
struct GuideChannelSource // guide x one channel of an interleaved buffer
{
    const float* g;
    const float* p;
    int c;
    float operator()(std::size_t i) const { return g[i] * p[3 * i + c]; }
};

// Where the means go.
struct PlaneSink {
    float* p;
    void operator()(std::size_t i, float v) const { p[i] = v; }
};
struct ChannelSink // one channel of an interleaved 3-float buffer
{
    float* p;
    int c;
    void operator()(std::size_t i, float v) const { p[3 * i + c] = v; }
};
// The guided filter's last step: the channel holds mean(a); with v = mean(b)
// it becomes mean(a) x guide + mean(b), clipped to 0..1.
struct GuidedOutputSink {
    float* p;
    const float* g;
    int c;
    void operator()(std::size_t i, float v) const
    {
        float& o = p[3 * i + std::size_t(c)];
        const float x = o * g[i] + v;
        o = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; // NaN becomes 0
    }
};

void boxMean(int radius, int w, int h, PlaneSource src, PlaneSink out);
void boxMean(int radius, int w, int h, ProductSource src, PlaneSink out);
void boxMean(int radius, int w, int h, ChannelSource src, PlaneSink out);
void boxMean(int radius, int w, int h, GuideChannelSource src, PlaneSink out);
void boxMean(int radius, int w, int h, PlaneSource src, ChannelSink out);
void boxMean(int radius, int w, int h, PlaneSource src, GuidedOutputSink out);

} // namespace BoxMean
} // namespace Veltrin::Filters
