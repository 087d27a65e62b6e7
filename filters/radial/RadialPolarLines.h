#pragma once
// The arithmetic of one line of the polar grid and of one back-mapped pixel,
// shared by the grid held whole and the grid held only where the back
// mapping reads it: both run these very steps, so they give the same bits.

#include "filters/radial/RadialBlurKernel.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrin::Filters::RadialLines {

constexpr double kPi = 3.14159265358979323846;

// Luminance of one polar sample, on 0..1 for the instance's scale.
inline float lumaOf(const float* px, const RadialLuma& luma, int channels)
{
    const float lum = (luma.rgb && channels >= 3) ? 0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2] : px[0];
    return lum * luma.factor;
}

// -cos and -sin of the angle of every index of the angular range.
void angleTables(const RadialSetup& s, std::vector<float>& cosT, std::vector<float>& sinT);

// Where polar sample (radius index k, angle index j) lies in the source.
inline void samplePoint(const RadialSetup& s, const std::vector<float>& cosT, const std::vector<float>& sinT,
                        std::int64_t k, int j, float& x, float& y)
{
    const float r = float(s.rmin + k);
    x = float(s.cx) + r * cosT[std::size_t(j)];
    y = float(s.cy) + r * sinT[std::size_t(j)];
}

// Radius rows k0..k1-1 sampled into rowAt(k) (nA pixels of P floats; null
// skips the row) with their luminances into lumaAt(k), in short runs of
// angles: the samples of one run lie in a few neighbouring tiles of the
// source, where a whole circle at a time would cross more tiles than a
// cache holds.
template <class Sample, class RowAt, class LumaAt>
void sampleBand(const RadialSetup& s, const std::vector<float>& cosT, const std::vector<float>& sinT,
                const RadialLuma& luma, int C, int P, std::int64_t k0, std::int64_t k1, const Sample& sample,
                const RowAt& rowAt, const LumaAt& lumaAt)
{
    constexpr int kRunAngles = 32;
    const int nA = s.nA();
    for (int j0 = 0; j0 < nA; j0 += kRunAngles) {
        const int j1 = std::min(nA, j0 + kRunAngles);
        for (std::int64_t k = k0; k < k1; ++k) {
            float* row = rowAt(k);
            if (!row)
                continue;
            float* y = lumaAt(k);
            for (int j = j0; j < j1; ++j) {
                float* px = row + std::ptrdiff_t(j) * P;
                float sx = 0, sy = 0;
                samplePoint(s, cosT, sinT, k, j, sx, sy);
                sample(sx, sy, px);
                y[j] = lumaOf(px, luma, C);
            }
        }
    }
}

// Spin: every channel of one radius row (nA pixels of P floats, Y their
// luminance) blurred with the dark and the light half window and mixed, in
// place. line, dark and light hold nA floats each.
void spinRow(float* row, const float* Y, int nA, int C, int P, int wD, int wL, float* line, float* dark,
             float* light);

// Zoom: the half windows along the radius at every radius index.
void zoomHalfWidths(const RadialSetup& s, std::vector<int>& hD, std::vector<int>& hL);

// Zoom: one lane of a column (nR floats, `width` apart in col) averaged over
// the dark and the light window and mixed by lumaAt(k); out(k) gives where
// the result of radius index k goes, or null where it is not wanted.
// prefix holds (nR + 1) * 4 doubles.
template <class LumaAt, class Out>
void zoomScalar(const float* col, int width, int nR, const int* hD, const int* hL, double* prefix,
                const LumaAt& lumaAt, const Out& out)
{
    prefix[0] = 0.0;
    for (int k = 0; k < nR; ++k)
        prefix[std::size_t(k) + 1] = prefix[std::size_t(k)] + col[std::size_t(k) * width];
    for (int k = 0; k < nR; ++k) {
        float* o = out(k);
        if (!o)
            continue;
        const int a1 = std::max(0, k - hD[k]), b1 = std::min(nR - 1, k + hD[k]);
        const int a2 = std::max(0, k - hL[k]), b2 = std::min(nR - 1, k + hL[k]);
        const float dark = float((prefix[std::size_t(b1) + 1] - prefix[std::size_t(a1)]) / double(b1 - a1 + 1));
        const float light = float((prefix[std::size_t(b2) + 1] - prefix[std::size_t(a2)]) / double(b2 - a2 + 1));
        const float Y = lumaAt(k);
        *o = Y * dark + (1.0f - Y) * light;
    }
}

