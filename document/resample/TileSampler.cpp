/*
 * Resamples a destination rectangle lying within one 64 x 64 tile, by nearest, bilinear or bicubic
 * sampling under an affine or projective mapping. sample() trims the source window or splits the
 * rectangle until the window fits the limit, readWindow() loads the window into member buffers,
 * and pass() picks the fastest routine that applies. Since the buffers are members, each pass must
 * directly follow its own read, and one object cannot serve two calls at once. Positions are
 * counted in reduced blocks, relative to the window's corner.
 */
#include "document/resample/TileSampler.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::Document::Detail {

namespace {

constexpr int kTile = 64;

// The mask gives the place within a tile: (70, 3) becomes 3 * 64 + 6 = 198. The row passes write
// on from the index of a row's first pixel, so a rectangle must not cross a tile boundary.
inline std::size_t tileIndex(int x, int y)
{
    return std::size_t(y & (kTile - 1)) * kTile + std::size_t(x & (kTile - 1));
}

// The plane rule for a destination without Alpha: background and sample mixed by alpha.
template <class T>
T blendOver(T bg, T s, T a)
{
    if constexpr (sizeof(T) == 4) {
        return bg * (1.0f - a) + s * a;
    } else {
        // The two weights add up to m, so the sum is at most m * m, which for 16-bit samples
        // (4294836225) still fits in 32 bits. The division truncates: background 10 and sample 20
        // at alpha 128 of 255 give 3830 / 255 = 15.
        constexpr uint32_t m = Element<T>::max;
        return T((uint32_t(bg) * (m - a) + uint32_t(s) * a) / m);
    }
}

} // namespace

template <class T>
TileSampler<T>::TileSampler(const SamplerSetup<T>& setup) : s_(setup)
{
    n_ = int(s_.channels.size());
    interleaved_ = s_.kind == InterpolationKind::Bicubic;
    planes_.resize(std::size_t(n_));
    planePtrs_.resize(std::size_t(n_));
    linear_ = s_.destToSource.isAffine();
    // Without the cross terms, source x depends on destination x alone and source y on y alone,
    // which lets bicubic work be split into a row pass and a column pass.
    separable_ = linear_ && s_.destToSource.m12 == 0 && s_.destToSource.m21 == 0;
}

// Maps a pixel's centre to source coordinates, in which sample 0 spans 0 to 1. The affine form
// adds the y term and the offset first, as rowMapping does, so that rounding agrees between the
// two.
template <class T>
DPoint TileSampler<T>::centre(int x, int y) const
{
    const Matrix3x3& m = s_.destToSource;
    if (!linear_)
        return m.Map({x + 0.5, y + 0.5});
    const double px = x + 0.5, py = y + 0.5;
    return {px * m.m11 + (py * m.m21 + m.m31), px * m.m12 + (py * m.m22 + m.m32)};
}

// Folds everything constant along a row into bx and by, leaving position = (x + 0.5) * a + b. The
// 0.5 subtracted puts whole numbers on sample centres: under the identity, pixel 0 lands on 0. The
// window origin and the clamp bounds are left for the caller to fill in.
template <class T>
RowMapping TileSampler<T>::rowMapping(int y) const
{
    const Matrix3x3& m = s_.destToSource;
    const double kx = s_.reduction.kx, ky = s_.reduction.ky;
    const double py = y + 0.5;
    RowMapping r;
    r.ax = m.m11 / kx;
    r.bx = ((py * m.m21 + m.m31) - 0.5) / kx;
    r.ay = m.m12 / ky;
    r.by = ((py * m.m22 + m.m32) - 0.5) / ky;
    return r;
}

// The position in reduced blocks, before the window origin is subtracted. The affine branch takes
// its coefficients from rowMapping, as the row passes do; computing them another way could round
// differently and move a pixel to other taps.
template <class T>
DPoint TileSampler<T>::reduced(int x, int y) const
{
    if (linear_) {
        const RowMapping r = rowMapping(y);
        const double px = x + 0.5;
        return {px * r.ax + r.bx, px * r.ay + r.by};
    }
    const DPoint q = centre(x, y);
    const int kx = s_.reduction.kx, ky = s_.reduction.ky;
    return {kx > 1 ? (q.x - 0.5) / kx : q.x - 0.5, ky > 1 ? (q.y - 0.5) / ky : q.y - 0.5};
}

// The margin covers the taps beyond the footprint: one block on each side for bilinear, two for
// bicubic, so bicubic with kx = 3 grows by 6 source pixels. Nearest uses factors of 1 and is not
// reduced.
template <class T>
WindowGeometry TileSampler<T>::windowOf(const IRect& footprint) const
{
    const int kx = s_.reduction.kx, ky = s_.reduction.ky;
    switch (s_.kind) {
    case InterpolationKind::Bilinear: return WindowFor(footprint, kx, ky, kx, ky, s_.source);
    case InterpolationKind::Bicubic: return WindowFor(footprint, 2 * int64_t(kx), 2 * int64_t(ky), kx, ky, s_.source);
    default: return WindowFor(footprint, 1, 1, 1, 1, s_.source);
    }
}

