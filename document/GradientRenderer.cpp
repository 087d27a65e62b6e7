/*
 * Paints a colour gradient into the tiles of a pixel plane, limited to a region and, if given, to
 * the non-zero samples of a mask. ComputeGradientGeometry turns angle, scale and offset into a
 * start and an end point; RenderGradient takes such points and runs a GradientRenderer made for
 * the sample types of plane and mask. The renderer converts the stops once, then goes tile by
 * tile: GradientContext computes t for a row and blends the stops around it, and storeLanes clamps
 * and writes the result. Segment cache and noise state change while painting, so threads must not
 * share a renderer.
 */
#include "document/GradientRenderer.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace Veltrin::Document {

using namespace DataStorage;

// A linear gradient gets its two points on opposite sides of the centre; the other types start at
// the centre itself. With angle 0, scale 1 and no offset, a 100 x 50 rectangle gives e = 50, so a
// linear gradient runs from the left edge to the right edge at half height.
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
    // Offsets are fractions of the rectangle's size: offsetX = 0.1 moves the centre of a 100 pixel
    // wide rectangle by 10.
    const double cx = (double(r.left) + r.right) * 0.5 + p.offsetX * w;
    const double cy = (double(r.top) + r.bottom) * 0.5 + p.offsetY * h;
    // Distance from the centre to the border along the direction.
    double e = 0;
    // A cosine or sine near zero means the ray runs parallel to that pair of borders, and dividing
    // by it would give a huge or infinite distance. At 45 degrees in a 100 x 50 rectangle the
    // candidates are 70.7 and 35.4; the smaller one is where the ray first meets a border.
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

