#include "document/vector/GradientRenderer.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace Veltrin::Document {

using namespace DataStorage;

GradientGeometry ComputeGradientGeometry(const GradientFillParams& p, const IRect& r)
{
    GradientGeometry g;
    g.type = p.type;
    g.opacity = p.opacity;
    g.reserved = p.reserved;
    g.reverse = p.reverse;
    g.dither = p.dither;
    if (r.right <= r.left || r.bottom <= r.top)
        return g;
    const double a = p.angle * 0.017453292519943295;
    const double s = std::sin(a), c = std::cos(a);
    const double w = double(r.right) - r.left, h = double(r.bottom) - r.top;
    const double cx = (double(r.left) + r.right) * 0.5 + p.offsetX * w;
    const double cy = (double(r.top) + r.bottom) * 0.5 + p.offsetY * h;
    // Distance from the centre to the border along the direction.
    double e = 0;
    const bool alongX = std::fabs(c) > 1e-6, alongY = std::fabs(s) > 1e-6;
    if (alongX && alongY)
        e = std::min(std::fabs(0.5 * w / c), std::fabs(0.5 * h / s));
    else if (alongX)
        e = std::fabs(0.5 * w / c);
    else if (alongY)
        e = std::fabs(0.5 * h / s);
    const double f = p.scale * e;
    const double dx = c * f, dy = s * f;
    g.x1 = cx + dx;
    g.y1 = cy - dy; // image y grows downwards
    if (p.type == GradientLinear) {
        g.x0 = cx - dx;
        g.y0 = cy + dy;
    } else {
        g.x0 = cx;
        g.y0 = cy;
    }
    return g;
}

namespace {

// Dither noise from a small generator owned by each render (four xorshift32
// lanes), seeded per call so that renders are repeatable and threads never
// share a sequence.
class DitherNoise {
public:
    DitherNoise() : state_(_mm_set_epi32(int(0x9E3779B9u), int(0x7F4A7C15u), int(0x85EBCA6Bu), int(0xC2B2AE35u))) {}

    // Adds to count values (a multiple of 8) offsets of -0.4, -0.32, ...,
    // 0.4 destination units with equal likelihood, each scaled by its
    // pixel's weight in inner (null: every pixel takes its offset whole).
    // Always inlined into the row loop: a call stores and reloads the state
    // around every row (measured a fifth slower on a dithered gradient).
    [[gnu::always_inline]] inline void add(float* v, int count, const float* inner)
    {
        const __m128i eleven = _mm_set1_epi16(11), zero = _mm_setzero_si128();
        const __m128 five = _mm_set1_ps(5.0f), step = _mm_set1_ps(0.4f / 5.0f);
        for (int i = 0; i < count; i += 8) {
            __m128i x = state_;
            x = _mm_xor_si128(x, _mm_slli_epi32(x, 13));
            x = _mm_xor_si128(x, _mm_srli_epi32(x, 17));
            x = _mm_xor_si128(x, _mm_slli_epi32(x, 5));
            state_ = x;
            // Each 16-bit half picks one of eleven offsets: (r * 11) >> 16.
            const __m128i j = _mm_mulhi_epu16(x, eleven);
            __m128 lo = _mm_mul_ps(_mm_sub_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(j, zero)), five), step);
            __m128 hi = _mm_mul_ps(_mm_sub_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(j, zero)), five), step);
            if (inner) {
                lo = _mm_mul_ps(lo, _mm_load_ps(inner + i));
                hi = _mm_mul_ps(hi, _mm_load_ps(inner + i + 4));
            }
            _mm_store_ps(v + i, _mm_add_ps(_mm_load_ps(v + i), lo));
            _mm_store_ps(v + i + 4, _mm_add_ps(_mm_load_ps(v + i + 4), hi));
        }
    }

private:
    __m128i state_;
};

template <class M>
inline bool maskSelects(M v)
{
    if constexpr (std::is_floating_point_v<M>)
        return v != M(0); // a NaN sample selects its pixel
    else
        return v != 0;
}

