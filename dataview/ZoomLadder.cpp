#include "dataview/ZoomLadder.h"

#include <array>
#include <cmath>

namespace Veltrin::DataView {

namespace {

constexpr const double* L = kZoomLadder;
constexpr int kOne = 9; // index of level 1

// Interval ends on the slider, built the way the positions are compared:
// 0.5 minus 1/18 one step at a time below, 0.5 plus 1/28 one step at a time
// above (so the last upper end is 0.9999999999999998).
struct SliderEnds {
    std::array<double, 10> below{}; // below[n] = 0.5 - n/18, n = 0..9
    std::array<double, 15> above{}; // above[n] = 0.5 + n/28, n = 0..14
    SliderEnds()
    {
        below[0] = above[0] = 0.5;
        for (int n = 1; n < 10; ++n)
            below[std::size_t(n)] = below[std::size_t(n - 1)] - 1.0 / 18.0;
        for (int n = 1; n < 15; ++n)
            above[std::size_t(n)] = above[std::size_t(n - 1)] + 1.0 / 28.0;
    }
};

const SliderEnds& ends()
{
    static const SliderEnds e;
    return e;
}

} // namespace

double NextZoomStep(double zoom)
{
    const double a = zoom + 0.001;
    for (double level : kZoomLadder)
        if (level > a)
            return level;
    return ZoomMaximum();
}

double PrevZoomStep(double zoom)
{
    const double a = zoom - 0.001;
    for (int i = kZoomLevelCount - 1; i >= 0; --i)
        if (L[i] < a)
            return L[i];
    return ZoomMinimum();
}

double ZoomToSliderPos(double zoom)
{
    if (!(zoom > ZoomMinimum()))
        return 0; // NaN too
    if (zoom >= ZoomMaximum())
        return 1;
    if (zoom == 1)
        return 0.5;
    const SliderEnds& e = ends();
    if (zoom < 1) {
        int k = 0;
        while (k < kOne - 1 && L[k + 1] <= zoom)
            ++k;
        // k / 18 as the (9 - k)-th step down from 0.5.
        return e.below[std::size_t(kOne - k)] + (zoom - L[k]) / (L[k + 1] - L[k]) / 18.0;
    }
    int j = kOne + 1;
    while (j < kZoomLevelCount - 1 && L[j] < zoom)
        ++j;
    return e.above[std::size_t(j - kOne - 1)] + (zoom - L[j - 1]) / (L[j] - L[j - 1]) / 28.0;
}

double SliderPosToZoom(double position)
{
    const SliderEnds& e = ends();
    if (position > 0.5) {
        if (position >= 1)
            return ZoomMaximum();
        for (int n = 1; n <= 14; ++n) {
            if (e.above[std::size_t(n)] >= position) {
                const int j = kOne + n;
                return L[j - 1] + (position - e.above[std::size_t(n - 1)]) * 28.0 * (L[j] - L[j - 1]);
            }
        }
        return ZoomMaximum();
    }
    if (position == 0.5)
        return 1;
    if (position > 0) {
        for (int n = 1; n <= 9; ++n) {
            if (e.below[std::size_t(n)] <= position) {
                const int k = kOne - n;
                return L[k] + (position - e.below[std::size_t(n)]) * 18.0 * (L[k + 1] - L[k]);
            }
        }
    }
    return ZoomMinimum();
}

} // namespace Veltrin::DataView