// A small generator per render (xorshift64*), so renders are repeatable and
// threads never share a sequence.
class DitherNoise {
public:
    DitherNoise()
    {
        // The offsets count in integer sample levels and stay below half a level, so a blend that
        // falls exactly on a level, say 100, still rounds to 100 with noise added.
        for (int j = 0; j < 11; ++j)
            table_[j] = float(j - 5) / 5.0f * 0.4f;
    }
    // One of the eleven offsets -0.4, -0.32, ..., 0.4 per entry.
    void fill(float* out, int n)
    {
        for (int c = 0; c < n; c += 4) {
            // One 64-bit draw serves four entries with 16 bits each. Multiplying by 11 and
            // dropping 16 bits maps 0..65535 to 0..10: the largest, 65535 * 11 = 720885, gives 10.
            uint64_t r = next();
            for (int k = 0; k < 4 && c + k < n; ++k, r >>= 16)
                out[c + k] = table_[((r & 0xFFFF) * 11) >> 16];
        }
    }

private:
    uint64_t next()
    {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ull;
    }
    // Must not be zero, or the shifts and xors would yield zero for ever.
    uint64_t s_ = 0x9E3779B97F4A7C15ull;
    float table_[11];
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
    // With stops 0 to 3 and no colour on stop 1, segment 1 has the colour keys 0 and 2. When no
    // stop lacks the flag, the direct neighbours serve.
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

// Everything of one render that does not depend on the sample types.
class GradientContext {
public:
    GradientContext(const PixelFormat& format, const Gradient& gradient,
                    const GradientGeometry& geometry, int level)
        : stops_(gradient.stops), geometry_(geometry), n_(format.count())
    {
        smooth_ = float(gradient.smoothness) * 0.01f;
        sparseColor_ = !gradient.AllStopsHaveColor();
        sparseOpacity_ = !gradient.AllStopsHaveOpacity();
        // Geometry comes in level 0 pixels and is halved once per level, so level 2 scales it by
        // 0.25.
        float s = 1.0f;
        for (int i = 0; i < level; ++i)
            s *= 0.5f;
        levelScale_ = s;
        alpha_ = format.indexOf(kChAlpha);
        // Channel count rounded up to whole SSE vectors: 3 gives 4, 5 gives 8.
        lanes_ = (n_ + 3) & ~3;
        const double mx = double(s) * (geometry.x1 - geometry.x0), my = double(s) * (geometry.y1 - geometry.y0);
        length_ = std::sqrt(mx * mx + my * my);
        // Dividing by the squared length makes the dot product with (ux_, uy_) run from 0 at the
        // start point to 1 at the end point. A horizontal gradient of 200 pixels has ux_ = 200 /
        // 40000 = 0.005, so 50 pixels along t is 0.25. Coinciding points make ux_ and uy_ NaN; a
        // NaN t is later painted with the first stop.
        const double len2 = mx * mx + my * my;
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

    // Builds the per-segment blend tables from the stop table (stop-major,
    // one float per channel).
    void buildSegments(const std::vector<float>& table)
    {
        const int count = stopCount();
        for (int i = 0; i < count; ++i)
            pos_.push_back(double(stops_[i].position));
        const int segments = std::max(0, count - 1);
        seg_.resize(std::size_t(segments));
        // Two runs of lanes_ floats per segment. The padding lanes stay 0, so blendAt can load
        // whole vectors.
        blend_.assign(std::size_t(segments) * 2 * lanes_, 0.0f);
        for (int k = 0; k < segments; ++k) {
            Segment& sg = seg_[k];
            // Colour and opacity search their keys separately. Take stops at 0, 0.5 and 1 whose
            // middle one sets opacity only: segment 0 then blends colour between stops 0 and 2,
            // but opacity between stops 0 and 1.
            std::tie(sg.lo, sg.hi) = keyPair(stops_, k, &GradientStop::hasColor, sparseColor_);
            std::tie(sg.loA, sg.hiA) = keyPair(stops_, k, &GradientStop::hasOpacity, sparseOpacity_);
            sg.posLo = pos_[sg.lo];
            sg.den = double(stops_[sg.hi].position - stops_[sg.lo].position);
            sg.posLoA = pos_[sg.loA];
            sg.denA = double(stops_[sg.hiA].position - stops_[sg.loA].position);
            sg.alphaSeparate = alpha_ >= 0 && (sg.lo != sg.loA || sg.hi != sg.hiA);
            float* a = &blend_[std::size_t(k) * 2 * lanes_];
            float* b = a + lanes_;
            for (int c = 0; c < n_; ++c) {
                const bool isAlpha = c == alpha_;
                a[c] = table[std::size_t(isAlpha ? sg.loA : sg.lo) * n_ + c];
                b[c] = table[std::size_t(isAlpha ? sg.hiA : sg.hi) * n_ + c];
            }
        }
    }

    // t of the pixels x in [xa, xb) of row y, reversed when asked.
    void rowT(int y, int xa, int xb, double* out) const
    {
        // Pixels are sampled at their integer coordinates, without a half-pixel shift.
        const double dy = double(y) - y0s_;
        const int count = xb - xa;
        switch (geometry_.type) {
        case GradientLinear: {
            const double base = dy * uy_;
            for (int i = 0; i < count; ++i)
                out[i] = (double(xa + i) - x0s_) * ux_ + base;
            break;
        }
        // Dropping the sign makes t grow in both directions from the start point.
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
                // One full turn maps to 0..1, counted from the gradient's own direction. If that
                // points right, a pixel straight below the start has the angle pi/2 and t = 0.25;
                // one straight above gets -0.25, which wraps to 0.75.
                const double a = (std::atan2(dy, double(xa + i) - x0s_) - baseAngle_) / 6.283185307179586;
                out[i] = a < 0 ? a + 1 : a;
            }
            break;
        case GradientDiamond:
            for (int i = 0; i < count; ++i) {
                const double dx = double(xa + i) - x0s_;
                // Distance along plus distance across the gradient direction, both in units of its
                // length. Pixels of equal t therefore form a square with its corners on those two
                // axes.
                out[i] = std::fabs(dx * ux_ + dy * uy_) + std::fabs(dx * uy_ - dy * ux_);
            }
            break;
        default:
            std::fill(out, out + count, 0.0);
        }
        // Values beyond the ends change sides as well: 1.3 becomes -0.3 and so takes the first
        // stop.
        if (geometry_.reverse)
            for (int i = 0; i < count; ++i)
                out[i] = 1.0 - out[i];
    }