// The keys that frame segment k for one flag: from k down and from k + 1 up
// to the nearest stops having the flag; the ends serve whatever theirs.
std::pair<int, int> keyPair(const std::vector<GradientStop>& stops, int k, uint8_t GradientStop::*flag, bool sparse)
{
    int lo = k, hi = k + 1;
    if (sparse) {
        const int last = int(stops.size()) - 1;
        while (lo > 0 && !(stops[lo].*flag))
            --lo;
        while (hi < last && !(stops[hi].*flag))
            ++hi;
    }
    return {lo, hi};
}

// Which pixels of a row lie between the end stops (only they take noise).
enum class InnerPixels { None, All, Some };

// The weights of one row of pixels: per pixel the segment, the blend weight
// of the colour keys and of the opacity keys, and whether noise applies.
struct RowWeights {
    int segment[kTileSide];
    alignas(16) float w[kTileSide];
    alignas(16) float wAlpha[kTileSide];
    alignas(16) float inner[kTileSide]; // 1 between the end stops, else 0
    int common = -1;                    // the one segment of the row, or -1
    InnerPixels innerPixels = InnerPixels::Some;
};

// Everything of one render that does not depend on the sample types.
class GradientContext {
public:
    GradientContext(const PixelFormat& format, const Gradient& gradient, const GradientGeometry& geometry, int level)
        : stops_(gradient.stops), geometry_(geometry), n_(format.count())
    {
        smooth_ = float(gradient.smoothness) * 0.01f;
        sparseColor_ = !gradient.AllStopsHaveColor();
        sparseOpacity_ = !gradient.AllStopsHaveOpacity();
        float s = 1.0f;
        for (int i = 0; i < level; ++i)
            s *= 0.5f;
        alpha_ = format.indexOf(kChAlpha);
        const double mx = double(s) * (geometry.x1 - geometry.x0), my = double(s) * (geometry.y1 - geometry.y0);
        const double len2 = mx * mx + my * my;
        length_ = std::sqrt(len2);
        ux_ = mx / len2;
        uy_ = my / len2;
        baseAngle_ = std::atan2(uy_, ux_);
        x0s_ = geometry.x0 * double(s);
        y0s_ = geometry.y0 * double(s);
    }

    int channels() const { return n_; }
    int alphaIndex() const { return alpha_; }
    int stopCount() const { return int(stops_.size()); }
    const std::vector<GradientStop>& stops() const { return stops_; }
    bool dither() const { return geometry_.dither == 1; }
    // Whether some segment blends Alpha between other keys than the colours.
    bool alphaSeparate() const { return alphaSeparate_; }

    // Per segment, the values of its lower and upper keys for each channel
    // (Alpha from the opacity keys), from the stop table (stop-major).
    void buildSegments(const std::vector<float>& table)
    {
        const int count = stopCount();
        for (int i = 0; i < count; ++i)
            pos_.push_back(double(stops_[i].position));
        // One stop serves as both ends of a segment of its own.
        const int segments = std::max(1, count - 1);
        seg_.resize(std::size_t(segments));
        lower_.assign(std::size_t(segments) * n_, 0.0f);
        upper_.assign(std::size_t(segments) * n_, 0.0f);
        flat_.assign(std::size_t(segments) * n_, 0);
        for (int k = 0; k < segments; ++k) {
            Segment& sg = seg_[k];
            if (count >= 2) {
                std::tie(sg.lo, sg.hi) = keyPair(stops_, k, &GradientStop::hasColor, sparseColor_);
                std::tie(sg.loA, sg.hiA) = keyPair(stops_, k, &GradientStop::hasOpacity, sparseOpacity_);
            }
            sg.posLo = pos_[sg.lo];
            // Keys sharing a position (only with a lone stop) blend nothing.
            const double den = double(stops_[sg.hi].position - stops_[sg.lo].position);
            const double denA = double(stops_[sg.hiA].position - stops_[sg.loA].position);
            sg.invDen = den > 0 ? 1.0 / den : 0.0;
            sg.posLoA = pos_[sg.loA];
            sg.invDenA = denA > 0 ? 1.0 / denA : 0.0;
            sg.separate = alpha_ >= 0 && (sg.lo != sg.loA || sg.hi != sg.hiA);
            alphaSeparate_ = alphaSeparate_ || sg.separate;
            for (int c = 0; c < n_; ++c) {
                const bool isAlpha = c == alpha_;
                const std::size_t at = std::size_t(k) * n_ + c;
                lower_[at] = table[std::size_t(isAlpha ? sg.loA : sg.lo) * n_ + c];
                upper_[at] = table[std::size_t(isAlpha ? sg.hiA : sg.hi) * n_ + c];
                flat_[at] = lower_[at] == upper_[at] && std::nearbyint(lower_[at]) == lower_[at];
            }
        }
    }