template <class T>
void TileSampler<T>::readWindow(const WindowGeometry& g, bool withAlpha, bool weighted)
{
    const std::size_t count = std::size_t(g.count());
    // reserve may move a buffer when it grows, so the plane pointers are taken afresh on each
    // read.
    for (int c = 0; c < n_; ++c)
        planePtrs_[std::size_t(c)] = planes_[std::size_t(c)].reserve(count);
    T* alpha = withAlpha ? alphaBuf_.reserve(count) : nullptr;
    reader_.read(g, s_.channels.data(), n_, withAlpha ? s_.alpha : nullptr, weighted, planePtrs_.data(), alpha);
    unitAlphaPtr_ = nullptr;
    if (alpha) {
        // General sampling wants alpha as a float in [0, 1]. Float samples are used in place,
        // integers are converted into a second buffer; nearest reads the unconverted alphaBuf_
        // instead.
        if constexpr (sizeof(T) == 4) {
            unitAlphaPtr_ = alpha;
        } else {
            unitAlphaPtr_ = unitAlpha_.reserve(count);
            UnitValues(alpha, count, unitAlpha_.data());
        }
    }
    // The bicubic passes read the channels interleaved, the others read the separate planes.
    // Without channels there is nothing to merge.
    if (interleaved_ && n_ > 0)
        Interleave(planePtrs_.data(), n_, int64_t(count), interleavedBuf_.reserve(count * std::size_t(n_)));
}

// f and g must belong to rect. Recursion ends when the window fits the limit or a single pixel is
// left, and that pixel reads just the blocks it taps.
template <class T>
void TileSampler<T>::sample(const IRect& rect, const Footprint& f, const WindowGeometry& g, TileMode mode,
                            T* const* out, T* alphaOut)
{
    if (g.isEmpty() || rect.isEmpty())
        return;
    const bool withAlpha = mode == TileMode::Alpha && s_.alpha;
    if (g.count() * std::max(n_, 1) <= WindowLimit()) {
        const WindowGeometry t = tapped(rect, f, g, mode);
        // Colours are weighted by alpha during the read only when blocks are averaged. The taps
        // are weighted again in general(), where the reduced alpha serves as the weight.
        readWindow(t, withAlpha, withAlpha && s_.reduction.reduces());
        pass(rect, f, t, Buffers{0, 0, t.width, t.height}, mode, out, alphaOut, true);
        return;
    }
    if (rect.width() == 1 && rect.height() == 1) {
        onePixel(rect.left, rect.top, g, mode, out, alphaOut);
        return;
    }
    // Halves sample exactly as the whole would: blocks are aligned to the
    // factors in source coordinates, and a pixel's taps lie in its half's
    // grown footprint.
    IRect a = rect, b = rect;
    // The longer side is cut, so it has at least 2 pixels and neither half is empty: a width of 5
    // splits into 2 and 3.
    if (rect.width() >= rect.height())
        a.right = b.left = rect.left + rect.width() / 2;
    else
        a.bottom = b.top = rect.top + rect.height() / 2;
    for (const IRect& part : {a, b}) {
        Footprint fp = FootprintOf(part, s_.sourceBounds, s_.destToSource, s_.sourceToDest);
        // A half may look harmless by its own corners, yet it keeps the whole's unsafe mark, so
        // splitting cannot move it to the interior routine.
        fp.unsafe = fp.unsafe || f.unsafe;
        sample(part, fp, windowOf(fp.rect), mode, out, alphaOut);
    }
}

// Reads only the blocks one pixel taps, for windows too large to hold. pass() still receives the
// full window g, with Buffers telling where the loaded part begins, so edge clamping and coverage
// come out as they would with everything loaded.
template <class T>
void TileSampler<T>::onePixel(int x, int y, const WindowGeometry& g, TileMode mode, T* const* out, T* alphaOut)
{
    const bool withAlpha = mode == TileMode::Alpha && s_.alpha;
    const DPoint q = centre(x, y);
    int bx0, by0, bx1, by1;
    if (s_.kind == InterpolationKind::Nearest) {
        int ix, iy;
        if (!NearestIndex(q.x - 0.5, ix) || !NearestIndex(q.y - 0.5, iy))
            return;
        ix -= g.window.left;
        iy -= g.window.top;
        if (ix < 0 || ix >= g.width || iy < 0 || iy >= g.height)
            return;
        bx0 = bx1 = ix;
        by0 = by1 = iy;
    } else {
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            return;
        const int kx = s_.reduction.kx, ky = s_.reduction.ky;
        const DPoint u = reduced(x, y);
        // The window's left and top edges are multiples of the factors, so these integer divisions
        // are exact.
        const double px = std::floor(u.x) - g.window.left / kx;
        const double py = std::floor(u.y) - g.window.top / ky;
        // The same limits as in general(), which would skip such a pixel anyway. Testing in double
        // also keeps the casts below in range.
        if (!(px >= -1 && px <= g.width && py >= -1 && py <= g.height))
            return;
        const int ix = int(px), iy = int(py);
        const int lo = s_.kind == InterpolationKind::Bicubic ? 1 : 0,
                  hi = s_.kind == InterpolationKind::Bicubic ? 2 : 1;
        // Bicubic at ix = 0 in a window 10 wide taps -1 to 2, which clamps to blocks 0 to 2.
        // general() clamps its taps in the same way, so it asks for nothing outside this part.
        bx0 = std::clamp(ix - lo, 0, g.width - 1);
        bx1 = std::clamp(ix + hi, 0, g.width - 1);
        by0 = std::clamp(iy - lo, 0, g.height - 1);
        by1 = std::clamp(iy + hi, 0, g.height - 1);
    }
    const WindowGeometry part = g.blocks(bx0, by0, bx1 + 1, by1 + 1);
    readWindow(part, withAlpha, withAlpha && s_.reduction.reduces());
    // With whole set to false, pass() never looks at the footprint, so an empty one will do.
    const Footprint none;
    pass(IRect(x, y, x + 1, y + 1), none, g, Buffers{bx0, by0, part.width, part.height}, mode, out, alphaOut, false);
}