    // The segment k of t in (0, 1): the largest k <= count - 2 whose stop
    // lies below t, found from the previous pixel's segment.
    int segmentOf(double t)
    {
        const int last = int(pos_.size()) - 2;
        int k = cached_;
        if (k >= 0) {
            // The previous segment is kept if it still holds t; the two extra tests let the outer
            // segments also take a t beyond the outermost stops.
            if ((pos_[k] < t && t <= pos_[k + 1]) || (k == last && t > pos_[k]) || (k == 0 && t <= pos_[0]))
                return k;
        } else {
            k = 0;
        }
        // Climb until the segment's end is not below t, then step back while its start is not
        // below t. With stops at 0, 0.5, 0.5 and 1, t = 0.5 gives segment 0 and t = 0.51 gives
        // segment 2. The zero-width segment 1 is passed over, which keeps the edge hard and avoids
        // dividing by its length.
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
        // At q = 0.25 smoothness 100 gives 0.15625 and smoothness 50 gives 0.203125, halfway to
        // the linear 0.25. At q = 0.5 the weight is 0.5 for any smoothness.
        const float qf = float(q);
        return float(double(1.0f - smooth_) * q + double(smooth_ * qf * qf * (3.0f - 2.0f * qf)));
    }

    // The names ending in A belong to the opacity keys, the others to the colour keys. lo and hi
    // are stop indices, posLo is where the fraction starts and den the distance it is divided by.
    struct Segment {
        int lo = 0, hi = 0, loA = 0, hiA = 0;
        double posLo = 0, den = 1, posLoA = 0, denA = 1;
        bool alphaSeparate = false;
    };

    // The channel values of t in (0, 1), before noise and conversion, in
    // out[0 .. lanes).
    void blendAt(double t, float* out)
    {
        const int k = segmentOf(t);
        const Segment& sg = seg_[k];
        const float w = weight((t - sg.posLo) / sg.den);
        const float* a = &blend_[std::size_t(k) * 2 * lanes_];
        const float* b = a + lanes_;
        const __m128 wv = _mm_set1_ps(w), iv = _mm_set1_ps(1.0f - w);
        for (int c = 0; c < lanes_; c += 4)
            _mm_storeu_ps(out + c, _mm_add_ps(_mm_mul_ps(iv, _mm_loadu_ps(a + c)), _mm_mul_ps(wv, _mm_loadu_ps(b + c))));
        // The vector loop weighted alpha by the colour fraction, which is wrong for it when
        // opacity has other keys, so alpha is computed again. With stops 0, 0.5 and 1, the middle
        // one opacity only, t = 0.25 at smoothness 0 weighs colour by 0.25 and opacity by 0.5.
        if (sg.alphaSeparate) {
            const float wa = weight((t - sg.posLoA) / sg.denA);
            out[alpha_] = (1.0f - wa) * a[alpha_] + wa * b[alpha_];
        }
    }

    int lanes() const { return lanes_; }
    bool dither() const { return geometry_.dither == 1; }
    // Advances with each dithered pixel, so the pattern depends on the order in which pixels are
    // painted.
    DitherNoise noise;

private:
    std::vector<GradientStop> stops_;
    GradientGeometry geometry_;
    int n_ = 0;
    int lanes_ = 0;
    int alpha_ = -1;
    float smooth_ = 1.0f;
    float levelScale_ = 1.0f;
    bool sparseColor_ = false;
    bool sparseOpacity_ = false;
    double length_ = 0, ux_ = 0, uy_ = 0, baseAngle_ = 0, x0s_ = 0, y0s_ = 0;
    std::vector<double> pos_;
    std::vector<Segment> seg_;
    std::vector<float> blend_; // per segment: lo values, then hi values
    // Segment of the last lookup, kept across rows and tiles; -1 before the first one.
    int cached_ = -1;
};

// Stores lanes c0 .. c0 + 3 (those below n) of v at element p.
template <class D>
inline void storeLanes(__m128 v, D* const* dst, int c0, int n, int p)
{
    if constexpr (std::is_integral_v<D>) {
        const float top = std::is_same_v<D, uint8_t> ? 255.0f : 65535.0f;
        // With v as first operand of max, a NaN lane becomes 0. Clamping comes before the rounding
        // by + 0.5 and truncation: 127.6 is stored as 128, while 255.3 is cut to 255, becomes
        // 255.5 and is stored as 255.
        const __m128 c = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(top));
        alignas(16) int32_t o[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(o), _mm_cvttps_epi32(_mm_add_ps(c, _mm_set1_ps(0.5f))));
        // The last group may be partly padding: with 5 channels it stores one lane and must not
        // touch dst[5] to dst[7], which are not set.
        const int m = std::min(4, n - c0);
        for (int k = 0; k < m; ++k)
            dst[c0 + k][p] = D(o[k]);
    } else {
        alignas(16) float o[4];
        _mm_store_ps(o, _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f)));
        const int m = std::min(4, n - c0);
        for (int k = 0; k < m; ++k)
            dst[c0 + k][p] = D(o[k]);
    }
}

