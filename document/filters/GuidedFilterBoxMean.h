#pragma once
// Clipped box means over single-channel float planes in time linear in the
// pixel count, whatever the radius. The guided filter is built on them.

#include <cstddef>

namespace Veltrin::Document::Filters {

// Each output pixel is the mean of the input over the (2r+1)^2 window centred
// on it, clipped to the image (the divisor is the number of pixels inside).
// Radius 0 copies. Output and input are w x h, row-major, without padding,
// and must not overlap.
void boxFilterMean(int radius, int w, int h, const float* input, float* output);

namespace Detail {

// The element sources a box mean can read without materialising them first.
struct PlaneSource
{
    const float* p;
    float operator()(std::size_t i) const { return p[i]; }
};
struct ProductSource
{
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

void boxMean(int radius, int w, int h, PlaneSource src, float* output);
void boxMean(int radius, int w, int h, ProductSource src, float* output);
void boxMean(int radius, int w, int h, ChannelSource src, float* output);
void boxMean(int radius, int w, int h, GuideChannelSource src, float* output);

} // namespace Detail
} // namespace Veltrin::Document::Filters