// whole means that the buffers hold all of g. The interior and separable routines index them by
// the width of g and so depend on it; general() also copes with a part.
template <class T>
void TileSampler<T>::pass(const IRect& rect, const Footprint& f, const WindowGeometry& g, const Buffers& b,
                          TileMode mode, T* const* out, T* alphaOut, bool whole)
{
    switch (s_.kind) {
    case InterpolationKind::Nearest: nearest(rect, g, b, mode, out, alphaOut); return;
    case InterpolationKind::Bilinear:
    case InterpolationKind::Bicubic: {
        const bool cubic = s_.kind == InterpolationKind::Bicubic;
        if (whole && interiorApplies(rect, f, g, mode))
            interior(rect, g, out);
        else if (cubic && whole && separableInside(rect, g, b, mode, out, alphaOut))
            return;
        else if (cubic)
            general<InterpolationKind::Bicubic>(rect, g, b, mode, out, alphaOut);
        else
            general<InterpolationKind::Bilinear>(rect, g, b, mode, out, alphaOut);
        return;
    }
    }
}

// Decides whether every pixel of rect can go through the row kernels without per-pixel edge tests.
// tapped() and pass() both ask, and must get the same answer for the window that was read.
template <class T>
bool TileSampler<T>::interiorApplies(const IRect& rect, const Footprint& f, const WindowGeometry& g,
                                     TileMode mode) const
{
    const bool cubic = s_.kind == InterpolationKind::Bicubic;
    // The kernels clamp a bicubic index to 1 .. width - 3 and a bilinear one to 0 .. width - 2;
    // windows under 4 or 2 blocks would leave those ranges empty.
    const int minSide = cubic ? 3 : 2, minWindow = cubic ? 4 : 2;
    if (f.unsafe || g.width < minWindow || g.height < minWindow)
        return false;
    // Under channelRule, pixels near the source edge are mixed with the background, so the window
    // must lie wholly within the source. Otherwise opaque mode and a minimum rectangle size
    // decide.
    if (s_.channelRule)
        return g.inside;
    return mode == TileMode::Opaque && rect.width() >= minSide && rect.height() >= minSide;
}

// Cuts the window down to the blocks that the interior routine will tap, so less is read. When
// another routine would run, g is returned as it is, because general() takes the window's edges as
// its clamping and border limits.
template <class T>
WindowGeometry TileSampler<T>::tapped(const IRect& rect, const Footprint& f, const WindowGeometry& g,
                                      TileMode mode) const
{
    if (s_.kind == InterpolationKind::Nearest || !linear_ || !g.inside || !interiorApplies(rect, f, g, mode))
        return g;
    // The interior rows compute each position as reduced() does; an affine
    // form rounded step by step stays monotonic in x and in y, so the
    // extreme positions are those of the corner pixels. Indices outside the
    // old window were clamped to its edges: the part cut off held no tap,
    // and the clamp bounds stay where they were.
    const int lo = s_.kind == InterpolationKind::Bicubic ? 1 : 0, hi = lo + 1;
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    for (const int y : {rect.top, rect.bottom - 1})
        for (const int x : {rect.left, rect.right - 1}) {
            const DPoint u = reduced(x, y);
            minX = std::min(minX, u.x);
            maxX = std::max(maxX, u.x);
            minY = std::min(minY, u.y);
            maxY = std::max(maxY, u.y);
        }
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)))
        return g;
    const int kx = s_.reduction.kx, ky = s_.reduction.ky;
    const double wx = g.window.left / kx, wy = g.window.top / ky;
    // Clamped while still a double, since a far position might not fit an int.
    auto clampTo = [](double v, int limit) { return int(std::clamp(v, 0.0, double(limit))); };
    // The range is half-open. For bicubic positions from 10.4 to 20.7 and wx = 8, the taps run
    // from 9 to 22, so x0 = 1 and x1 = 15.
    const int x0 = clampTo(std::floor(minX) - lo - wx, g.width),
              x1 = clampTo(std::floor(maxX) + hi + 1 - wx, g.width);
    const int y0 = clampTo(std::floor(minY) - lo - wy, g.height);
    const int y1 = clampTo(std::floor(maxY) + hi + 1 - wy, g.height);
    if (x0 == 0 && y0 == 0 && x1 == g.width && y1 == g.height)
        return g;
    WindowGeometry t = g.blocks(x0, y0, x1, y1);
    // blocks() has cleared inside, but part of a window within the source is within it too, and
    // interiorApplies() needs that under channelRule.
    t.inside = g.inside;
    t.grown = g.grown;
    // The cut may leave too few blocks for the kernels. The uncut window is then kept, so that
    // pass() still chooses the interior routine.
    return interiorApplies(rect, f, t, mode) ? t : g;
}

