#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensPowHalf.h"

#include <cassert>

#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Veltrin::Filters {

double& IrisMarkup::field(int i) { return fieldRef<double>(*this, recordFields<IrisMarkup>()[std::size_t(i)]); }

double IrisMarkup::field(int i) const { return const_cast<IrisMarkup*>(this)->field(i); }

bool IrisMarkup::operator==(const IrisMarkup& o) const { return recordFieldsEqual(*this, o); }

IrisMarkup sanitized(const IrisMarkup& in)
{
    IrisMarkup m = in;
    clampRecordFields(m);
    return m;
}

IrisHelper::IrisHelper(const IrisMarkup& m, const LensImageRect& r)
{
    assert(isSanitized(m));
    const double w = r.x1 - r.x0, h = r.y1 - r.y0;
    cx_ = float(r.x0 + w * m.centerX);
    cy_ = float(r.y0 + h * m.centerY);
    // A degenerate image rectangle still gives finite semi-axes.
    sx_ = float(std::max(std::fabs(w) * m.radiusX, kMarkupMinRadius));
    sy_ = float(std::max(std::fabs(h) * m.radiusY, kMarkupMinRadius));
    const float a = float(m.angle) * 0.017453292f;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
    p_ = float(m.roundness);
    x_ = float(m.midpoint);
    a_ = 0.5f * x_ / (x_ - 0.5f);
    aa_ = a_ * a_ - a_;
    oneMinusA_ = 1.0f - a_;
    limit_ = 1.0f + float(m.transition);
    reach_ = std::max(sx_, sy_) * float(m.transition) / 50.0f;
}

float IrisHelper::strength(int px, int py) const
{
    const float dx = float(px) - cx_, dy = float(py) - cy_;
    const float u = (dx * cos_ + dy * sin_) / sx_;
    const float v = (-dx * sin_ + dy * cos_) / sy_;
    if (std::fabs(u) > limit_ || std::fabs(v) > limit_)
        return 1.0f;
    const float d2 = u * u + v * v;
    if (d2 <= 1.0f)
        return 0.0f;
    const float d = std::sqrt(d2);
    const float du = u / d, dv = v / d;
    float b = 1.0f;
    if (std::fabs(du) >= 1e-5f) {
        const float t = dv / du;
        const float e = 8.0f * p_ + 2.0f * (1.0f - p_);
        // An ellipse (e = 2) without the power function, to the last bit the
        // same: a float's square is std::pow(x, 2.0f) for every finite x.
        const float at = std::fabs(t);
        const float g =
            e == 2.0f ? lensPowHalf(1.0f / (at * at + 1.0f)) : std::pow(1.0f / (std::pow(at, e) + 1.0f), 1.0f / e);
        b = std::sqrt(g * g + (g * t) * (g * t));
    }
    if (d < b)
        return 0.0f;
    if (d >= limit_ * b)
        return 1.0f;
    float s = std::clamp((d - b) / (limit_ * b - b), 0.0f, 1.0f);
    if (std::fabs(x_ - 0.5f) > 1e-6f)
        s = oneMinusA_ - aa_ / (s - a_);
    return saneStrength(s);
}

namespace {

inline __m128 select(__m128 mask, __m128 a, __m128 b)
{
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// lensPowHalf in four lanes: the roots in double, the lanes near a rounding
// boundary or outside [FLT_MIN, 1] through the power function; lanes outside
// `needed` are not looked at.
inline __m128 powHalf4(__m128 y, __m128 needed)
{
    const __m128d lo = _mm_sqrt_pd(_mm_cvtps_pd(y));
    const __m128d hi = _mm_sqrt_pd(_mm_cvtps_pd(_mm_movehl_ps(y, y)));
    __m128 r = _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
    const int need = _mm_movemask_ps(needed);
    if (!need)
        return r;
    const __m128 domain = _mm_and_ps(_mm_cmpge_ps(y, _mm_set1_ps(FLT_MIN)), _mm_cmple_ps(y, _mm_set1_ps(1.0f)));
    const int inDomain = _mm_movemask_ps(domain);
    std::uint64_t bits[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bits), _mm_castpd_si128(lo));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bits + 2), _mm_castpd_si128(hi));
    constexpr std::int64_t kHalf = std::int64_t(1) << 28;
    constexpr std::int64_t kWindow = (std::int64_t(1) << 29) / 100;
    alignas(16) float lanes[4];
    bool exact = true;
    for (int j = 0; j < 4; ++j) {
        if (!(need >> j & 1))
            continue;
        const std::int64_t off = std::int64_t(bits[j] & ((std::uint64_t(1) << 29) - 1)) - kHalf;
        if (!(inDomain >> j & 1) || (off > -kWindow && off < kWindow)) {
            if (exact)
                _mm_store_ps(lanes, r);
            exact = false;
            float v;
            std::memcpy(&v, reinterpret_cast<const char*>(&y) + 4 * j, 4);
            lanes[j] = std::pow(v, 0.5f);
        }
    }
    return exact ? r : _mm_load_ps(lanes);
}

} // namespace