// The same for four neighbouring lanes at once (the scalar steps of each
// lane, in two double pairs); out(k) receives four floats.
template <class LumaAt, class Out>
void zoomLanes(const float* col, int width, int nR, const int* hD, const int* hL, double* prefix,
               const LumaAt& lumaAt, const Out& out)
{
    __m128d s0 = _mm_setzero_pd(), s1 = _mm_setzero_pd();
    _mm_storeu_pd(prefix, s0);
    _mm_storeu_pd(prefix + 2, s1);
    for (int k = 0; k < nR; ++k) {
        const __m128 v = _mm_loadu_ps(col + std::ptrdiff_t(k) * width);
        s0 = _mm_add_pd(s0, _mm_cvtps_pd(v));
        s1 = _mm_add_pd(s1, _mm_cvtps_pd(_mm_movehl_ps(v, v)));
        _mm_storeu_pd(prefix + std::ptrdiff_t(k + 1) * 4, s0);
        _mm_storeu_pd(prefix + std::ptrdiff_t(k + 1) * 4 + 2, s1);
    }
    auto mean = [prefix](int a, int b) {
        const __m128d n = _mm_set1_pd(double(b - a + 1));
        const double* hi = prefix + std::ptrdiff_t(b + 1) * 4;
        const double* lo = prefix + std::ptrdiff_t(a) * 4;
        const __m128 m0 = _mm_cvtpd_ps(_mm_div_pd(_mm_sub_pd(_mm_loadu_pd(hi), _mm_loadu_pd(lo)), n));
        const __m128 m1 = _mm_cvtpd_ps(_mm_div_pd(_mm_sub_pd(_mm_loadu_pd(hi + 2), _mm_loadu_pd(lo + 2)), n));
        return _mm_movelh_ps(m0, m1);
    };
    const __m128 one = _mm_set1_ps(1.0f);
    for (int k = 0; k < nR; ++k) {
        float* o = out(k);
        if (!o)
            continue;
        const int a1 = std::max(0, k - hD[k]), b1 = std::min(nR - 1, k + hD[k]);
        const int a2 = std::max(0, k - hL[k]), b2 = std::min(nR - 1, k + hL[k]);
        const __m128 Y = _mm_set1_ps(lumaAt(k));
        const __m128 v = _mm_add_ps(_mm_mul_ps(Y, mean(a1, b1)), _mm_mul_ps(_mm_sub_ps(one, Y), mean(a2, b2)));
        _mm_storeu_ps(o, v);
    }
}

// The four grid samples one pixel of rect reads and their fractions.
struct Cell {
    int k = 0;          // radius index (ir - rmin): rows k and k + 1
    int j0 = 0, j1 = 0; // angle indices (from lo)
    float fr = 0, fa = 0;
};

inline Cell locate(const RadialSetup& s, int x, int y)
{
    const float cx = float(s.cx), cy = float(s.cy);
    const float dtheta = float(s.dtheta);
    const float dx = float(x) - cx, dy = float(y) - cy;
    float theta = float(double(std::atan2(dy, dx)) + kPi);
    if (s.wrap && float(y) < cy)
        theta = float(double(theta) + 2.0 * kPi);
    const float d2 = dx * dx + dy * dy;
    const float rho = std::sqrt(d2);
    const float a = d2 == 0.0f ? float(s.lo) : theta / dtheta;
    const int ir = std::clamp(int(std::floor(rho)), s.rmin, s.rmax - 2);
    Cell c;
    c.k = ir - s.rmin;
    c.fr = rho - float(ir);
    if (s.fullCircle) {
        // Around the whole circle the grid is periodic: interpolate across
        // the seam at -pi instead of extrapolating from one side.
        const int period = s.nA();
        const float fl = std::floor(a);
        c.fa = a - fl;
        c.j0 = ((int(fl) - s.lo) % period + period) % period;
        c.j1 = c.j0 + 1 == period ? 0 : c.j0 + 1;
    } else {
        const int ia = std::clamp(int(std::floor(std::clamp(a, -1.0e9f, 1.0e9f))), s.lo, s.hi - 2);
        c.fa = a - float(ia);
        c.j0 = ia - s.lo;
        c.j1 = c.j0 + 1;
    }
    return c;
}

// Back-maps pixels x0..x1-1 of row y; at(k, j) gives the P floats of grid
// sample (k, j).
template <class At>
void backMapRow(const RadialSetup& s, const At& at, int P, int y, int x0, int x1, float* out)
{
    for (int x = x0; x < x1; ++x, out += P) {
        const Cell c = locate(s, x, y);
        const float w00 = (1.0f - c.fr) * (1.0f - c.fa), w01 = (1.0f - c.fr) * c.fa, w10 = c.fr * (1.0f - c.fa),
                    w11 = c.fr * c.fa;
        pixelScaled(out, w00, at(c.k, c.j0), P);
        pixelAddScaled(out, w01, at(c.k, c.j1), P);
        pixelAddScaled(out, w10, at(c.k + 1, c.j0), P);
        pixelAddScaled(out, w11, at(c.k + 1, c.j1), P);
    }
}

} // namespace Veltrin::Filters::RadialLines