// D is the sample type of the plane, M that of the mask. The constructor prepares stop table,
// segments and channel cursors; Run then paints from them.
template <class D, class M>
class GradientRenderer {
public:
    GradientRenderer(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry,
                     const DataChannel* mask, int level, bool wholePlane)
        : mask_(mask), format_(plane.pixelFormat()),
          ctx_(format_, gradient, geometry, level)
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
            // Copied bytewise, as a channel's offset inside the packed pixel need not be aligned
            // for D.
            for (int c = 0; c < n; ++c)
                std::memcpy(&table_[std::size_t(i) * n + c], pixel.data() + format_.offset(c), sizeof(D));
        }
        const int alpha = ctx_.alphaIndex();
        // The stop's opacity in percent replaces whatever alpha the colour conversion wrote.
        // Integer types truncate: 50 percent gives 127 of 255.
        if (alpha >= 0) {
            for (int i = 0; i < count; ++i) {
                const double o = ctx_.stops()[i].opacity * 0.01;
                D& e = table_[std::size_t(i) * n + alpha];
                if constexpr (std::is_same_v<D, uint8_t>)
                    e = D(int(o * 255));
                else if constexpr (std::is_same_v<D, uint16_t>)
                    e = D(int(o * 65535));
                else
                    e = D(float(o));
            }
        }
        // Has to follow the alpha step, because the segments copy their values from this table.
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
        // Areas are summed in 64 bits, since 50000 x 50000 pixels already overflow an int.
        for (const IRect& r : region.rects())
            if (!r.isEmpty())
                total += (long long)r.width() * r.height();
        double used = 0;
        for (const IRect& r : region.rects()) {
            if (progress && progress->isCancelled())
                break;
            const double area = r.isEmpty() ? 0.0 : double((long long)r.width() * r.height());
            // Each rectangle gets its share of the progress by area: 300 and 100 pixels give 0.75
            // and 0.25. The cap keeps rounding from pushing the sum above 1.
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
        // A rectangle that misses the plane still opens a scope, with one pixel as its area, so
        // its stage is entered like the others.
        ProgressScope scope(progress_, r.isEmpty() ? IRect{0, 0, 1, 1} : r);
        if (r.isEmpty())
            return;
        RunTiles(r);
    }

    void RunTiles(const IRect& r)
    {
        // c1 and r1 are one past the last tile: right = kTileSide gives 1, right = kTileSide + 1
        // gives 2.
        const int c0 = r.left / kTileSide, c1 = (r.right + kTileSide - 1) / kTileSide;
        const int r0 = r.top / kTileSide, r1 = (r.bottom + kTileSide - 1) / kTileSide;
        for (int row = r0; row < r1; ++row) {
            for (int col = c0; col < c1; ++col) {
                const IRect clip = r.intersected({col * kTileSide, row * kTileSide, col * kTileSide + kTileSide,
                                                  row * kTileSide + kTileSide});
                const int mode = BeginTile(col, row, clip);
                if (mode != 0)
                    RenderTile(clip, mode == 2);
                // Tested between tiles only, so the tile at hand is always painted to its end.
                if (progress_ && progress_->isCancelled())
                    return;
            }
        }
    }

    // 0 skip, 1 every pixel, 2 pixels whose mask sample is non-zero.
    int BeginTile(int col, int row, const IRect& clip)
    {
        // Comes before the mask tests, so that skipped tiles advance the progress too.
        if (progress_)
            progress_->Step();
        int mode = 1;
        if (mask_) {
            // A mask smaller than the plane selects nothing beyond its own tiles.
            if (col >= mask_->tilesAcross() || row >= mask_->tilesDown())
                return 0;
            maskCursor_.switchTo(IPoint{col, row});
            // One sample settles a uniform mask tile: zero skips it, anything else paints it like
            // an unmasked one, without a test per pixel.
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
        // Overwriting is chosen only if RenderTile will write every pixel of the tile. With a
        // partial clip or a mask tested per pixel, the remaining samples have to keep their old
        // values.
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
        // The arrays here hold at most 32 channels, plus padding for vals and noise.
        D* dst[32];
        for (int c = 0; c < n; ++c)
            dst[c] = cursors_[std::size_t(c)].template ptr<D>();
        const M* maskData = masked ? maskCursor_.template ptr<M>() : nullptr;
        // The end stops are written straight from the D table, so areas beyond the ends get the
        // exact stop values, free of noise.
        const D* first = table_.data();
        const D* last = table_.data() + std::size_t(ctx_.stopCount() - 1) * n;
        // Floating-point samples span 0..1, where offsets of up to 0.4 would swamp the picture.
        const bool dither = std::is_integral_v<D> && ctx_.dither();
        const int lanes = ctx_.lanes();
        alignas(16) float vals[32 + 4];
        // fill() sets the first n entries only; the padding must be initialised as whole vectors
        // are added.
        alignas(16) float noise[32 + 4] = {};
        double tRow[kTileSide];
        for (int y = clip.top; y < clip.bottom; ++y) {
            ctx_.rowT(y, clip.left, clip.right, tRow);
            const int rowBase = (y - tileY_) * kTileSide;
            for (int x = clip.left; x < clip.right; ++x) {
                // Row-major index within the tile, used for the mask tile and the plane tiles
                // alike.
                const int p = rowBase + (x - tileX_);
                if (maskData && !maskSelects(maskData[p]))
                    continue;
                const double t = tRow[x - clip.left];
                if (!(t > 0)) { // also a t that is not a number
                    for (int c = 0; c < n; ++c)
                        dst[c][p] = first[c];
                    continue;
                }
                if (t >= 1) {
                    for (int c = 0; c < n; ++c)
                        dst[c][p] = last[c];
                    continue;
                }
                ctx_.blendAt(t, vals);
                if (dither)
                    ctx_.noise.fill(noise, n);
                for (int c = 0; c < lanes; c += 4) {
                    __m128 v = _mm_load_ps(vals + c);
                    if (dither)
                        v = _mm_add_ps(v, _mm_load_ps(noise + c));
                    storeLanes<D>(v, dst, c, n, p);
                }
            }
        }
    }

    const DataChannel* mask_;
    // Must stay declared before ctx_, whose initialiser reads it.
    PixelFormat format_;
    GradientContext ctx_;
    std::vector<D> table_;
    DataChannel::TileReadOnly maskCursor_;
    std::vector<DataChannel::TileReadWrite> cursors_;
    BaseProgressData* progress_ = nullptr;
    IRect planeRect_;
    int tileX_ = 0, tileY_ = 0;
};