    // t of the pixels x in [xa, xb) of row y, reversed when asked.
    void rowT(int y, int xa, int xb, double* out) const
    {
        const double dy = double(y) - y0s_;
        const int count = xb - xa;
        switch (geometry_.type) {
        case GradientLinear: {
            const double base = dy * uy_;
            for (int i = 0; i < count; ++i)
                out[i] = (double(xa + i) - x0s_) * ux_ + base;
            break;
        }
        case GradientReflected: {
            const double base = dy * uy_;
            for (int i = 0; i < count; ++i)
                out[i] = std::fabs((double(xa + i) - x0s_) * ux_ + base);
            break;
        }
        case GradientRadial:
            for (int i = 0; i < count; ++i) {
                const double dx = double(xa + i) - x0s_;
                out[i] = std::sqrt(dx * dx + dy * dy) / length_;
            }
            break;
        case GradientAngle:
            for (int i = 0; i < count; ++i) {
                const double a = (std::atan2(dy, double(xa + i) - x0s_) - baseAngle_) / 6.283185307179586;
                out[i] = a < 0 ? a + 1 : a;
            }
            break;
        case GradientDiamond:
            for (int i = 0; i < count; ++i) {
                const double dx = double(xa + i) - x0s_;
                out[i] = std::fabs(dx * ux_ + dy * uy_) + std::fabs(dx * uy_ - dy * ux_);
            }
            break;
        default: std::fill(out, out + count, 0.0);
        }
        if (geometry_.reverse)
            for (int i = 0; i < count; ++i)
                out[i] = 1.0 - out[i];
    }

    // The weights of count pixels of t. Below or at 0 (or not a number) a
    // pixel takes the first stop (segment 0, weight 0), at or above 1 the last
    // (last segment, weight 1), both without noise.
    void rowWeights(const double* t, int count, RowWeights& r)
    {
        if (rowInOneSpan(t, count, r))
            return;
        const int lastSeg = int(seg_.size()) - 1;
        int common = -2;
        for (int i = 0; i < count; ++i) {
            const double v = t[i];
            int k;
            if (!(v > 0)) {
                k = 0;
                r.w[i] = r.wAlpha[i] = 0.0f;
                r.inner[i] = 0.0f;
            } else if (v >= 1) {
                k = lastSeg;
                r.w[i] = r.wAlpha[i] = 1.0f;
                r.inner[i] = 0.0f;
            } else {
                k = segmentOf(v);
                const Segment& sg = seg_[k];
                r.w[i] = weight((v - sg.posLo) * sg.invDen);
                r.wAlpha[i] = sg.separate ? weight((v - sg.posLoA) * sg.invDenA) : r.w[i];
                r.inner[i] = 1.0f;
            }
            r.segment[i] = k;
            common = common == -2 || common == k ? k : -1;
        }
        r.common = common < 0 ? -1 : common;
        r.innerPixels = InnerPixels::Some;
    }