template <class T>
void TileSampler<T>::nearest(const IRect& rect, const WindowGeometry& g, const Buffers& b, TileMode mode,
                             T* const* out, T* alphaOut)
{
    const bool projective = s_.reduction.projective;
    const bool withAlpha = mode == TileMode::Alpha && s_.alpha;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const std::size_t o = tileIndex(x, y);
            const DPoint q = centre(x, y);
            int ix, iy;
            bool covered = NearestIndex(q.x - 0.5, ix) && NearestIndex(q.y - 0.5, iy);
            std::size_t at = 0;
            if (covered) {
                // Subtracting the window origin and then the buffer's offset within it gives an
                // index into the loaded part; anything outside counts as uncovered.
                ix -= g.window.left + b.x0;
                iy -= g.window.top + b.y0;
                covered = ix >= 0 && ix < b.w && iy >= 0 && iy < b.h;
                at = std::size_t(iy) * std::size_t(b.w) + std::size_t(ix);
            }
            if (mode == TileMode::Opaque) {
                // In opaque mode a projective record first sets the pixel to the middle value, and
                // a covered sample then replaces it. An affine record leaves uncovered pixels as
                // they were.
                if (projective)
                    for (int c = 0; c < n_; ++c)
                        out[c][o] = Element<T>::mid;
                if (covered)
                    for (int c = 0; c < n_; ++c)
                        out[c][o] = planePtrs_[std::size_t(c)][at];
                continue;
            }
            if (!covered)
                continue;
            const T a = withAlpha ? alphaBuf_.data()[at] : Element<T>::max;
            // A fully transparent sample leaves the destination untouched, colour and alpha alike.
            if (a == T(0))
                continue;
            // With an alpha output the colours are stored unmixed beside it; without one they are
            // blended into the background, and full alpha takes the plain copy.
            if (alphaOut) {
                alphaOut[o] = a;
                for (int c = 0; c < n_; ++c)
                    out[c][o] = planePtrs_[std::size_t(c)][at];
            } else if (a == Element<T>::max) {
                for (int c = 0; c < n_; ++c)
                    out[c][o] = planePtrs_[std::size_t(c)][at];
            } else {
                for (int c = 0; c < n_; ++c)
                    out[c][o] = blendOver(s_.background[std::size_t(c)], planePtrs_[std::size_t(c)][at], a);
            }
        }
    }
}

// Runs the row kernels over the whole rectangle without edge tests, relying on interiorApplies()
// having passed. n_ must not exceed kMaxChannelsPerPass, the size of the pointer array.
template <class T>
void TileSampler<T>::interior(const IRect& rect, const WindowGeometry& g, T* const* out)
{
    const int kx = s_.reduction.kx, ky = s_.reduction.ky;
    const bool cubic = s_.kind == InterpolationKind::Bicubic;
    if (cubic && separable_ && n_ > 0) {
        separableBicubic(rect, g, out);
        return;
    }
    const T* inter = interleavedBuf_.data();
    WindowView<T> v;
    // Bicubic hands over one interleaved plane whose stride counts n_ samples per block; bilinear
    // hands over one pointer per channel.
    v.planes = cubic ? &inter : planePtrs_.data();
    v.channels = n_;
    v.stride = cubic ? int64_t(g.width) * n_ : g.width;
    v.width = g.width;
    v.height = g.height;
    const double wx = g.window.left / kx, wy = g.window.top / ky;
    // Index bounds that keep all taps in the window: at width 10, bicubic stops at 7 and reaches 9
    // with its last tap, while bilinear stops at 8.
    const double lo = cubic ? 1 : 0, hiX = g.width - (cubic ? 3 : 2), hiY = g.height - (cubic ? 3 : 2);
    SplitPositions p;
    T* rowOut[kMaxChannelsPerPass];
    const int w = rect.width();
    for (int y = rect.top; y < rect.bottom; ++y) {
        if (linear_) {
            RowMapping rm = rowMapping(y);
            rm.wx = wx;
            rm.wy = wy;
            rm.loX = rm.loY = lo;
            rm.hiX = hiX;
            rm.hiY = hiY;
            LinearRowPositions(rm, rect.left, w, p);
        } else {
            // Under a perspective, neither coordinate is a fixed step along the row, so each pixel
            // is mapped on its own.
            for (int i = 0; i < w; ++i) {
                const DPoint u = reduced(rect.left + i, y);
                SplitPosition(u.x, wx, lo, hiX, p.ix[i], p.fx[i]);
                SplitPosition(u.y, wy, lo, hiY, p.iy[i], p.fy[i]);
            }
        }
        for (int c = 0; c < n_; ++c)
            rowOut[c] = out[c] + tileIndex(rect.left, y);
        if (cubic)
            BicubicInteriorRow(p, 0, w, v, rowOut, s_.clampFloat);
        else
            BilinearInteriorRow(p, 0, w, v, rowOut);
    }
}