template <class D, class M>
void renderTyped(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry, const IRegion& region,
                 const DataChannel* mask, int level, BaseProgressData* progress)
{
    // Two rectangles that cover the plane only together do not count as whole; the channels then
    // keep their tiles.
    const bool whole = !mask && region.size() == 1 && region.rects()[0].contains(plane.rect());
    GradientRenderer<D, M> renderer(plane, gradient, geometry, mask, level, whole);
    renderer.Run(region, progress);
}

template <class M>
void renderForMask(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry,
                   const IRegion& region, const DataChannel* mask, int level, BaseProgressData* progress)
{
    // The type of channel 0 stands for all channels. A plane of any other type is left unpainted.
    switch (plane.channelTypeOf(0)) {
    case kTypeU8:
        return renderTyped<uint8_t, M>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeU16:
        return renderTyped<uint16_t, M>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeFloat:
        return renderTyped<float, M>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeDouble:
        return renderTyped<double, M>(plane, gradient, geometry, region, mask, level, progress);
    default:
        return;
    }
}

} // namespace

void RenderGradient(PixelPlane& plane, const Gradient& gradient, const GradientGeometry& geometry,
                    const IRegion& region, const DataChannel* mask, int level, BaseProgressData* progress)
{
    // Without stops there is no colour to paint.
    if (region.isEmpty() || gradient.stops.empty())
        return;
    // Without a mask no mask sample is read, so any M would do; 8 bit is taken.
    const ChannelType maskType = mask ? mask->type() : kTypeU8;
    switch (maskType) {
    case kTypeU8:
        return renderForMask<uint8_t>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeU16:
        return renderForMask<uint16_t>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeFloat:
        return renderForMask<float>(plane, gradient, geometry, region, mask, level, progress);
    case kTypeDouble:
        return renderForMask<double>(plane, gradient, geometry, region, mask, level, progress);
    default:
        return;
    }
}

} // namespace Veltrin::Document