    // The row when all its t lie at or below 0, at or above 1, or inside one
    // segment (k grows with t, so the extremes tell): weights four at a time.
    bool rowInOneSpan(const double* t, int count, RowWeights& r)
    {
        double lo = t[0], hi = t[0];
        for (int i = 1; i < count; ++i) {
            lo = std::min(lo, t[i]);
            hi = std::max(hi, t[i]);
        }
        if (!(lo == lo) || !(hi == hi))
            return false;
        float w = -1;
        int k = 0;
        if (hi <= 0) {
            w = 0;
        } else if (lo >= 1) {
            w = 1;
            k = int(seg_.size()) - 1;
        }
        if (w >= 0) {
            for (int i = 0; i < count; ++i) {
                r.w[i] = r.wAlpha[i] = w;
                r.inner[i] = 0.0f;
                r.segment[i] = k;
            }
            r.common = k;
            r.innerPixels = InnerPixels::None;
            return true;
        }
        if (!(lo > 0 && hi < 1))
            return false;
        k = segmentOf(lo);
        if (segmentOf(hi) != k)
            return false;
        const Segment& sg = seg_[k];
        weights4(t, count, sg.posLo, sg.invDen, r.w);
        if (sg.separate)
            weights4(t, count, sg.posLoA, sg.invDenA, r.wAlpha);
        else
            std::memcpy(r.wAlpha, r.w, std::size_t(count) * sizeof(float));
        for (int i = 0; i < count; ++i) {
            r.inner[i] = 1.0f;
            r.segment[i] = k;
        }
        r.common = k;
        r.innerPixels = InnerPixels::All;
        return true;
    }

    // weight((t - base) * inv) of count (a multiple of 4) pixels.
    void weights4(const double* t, int count, double base, double inv, float* out) const
    {
        const __m128d b = _mm_set1_pd(base), iv = _mm_set1_pd(inv);
        const __m128 s = _mm_set1_ps(smooth_), rest = _mm_set1_ps(1.0f - smooth_);
        const __m128 three = _mm_set1_ps(3.0f), two = _mm_set1_ps(2.0f);
        for (int i = 0; i < count; i += 4) {
            const __m128d q0 = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(t + i), b), iv);
            const __m128d q1 = _mm_mul_pd(_mm_sub_pd(_mm_load_pd(t + i + 2), b), iv);
            const __m128 q = _mm_movelh_ps(_mm_cvtpd_ps(q0), _mm_cvtpd_ps(q1));
            const __m128 smooth = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(s, q), q), _mm_sub_ps(three, _mm_mul_ps(two, q)));
            _mm_store_ps(out + i, _mm_add_ps(_mm_mul_ps(rest, q), smooth));
        }
    }

    // Whether noise can change channel c of a row with these weights.
    bool noiseMatters(int c, const RowWeights& r) const
    {
        if (r.innerPixels == InnerPixels::None)
            return false;
        return r.common < 0 || !flat_[std::size_t(r.common) * n_ + c];
    }

    // The one whole value channel c takes over the row, when both keys of
    // its one segment hold it (flat): blending gives it to within a few
    // units in the last place, which integer rounding takes back to it and
    // noise cannot move. Else -1.
    float flatValue(int c, const RowWeights& r) const
    {
        if (r.common < 0 || !flat_[std::size_t(r.common) * n_ + c])
            return -1.0f;
        return lower_[std::size_t(r.common) * n_ + c];
    }

    // The channel's values of count pixels before noise and conversion.
    void blendChannel(int c, const RowWeights& r, int count, float* out) const
    {
        const float* w = c == alpha_ && alphaSeparate_ ? r.wAlpha : r.w;
        if (r.common >= 0) {
            const __m128 a = _mm_set1_ps(lower_[std::size_t(r.common) * n_ + c]);
            const __m128 b = _mm_set1_ps(upper_[std::size_t(r.common) * n_ + c]);
            const __m128 one = _mm_set1_ps(1.0f);
            for (int i = 0; i < count; i += 4) {
                const __m128 wv = _mm_load_ps(w + i);
                _mm_store_ps(out + i, _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, wv), a), _mm_mul_ps(wv, b)));
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            const std::size_t at = std::size_t(r.segment[i]) * n_ + c;
            out[i] = (1.0f - w[i]) * lower_[at] + w[i] * upper_[at];
        }
    }

    DitherNoise noise;