// Computes the horizontal sums of each tapped window row once and shares them among the
// destination rows. At fourfold enlargement, 64 destination rows tap 19 or 20 window rows, where
// separate sums would take 4 * 64 = 256.
template <class T>
void TileSampler<T>::separableBicubic(const IRect& rect, const WindowGeometry& g, T* const* out)
{
    const int kx = s_.reduction.kx, ky = s_.reduction.ky;
    const double wx = g.window.left / kx, wy = g.window.top / ky;
    const int w = rect.width(), h = rect.height(), n = n_;
    const int64_t stride = int64_t(g.width) * n;
    const T* buf = interleavedBuf_.data();
    // Columns and rows split exactly as the per-pixel rows split them: without
    // shear a column's position does not depend on the row, nor a row's on
    // the column.
    RowMapping rm = rowMapping(rect.top);
    rm.wx = wx;
    rm.wy = wy;
    rm.loX = rm.loY = 1;
    rm.hiX = g.width - 3;
    rm.hiY = g.height - 3;
    SplitPositions cols, rows;
    LinearRowPositions(rm, rect.left, w, cols);
    for (int y = 0; y < h; ++y) {
        const RowMapping r = rowMapping(rect.top + y);
        // Without shear the x term of the y position is zero, so by alone places the row.
        SplitPosition(0.0 + r.by, wy, rm.loY, rm.hiY, rows.iy[y], rows.fy[y]);
    }
    if (colWeights_.size() < std::size_t(4 * w))
        colWeights_.resize(std::size_t(4 * w));
    if (rowWeights_.size() < std::size_t(4 * h))
        rowWeights_.resize(std::size_t(4 * h));
    for (int x = 0; x < w; ++x)
        CubicWeights(cols.fx[x], &colWeights_[std::size_t(4 * x)]);
    for (int y = 0; y < h; ++y)
        CubicWeights(rows.fy[y], &rowWeights_[std::size_t(4 * y)]);
    // Both ends are searched for, since a mirrored transform visits the window rows in descending
    // order.
    int first = rows.iy[0], last = rows.iy[0];
    for (int y = 1; y < h; ++y) {
        first = std::min(first, rows.iy[y]);
        last = std::max(last, rows.iy[y]);
    }
    // The taps reach one row above and two below. Indices were clamped to 1 .. height - 3, so
    // first and last stay within the window.
    first -= 1;
    last += 2;
    // Horizontal sums of every window row the rectangle taps, one plane per
    // channel and row.
    const std::size_t plane = std::size_t(w);
    if (rowSums_.size() < std::size_t(last - first + 1) * n * plane)
        rowSums_.resize(std::size_t(last - first + 1) * n * plane);
    float* sums[kMaxChannelsPerPass];
    // Sums are stored by row, then by channel: with 3 channels and w = 64, channel 1 of the third
    // row starts at (2 * 3 + 1) * 64 = 448.
    auto planeOf = [&](int r, int c) { return rowSums_.data() + (std::size_t(r - first) * n + c) * plane; };
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < n; ++c)
            sums[c] = planeOf(r, c);
        CubicRowSums(buf + int64_t(r) * stride, n, cols.ix, colWeights_.data(), w, sums);
    }
    // Rows weighed top to bottom.
    for (int y = 0; y < h; ++y) {
        const std::size_t at = tileIndex(rect.left, rect.top + y);
        for (int c = 0; c < n; ++c) {
            const float* rows4[4] = {planeOf(rows.iy[y] - 1, c), planeOf(rows.iy[y], c), planeOf(rows.iy[y] + 1, c),
                                     planeOf(rows.iy[y] + 2, c)};
            CubicColumnSums(rows4, &rowWeights_[std::size_t(4 * y)], w, out[c] + at, s_.clampFloat);
        }
    }
}