void IrisHelper::strengthRow(int x0, int x1, int y, float* out) const
{
    int x = x0;
    const float e = 8.0f * p_ + 2.0f * (1.0f - p_);
    if (e == 2.0f) {
        const __m128 sign = _mm_set1_ps(-0.0f);
        const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
        const __m128 cx = _mm_set1_ps(cx_), cs = _mm_set1_ps(cos_), sn = _mm_set1_ps(sin_);
        const __m128 sx = _mm_set1_ps(sx_), sy = _mm_set1_ps(sy_), limit = _mm_set1_ps(limit_);
        const float dy = float(y) - cy_;
        const __m128 dySin = _mm_set1_ps(dy * sin_), dyCos = _mm_set1_ps(dy * cos_);
        const bool midpoint = std::fabs(x_ - 0.5f) > 1e-6f;
        const __m128 a = _mm_set1_ps(a_), aa = _mm_set1_ps(aa_), oneMinusA = _mm_set1_ps(oneMinusA_);
        for (; x + 4 <= x1; x += 4) {
            const __m128 dx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), cx);
            const __m128 u = _mm_div_ps(_mm_add_ps(_mm_mul_ps(dx, cs), dySin), sx);
            const __m128 v = _mm_div_ps(_mm_add_ps(_mm_mul_ps(_mm_xor_ps(dx, sign), sn), dyCos), sy);
            const __m128 outside =
                _mm_or_ps(_mm_cmpgt_ps(_mm_andnot_ps(sign, u), limit), _mm_cmpgt_ps(_mm_andnot_ps(sign, v), limit));
            const __m128 d2 = _mm_add_ps(_mm_mul_ps(u, u), _mm_mul_ps(v, v));
            const __m128 inside = _mm_cmple_ps(d2, one);
            if (_mm_movemask_ps(_mm_or_ps(outside, inside)) == 15) {
                _mm_storeu_ps(out + (x - x0), select(outside, one, zero));
                continue;
            }
            const __m128 d = _mm_sqrt_ps(d2);
            const __m128 du = _mm_div_ps(u, d), dv = _mm_div_ps(v, d);
            const __m128 hasT =
                _mm_andnot_ps(_mm_or_ps(outside, inside), _mm_cmpge_ps(_mm_andnot_ps(sign, du), _mm_set1_ps(1e-5f)));
            const __m128 t = _mm_div_ps(dv, du);
            const __m128 at = _mm_andnot_ps(sign, t);
            const __m128 g = powHalf4(_mm_div_ps(one, _mm_add_ps(_mm_mul_ps(at, at), one)), hasT);
            const __m128 gt = _mm_mul_ps(g, t);
            const __m128 b = select(hasT, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(g, g), _mm_mul_ps(gt, gt))), one);
            const __m128 lb = _mm_mul_ps(limit, b);
            __m128 s = _mm_div_ps(_mm_sub_ps(d, b), _mm_sub_ps(lb, b));
            // std::clamp's order, so that NaN passes as it does there.
            s = select(_mm_cmplt_ps(s, zero), zero, select(_mm_cmplt_ps(one, s), one, s));
            if (midpoint)
                s = _mm_sub_ps(oneMinusA, _mm_div_ps(aa, _mm_sub_ps(s, a)));
            s = select(_mm_cmpunord_ps(s, s), one, s);
            s = select(_mm_cmpge_ps(d, lb), one, s);
            s = select(_mm_or_ps(inside, _mm_cmplt_ps(d, b)), zero, s);
            s = select(outside, one, s);
            _mm_storeu_ps(out + (x - x0), s);
        }
    }
    for (; x < x1; ++x)
        out[x - x0] = saneStrength(strength(x, y));
}

int IrisHelper::fftLevelCount(const LensBlurParams& p, int level) const
{
    assert(isSanitized(p));
    const int r = std::max(p.Radius >> std::clamp(level, 0, 30), 1);
    const float base = float(r) * reach_ / 100.0f;
    const float k = float(p.Creamy) * 0.01f;
    float v = base;
    if (k >= 0.0f) {
        if (!lensIsPolygon(p))
            v = base + 2.0f * k;
        else if (p.Curvature >= 0)
            v = base + 2.5f * k;
        else
            v = base + 4.0f * k;
    }
    v = std::clamp(v, -1e6f, 1e6f);
    return v >= 0.0f ? int(v + 0.5f) : int(v - 0.5f);
}

} // namespace Veltrin::Filters