private:
    struct Segment {
        int lo = 0, hi = 0, loA = 0, hiA = 0;
        double posLo = 0, invDen = 1, posLoA = 0, invDenA = 1;
        bool separate = false;
    };

    // The segment k of t in (0, 1): the largest k <= count - 2 whose stop
    // lies below t, found from the previous pixel's segment.
    int segmentOf(double t)
    {
        const int last = int(pos_.size()) - 2;
        if (last < 0)
            return 0;
        int k = cached_;
        if (k >= 0) {
            if ((pos_[k] < t && t <= pos_[k + 1]) || (k == last && t > pos_[k]) || (k == 0 && t <= pos_[0]))
                return k;
        } else {
            k = 0;
        }
        while (k < last && t > pos_[k + 1])
            ++k;
        while (k > 0 && pos_[k] >= t)
            --k;
        cached_ = k;
        return k;
    }

    // Blend weight of fraction q: linear for smoothness 0, smoothstep for 100.
    float weight(double q) const
    {
        const float qf = float(q);
        return float(double(1.0f - smooth_) * q + double(smooth_ * qf * qf * (3.0f - 2.0f * qf)));
    }

    std::vector<GradientStop> stops_;
    GradientGeometry geometry_;
    int n_ = 0;
    int alpha_ = -1;
    float smooth_ = 1.0f;
    bool sparseColor_ = false;
    bool sparseOpacity_ = false;
    bool alphaSeparate_ = false;
    double length_ = 0, ux_ = 0, uy_ = 0, baseAngle_ = 0, x0s_ = 0, y0s_ = 0;
    std::vector<double> pos_;
    std::vector<Segment> seg_;
    std::vector<float> lower_, upper_; // per segment and channel
    // Per segment and channel: both keys hold one whole destination value,
    // which noise of less than half a unit cannot move.
    std::vector<uint8_t> flat_;
    int cached_ = -1;
};

// Converts count values (a multiple of 8) to the destination type: integers
// rounded half away from zero and clamped to the type's range, floating
// types clamped to 0..1 (through single precision).
template <class D>
inline void convertRow(const float* v, int count, D* out)
{
    const __m128 zero = _mm_setzero_ps();
    if constexpr (std::is_integral_v<D>) {
        const __m128 top = _mm_set1_ps(std::is_same_v<D, uint8_t> ? 255.0f : 65535.0f), half = _mm_set1_ps(0.5f);
        auto rounded = [&](int i) {
            return _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(_mm_load_ps(v + i), zero), top), half));
        };
        for (int i = 0; i < count; i += 8) {
            const __m128i a = rounded(i), b = rounded(i + 4);
            if constexpr (std::is_same_v<D, uint8_t>) {
                const __m128i w = _mm_packs_epi32(a, b);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w, w));
            } else {
                // Unsigned 16-bit through the signed pack: shift by 32768.
                const __m128i bias = _mm_set1_epi32(32768);
                const __m128i w = _mm_packs_epi32(_mm_sub_epi32(a, bias), _mm_sub_epi32(b, bias));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                                 _mm_xor_si128(w, _mm_set1_epi16(short(0x8000))));
            }
        }
    } else {
        const __m128 one = _mm_set1_ps(1.0f);
        alignas(16) float o[4];
        for (int i = 0; i < count; i += 4) {
            _mm_store_ps(o, _mm_min_ps(_mm_max_ps(_mm_load_ps(v + i), zero), one));
            out[i] = D(o[0]);
            out[i + 1] = D(o[1]);
            out[i + 2] = D(o[2]);
            out[i + 3] = D(o[3]);
        }
    }
}