// Handles a rectangle that partly overhangs the window: the block of pixels with all taps inside
// takes the separable route and the strips around it go to general(). It returns false, having
// written nothing, when no such block exists or source alpha has to weight the taps.
template <class T>
bool TileSampler<T>::separableInside(const IRect& rect, const WindowGeometry& g, const Buffers& b, TileMode mode,
                                     T* const* out, T* alphaOut)
{
    if (!separable_ || (mode == TileMode::Alpha && s_.alpha) || g.width < 4 || g.height < 4 || n_ == 0)
        return false;
    // Positions as the pixel-by-pixel pass forms them: a column's do not
    // depend on the row, nor a row's on the column.
    const int kx = s_.reduction.kx, ky = s_.reduction.ky;
    RowMapping rm = rowMapping(rect.top);
    rm.wx = g.window.left / kx;
    rm.wy = g.window.top / ky;
    // Wider bounds than the kernels use: a position outside stays recognisable as outside instead
    // of being clamped onto a valid tap index.
    rm.loX = rm.loY = -2;
    rm.hiX = g.width + 1.0;
    rm.hiY = g.height + 1.0;
    SplitPositions p;
    const int w = rect.width(), hiX = g.width - 3, hiY = g.height - 3;
    LinearRowPositions(rm, rect.left, w, p);
    // Finds the single run of indices in 1 .. hi. For 0, 0, 1, 2, 3 with hi = 2 it gives first = 2
    // and last = 4. No run, or a second one after a gap, returns false.
    auto span = [](const int32_t* v, int count, int hi, int& first, int& last) {
        first = 0;
        while (first < count && !(v[first] >= 1 && v[first] <= hi))
            ++first;
        last = first;
        while (last < count && v[last] >= 1 && v[last] <= hi)
            ++last;
        for (int i = last; i < count; ++i)
            if (v[i] >= 1 && v[i] <= hi)
                return false;
        return first < last;
    };
    int x0, x1, y0, y1;
    if (!span(p.ix, w, hiX, x0, x1))
        return false;
    int32_t rows[kTile];
    const int h = rect.height();
    for (int y = 0; y < h; ++y) {
        RowMapping r = rowMapping(rect.top + y);
        r.wx = rm.wx;
        r.wy = rm.wy;
        r.loX = r.loY = -2;
        r.hiX = rm.hiX;
        r.hiY = rm.hiY;
        SplitPositions q;
        // One column is enough, because a row's index is the same in all of them.
        LinearRowPositions(r, rect.left + x0, 1, q);
        rows[y] = q.iy[0];
    }
    if (!span(rows, h, hiY, y0, y1))
        return false;
    const IRect inner(rect.left + x0, rect.top + y0, rect.left + x1, rect.top + y1);
    separableBicubic(inner, g, out);
    // There is no source alpha on this path, so the pixels come out opaque, just as general()
    // fills its interior runs.
    if (alphaOut && mode == TileMode::Alpha && !s_.channelRule)
        for (int y = inner.top; y < inner.bottom; ++y)
            std::fill_n(alphaOut + tileIndex(inner.left, y), inner.width(), Element<T>::max);
    // The upper and lower strips take the full width, the side strips only the inner rows, so no
    // pixel is sampled twice.
    const IRect rest[] = {IRect(rect.left, rect.top, rect.right, inner.top),
                          IRect(rect.left, inner.bottom, rect.right, rect.bottom),
                          IRect(rect.left, inner.top, inner.left, inner.bottom),
                          IRect(inner.right, inner.top, rect.right, inner.bottom)};
    for (const IRect& part : rest)
        if (!part.isEmpty())
            general<InterpolationKind::Bicubic>(part, g, b, mode, out, alphaOut);
    return true;
}