template <class D, class M>
class GradientRenderer {
public:
    GradientRenderer(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry,
                     const DataChannel* mask, int level, bool wholePlane)
        : mask_(mask), format_(plane.pixelFormat()), ctx_(format_, gradient, geometry, level)
    {
        if (mask_)
            maskCursor_.reset(mask_);
        const int n = ctx_.channels();
        const int count = ctx_.stopCount();
        // The stops colour-managed once into the plane's space and type.
        table_.assign(std::size_t(count) * n, D(0));
        std::vector<uint8_t> pixel(std::size_t(std::max(format_.pixelSize(), 1)));
        const CMM::cProfile::ptr_t target = CMM::ToProfile(plane.profile());
        for (int i = 0; i < count; ++i) {
            std::fill(pixel.begin(), pixel.end(), 0);
            ctx_.stops()[i].color.ConvertToPixel(format_, target, pixel.data(), GradientColorOptions());
            for (int c = 0; c < n; ++c)
                std::memcpy(&table_[std::size_t(i) * n + c], pixel.data() + format_.offset(c), sizeof(D));
        }
        const int alpha = ctx_.alphaIndex();
        if (alpha >= 0) {
            for (int i = 0; i < count; ++i) {
                const double o = ctx_.stops()[i].opacity * 0.01;
                D& e = table_[std::size_t(i) * n + alpha];
                if constexpr (std::is_same_v<D, uint8_t>)
                    e = D(int(o * 255));
                else if constexpr (std::is_same_v<D, uint16_t>)
                    e = D(int(o * 65535));
                else if constexpr (std::is_same_v<D, float>)
                    e = float(o);
                else
                    e = o;
            }
        }
        std::vector<float> tableF(table_.size());
        for (std::size_t i = 0; i < table_.size(); ++i)
            tableF[i] = float(table_[i]);
        ctx_.buildSegments(tableF);
        // Shared channels are detached keeping their tiles, so pixels outside
        // region and mask survive; only a whole unmasked repaint takes fresh
        // channels.
        cursors_.reserve(std::size_t(n));
        for (int c = 0; c < n; ++c) {
            const ChannelId id = format_.pair(c).id;
            DataChannel* ch = wholePlane ? plane.writableChannel(plane.rect(), id) : plane.writableChannel(id);
            cursors_.emplace_back(ch, -1, 1);
        }
        planeRect_ = plane.rect();
    }

    void Run(const IRegion& region, BaseProgressData* progress)
    {
        progress_ = progress;
        ProgressScope scope(progress);
        long long total = 0;
        for (const IRect& r : region.rects())
            if (!r.isEmpty())
                total += (long long)r.width() * r.height();
        double used = 0;
        for (const IRect& r : region.rects()) {
            if (progress && progress->isCancelled())
                break;
            const double area = r.isEmpty() ? 0.0 : double((long long)r.width() * r.height());
            double weight = total > 0 ? area / double(total) : 0.0;
            weight = std::min(weight, std::max(0.0, 1.0 - used));
            used += weight;
            BaseProgressData::nextStage(progress, weight);
            RunRect(r);
        }
    }

private:
    void RunRect(const IRect& asked)
    {
        // Rectangles reaching outside the plane are painted where they meet it.
        const IRect r = asked.intersected(planeRect_);
        ProgressScope scope(progress_, r.isEmpty() ? IRect{0, 0, 1, 1} : r);
        if (r.isEmpty())
            return;
        RunTiles(r);
    }

    void RunTiles(const IRect& r)
    {
        const int c0 = r.left / kTileSide, c1 = (r.right + kTileSide - 1) / kTileSide;
        const int r0 = r.top / kTileSide, r1 = (r.bottom + kTileSide - 1) / kTileSide;
        for (int row = r0; row < r1; ++row) {
            for (int col = c0; col < c1; ++col) {
                const IRect clip = r.intersected(
                    {col * kTileSide, row * kTileSide, col * kTileSide + kTileSide, row * kTileSide + kTileSide});
                const int mode = BeginTile(col, row, clip);
                if (mode != 0)
                    RenderTile(clip, mode == 2);
                if (progress_ && progress_->isCancelled())
                    return;
            }
        }
    }

    // 0 skip, 1 every pixel, 2 pixels whose mask sample is non-zero.
    int BeginTile(int col, int row, const IRect& clip)
    {
        if (progress_)
            progress_->Step();
        int mode = 1;
        if (mask_) {
            if (col >= mask_->tilesAcross() || row >= mask_->tilesDown())
                return 0;
            maskCursor_.switchTo(IPoint{col, row});
            if (maskCursor_.isUniform()) {
                M v{};
                maskCursor_.value(&v);
                if (!maskSelects(v))
                    return 0;
            } else {
                mode = 2;
            }
        }
        tileX_ = col * kTileSide;
        tileY_ = row * kTileSide;
        const DataChannel* first = cursors_.empty() ? nullptr : cursors_[0].channel();
        const bool whole = mode == 1 && first && clip == first->tileRect(first->tileNumber(col, row));
        for (auto& cur : cursors_) {
            if (whole)
                cur.switchToOverwrite(cur.channel()->tileNumber(col, row));
            else
                cur.switchTo(IPoint{col, row});
        }
        return mode;
    }

    void RenderTile(const IRect& clip, bool masked)
    {
        const int n = ctx_.channels();
        const M* maskData = masked ? maskCursor_.template ptr<M>() : nullptr;
        const bool dither = std::is_integral_v<D> && ctx_.dither();
        const int count = clip.right - clip.left;
        const int padded = (count + 7) & ~7;
        alignas(16) double t[kTileSide];
        alignas(16) float v[kTileSide];
        alignas(16) D out[kTileSide];
        for (int y = clip.top; y < clip.bottom; ++y) {
            ctx_.rowT(y, clip.left, clip.right, t);
            // Padding repeats the last pixel so that it joins its segment.
            for (int i = count; i < padded; ++i)
                t[i] = t[count - 1];
            ctx_.rowWeights(t, padded, weights_);
            const int at = (y - tileY_) * kTileSide + (clip.left - tileX_);
            for (int c = 0; c < n; ++c) {
                // A flat integer channel (an opaque Alpha) needs no blend.
                const float flat = std::is_integral_v<D> ? ctx_.flatValue(c, weights_) : -1.0f;
                if (flat >= 0) {
                    std::fill(out, out + count, D(flat));
                } else {
                    ctx_.blendChannel(c, weights_, padded, v);
                    if (dither && ctx_.noiseMatters(c, weights_))
                        ctx_.noise.add(v, padded,
                                       weights_.innerPixels == InnerPixels::All ? nullptr : weights_.inner);
                    convertRow(v, padded, out);
                }
                D* dst = cursors_[std::size_t(c)].template ptr<D>() + at;
                if (maskData) {
                    const M* m = maskData + at;
                    for (int i = 0; i < count; ++i)
                        if (maskSelects(m[i]))
                            dst[i] = out[i];
                } else {
                    std::memcpy(dst, out, std::size_t(count) * sizeof(D));
                }
            }
        }
    }

    const DataChannel* mask_;
    PixelFormat format_;
    GradientContext ctx_;
    std::vector<D> table_;
    DataChannel::TileReadOnly maskCursor_;
    std::vector<DataChannel::TileReadWrite> cursors_;
    BaseProgressData* progress_ = nullptr;
    IRect planeRect_;
    int tileX_ = 0, tileY_ = 0;
    RowWeights weights_;
};

template <class D, class M>
void renderTyped(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry, const IRegion& region,
                 const DataChannel* mask, int level, BaseProgressData* progress)
{
    const bool whole = !mask && region.size() == 1 && region.rects()[0].contains(plane.rect());
    GradientRenderer<D, M> renderer(plane, gradient, geometry, mask, level, whole);
    renderer.Run(region, progress);
}

template <class M>
void renderForMask(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry,
                   const IRegion& region, const DataChannel* mask, int level, BaseProgressData* progress)
{
    switch (plane.channelTypeOf(0)) {
    case kTypeU8: return renderTyped<uint8_t, M>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeU16: return renderTyped<uint16_t, M>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeFloat: return renderTyped<float, M>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeDouble: return renderTyped<double, M>(plane, gradient, geometry, region, mask, level, progress);
    default: return;
    }
}

} // namespace

void RenderGradient(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry,
                    const IRegion& region, const DataChannel* mask, int level, BaseProgressData* progress)
{
    // Without stops there is no colour to paint.
    if (region.isEmpty() || gradient.stops.empty())
        return;
    const ChannelType maskType = mask ? mask->type() : kTypeU8;
    switch (maskType) {
    case kTypeU8: return renderForMask<uint8_t>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeU16: return renderForMask<uint16_t>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeFloat: return renderForMask<float>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeDouble: return renderForMask<double>(plane, gradient, geometry, region, mask, level, progress);
    default: return;
    }
}

} // namespace Veltrin::Document