// Samples rectangles that may touch the window's edge or need alpha weights. Each row is first
// classified pixel by pixel, then runs of interior pixels go to the row kernels, and the remaining
// ones are summed tap by tap here.
template <class T>
template <InterpolationKind K>
void TileSampler<T>::general(const IRect& rect, const WindowGeometry& g, const Buffers& b, TileMode mode,
                             T* const* out, T* alphaOut)
{
    constexpr bool cubic = K == InterpolationKind::Bicubic;
    constexpr int taps = cubic ? 4 : 2;
    const Reduction& red = s_.reduction;
    const int kx = red.kx, ky = red.ky;
    const int W = s_.source.width, H = s_.source.height;
    const double wx = g.window.left / kx, wy = g.window.top / ky;
    const bool weighted = mode == TileMode::Alpha && s_.alpha;
    const int64_t stride = interleaved_ ? int64_t(b.w) * n_ : b.w;
    const T* inter = interleavedBuf_.data();
    const float* alphaBuf = weighted ? unitAlphaPtr_ : nullptr;
    // Pixels whose taps all lie inside come out as the interior kernels (or
    // their alpha-weighted forms) compute them: runs of them go there.
    const bool whole = b.x0 == 0 && b.y0 == 0 && b.w == g.width && b.h == g.height;
    // The kernels index by the full window width, so they can run only when the buffers hold the
    // whole window and it is wide and high enough for their taps.
    const bool delegate = whole && g.width >= (cubic ? 4 : 2) && g.height >= (cubic ? 4 : 2);
    float background[kMaxChannelsPerPass];
    for (int c = 0; c < n_; ++c)
        background[c] = s_.destAlpha ? 0.0f : float(s_.background[std::size_t(c)]);
    WindowView<T> view;
    view.planes = interleaved_ ? &inter : planePtrs_.data();
    view.channels = n_;
    view.stride = stride;
    view.width = g.width;
    view.height = g.height;
    const T opaque = Element<T>::max;

    // Skip leaves the pixel untouched and Interior goes to a row kernel. Border clamps its taps
    // and fades by coverage, while Inside needs neither but is summed here because the kernels
    // cannot be used.
    enum : uint8_t { Skip, Interior, Border, Inside };
    SplitPositions p;
    uint8_t state[kTile];
    double px[kTile], py[kTile];
    T* rowOut[kMaxChannelsPerPass];
    float acc[kMaxChannelsPerPass];

    // Affine rows take their positions from the vector form; a pixel whose
    // taps all lie inside needs nothing else (it is inside the skip window
    // too). The others are looked at one by one.
    const int lo = cubic ? 1 : 0, hiX = g.width - (cubic ? 3 : 2), hiY = g.height - (cubic ? 3 : 2);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const int w = rect.width();
        if (linear_) {
            RowMapping rm = rowMapping(y);
            rm.wx = wx;
            rm.wy = wy;
            rm.loX = rm.loY = -2;
            rm.hiX = g.width + 1.0;
            rm.hiY = g.height + 1.0;
            LinearRowPositions(rm, rect.left, w, p);
        }
        // Pending: not yet known to have all its taps inside.
        constexpr uint8_t Pending = 0xFF;
        if (linear_)
            MarkInside(p, w, lo, hiX, hiY, delegate ? Interior : Inside, Pending, state);
        else
            std::fill_n(state, w, Pending);
        // Whether any pixel is left for the one-by-one loop below.
        bool others = !delegate;
        for (int i = 0; i < w; ++i) {
            if (state[i] != Pending)
                continue;
            others = true;
            state[i] = Skip;
            const DPoint q = centre(rect.left + i, y);
            const double X = q.x, Y = q.y;
            if (!std::isfinite(X) || !std::isfinite(Y))
                continue;
            // More than one block beyond the source, no tap can matter. The window test further
            // down is separate, since the window may be smaller than the source.
            if (X < -kx || X > double(W) + kx || Y < -ky || Y > double(H) + ky)
                continue;
            const DPoint uv = reduced(rect.left + i, y);
            const double u = uv.x, v = uv.y;
            const double fu0 = std::floor(u), fv0 = std::floor(v);
            const double rx = fu0 - wx, ry = fv0 - wy;
            if (!(rx >= -1 && rx <= g.width && ry >= -1 && ry <= g.height))
                continue;
            const int ix = int(rx), iy = int(ry);
            p.ix[i] = ix;
            p.iy[i] = iy;
            p.fx[i] = float(u - fu0);
            p.fy[i] = float(v - fv0);
            px[i] = X;
            py[i] = Y;
            // For a window 10 wide, bicubic indices 1 to 7 and bilinear ones 0 to 8 have all taps
            // inside; the others that got this far are border pixels.
            const bool border = cubic ? (ix <= 0 || iy <= 0 || ix >= g.width - 2 || iy >= g.height - 2)
                                      : (ix < 0 || iy < 0 || ix >= g.width - 1 || iy >= g.height - 1);
            state[i] = border ? Border : (delegate ? Interior : Inside);
        }
        for (int c = 0; c < n_; ++c)
            rowOut[c] = out[c] + tileIndex(rect.left, y);
        T* alphaRow = alphaOut ? alphaOut + tileIndex(rect.left, y) : nullptr;
        for (int i = 0; i < w;) {
            if (state[i] != Interior) {
                ++i;
                continue;
            }
            int e = i + 1;
            while (e < w && state[e] == Interior)
                ++e;
            if (weighted) {
                const auto kernel = cubic ? BicubicWeightedRow<T> : BilinearWeightedRow<T>;
                kernel(p, i, e, view, alphaBuf, rowOut, alphaRow, background);
                i = e;
                continue;
            }
            if constexpr (cubic)
                BicubicInteriorRow(p, i, e, view, rowOut, s_.clampFloat);
            else
                BilinearInteriorRow(p, i, e, view, rowOut);
            // Without source alpha the result is opaque. Under channelRule the alpha output is not
            // written.
            if (alphaRow && mode == TileMode::Alpha && !s_.channelRule)
                std::fill(alphaRow + i, alphaRow + e, opaque);
            i = e;
        }
        for (int i = 0; others && i < w; ++i) {
            if (state[i] == Skip || state[i] == Interior)
                continue;
            const int x = rect.left + i;
            const bool border = state[i] == Border;
            const int ix = p.ix[i], iy = p.iy[i];
            int cols[taps], rows[taps];
            float cw[taps], rw[taps];
            if constexpr (cubic) {
                CubicWeights(p.fx[i], cw);
                CubicWeights(p.fy[i], rw);
            } else {
                cw[0] = 1.0f - p.fx[i];
                cw[1] = p.fx[i];
                rw[0] = 1.0f - p.fy[i];
                rw[1] = p.fy[i];
            }
            // Tap columns and rows, clamped to the window at its border.
            for (int t = 0; t < taps; ++t) {
                const int cx = ix + t - (cubic ? 1 : 0), cy = iy + t - (cubic ? 1 : 0);
                // Clamping is against the full window and must come before b.x0 is subtracted; the
                // other way round would clamp to the wrong edge when only a part is loaded.
                cols[t] = (border ? std::clamp(cx, 0, g.width - 1) : cx) - b.x0;
                rows[t] = (border ? std::clamp(cy, 0, g.height - 1) : cy) - b.y0;
            }
            // Sums over the taps, rows top to bottom, each left to right:
            // bilinear adds its four products in that order, bicubic sums each
            // row first and then weighs the rows.
            float A = 0.0f;
            for (int j = 0; j < taps; ++j) {
                float h[taps];
                float rowWeight = 0.0f;
                for (int t = 0; t < taps; ++t) {
                    // A bilinear weight already includes its row weight. Bicubic leaves that out
                    // and multiplies each finished row sum by rw[j] instead, both for A and for
                    // the colours.
                    float wgt = cubic ? cw[t] : cw[t] * rw[j];
                    if (weighted)
                        wgt *= alphaBuf[std::size_t(rows[j]) * b.w + std::size_t(cols[t])];
                    h[t] = wgt;
                    if constexpr (cubic)
                        rowWeight = t == 0 ? wgt : rowWeight + wgt;
                    else
                        A = (t == 0 && j == 0) ? wgt : A + wgt;
                }
                if constexpr (cubic)
                    A = j == 0 ? rowWeight * rw[0] : A + rowWeight * rw[j];
                for (int c = 0; c < n_; ++c) {
                    const T* src = interleaved_ ? inter + std::size_t(rows[j]) * stride + c
                                                : planePtrs_[std::size_t(c)] + std::size_t(rows[j]) * stride;
                    const std::size_t step = interleaved_ ? std::size_t(n_) : 1;
                    if constexpr (cubic) {
                        float r = float(src[std::size_t(cols[0]) * step]) * h[0];
                        for (int t = 1; t < taps; ++t)
                            r += float(src[std::size_t(cols[t]) * step]) * h[t];
                        acc[c] = j == 0 ? r * rw[0] : acc[c] + r * rw[j];
                    } else {
                        for (int t = 0; t < taps; ++t) {
                            const float v = float(src[std::size_t(cols[t]) * step]) * h[t];
                            acc[c] = (t == 0 && j == 0) ? v : acc[c] + v;
                        }
                    }
                }
            }
            float cover = 1.0f;
            if (border) {
                double sx = red.ux, sy = red.uy;
                // An affine record has a fixed step per pixel. Under a perspective the step
                // varies, so it is measured as the distance to the mapped centres of the right and
                // lower neighbours, at most 1.
                if (red.projective) {
                    const DPoint r = centre(x + 1, y), d = centre(x, y + 1);
                    sx = std::fmin(1.0, std::hypot(r.x - px[i], r.y - py[i]));
                    sy = std::fmin(1.0, std::hypot(d.x - px[i], d.y - py[i]));
                }
                // A pixel centred at 0.25 with extent 1 overhangs the left edge by 0.25 and so
                // counts for 0.75 along that axis.
                cover = AxisCoverage(px[i], sx, W) * AxisCoverage(py[i], sy, H);
            }
            // Every channel is treated alike here: coverage mixes it with its background value,
            // and neither alpha nor the weight sum plays a part.
            if (s_.channelRule) {
                for (int c = 0; c < n_; ++c) {
                    float v = acc[c];
                    if (border)
                        v = cover * v + (1.0f - cover) * float(s_.background[std::size_t(c)]);
                    rowOut[c][i] = StoreSample<T>(v, cubic && s_.clampFloat);
                }
                continue;
            }
            // Unweighted taps sum to 1 except for rounding, so dividing by exactly 1 leaves the
            // colours alone. An unweighted bicubic border pixel keeps its computed sum.
            if (!(weighted || (cubic && border)))
                A = 1.0f;
            // With almost no weight or no coverage the pixel stays as it was, which also keeps the
            // division below away from zero. The negated form rejects NaN too.
            if (!(cover > 0.0f && (cubic ? A >= kWeightEps : A > kWeightEps)))
                continue;
            // Bicubic weights have negative lobes, so weighted alpha can exceed 1 and is capped.
            // The uncapped A still divides the colours, as it is the sum they were weighted with.
            const float a = (cubic ? AtMost(A, 1.0f) : A) * cover;
            for (int c = 0; c < n_; ++c)
                acc[c] /= A;
            StorePlanePixel(acc, n_, a, cubic, rowOut, std::size_t(i),
                            mode == TileMode::Alpha && alphaRow ? alphaRow + i : nullptr, background);
        }
    }
}

template class TileSampler<uint8_t>;
template class TileSampler<uint16_t>;
template class TileSampler<float>;

} // namespace Veltrin::Document::Detail
