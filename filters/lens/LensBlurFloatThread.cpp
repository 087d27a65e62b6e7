#include "filters/lens/LensBlurFloatThread.h"

#include "filters/lens/BokehKernels.h"
#include "filters/lens/LensQuantise4.h"
#include "filters/lens/LensTruncate4.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

namespace Veltrin::Filters {

namespace {

constexpr std::int16_t kFullBlur = 254; // matches no level

// t x B plus (1 - t) x A in B's centre; both sum to 1, so does the result.
void interpolateKernel(const MatrixDynamic<float>& a, const MatrixDynamic<float>& b, float t,
                       MatrixDynamic<float>& out)
{
    out.resize(b.width(), b.height());
    const int n = b.width() * b.height();
    for (int i = 0; i < n; ++i)
        out.data()[i] = t * b.data()[i];
    const int off = (b.width() - a.width()) / 2;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            out.at(x + off, y + off) += (1.0f - t) * a.at(x, y);
}

// Samples as four floats.
inline __m128 load4(const unsigned char* p)
{
    int v;
    std::memcpy(&v, p, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero), zero));
}
inline __m128 load4(const unsigned short* p)
{
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, _mm_setzero_si128()));
}
inline __m128 load4(const float* p) { return _mm_loadu_ps(p); }

// The kernel-weighted sum of the window whose top-left sample is at first:
// four columns at a time in two chains (even and odd kernel rows), the last
// columns of each row in a scalar sum.
template <class S>
float kernelDot(const MatrixDynamic<float>& k, const S* first, std::size_t stride)
{
    __m128 acc[2] = {_mm_setzero_ps(), _mm_setzero_ps()};
    float tail = 0.0f;
    const int kw = k.width(), kw4 = kw & ~3;
    for (int e = 0; e < k.height(); ++e) {
        const S* line = first + std::size_t(e) * stride;
        const float* kr = k.row(e);
        __m128& a = acc[e & 1];
        int d = 0;
        for (; d < kw4; d += 4)
            a = _mm_add_ps(a, _mm_mul_ps(_mm_loadu_ps(kr + d), load4(line + d)));
        for (; d < kw; ++d)
            tail += kr[d] * float(line[d]);
    }
    float lanes[4];
    _mm_storeu_ps(lanes, _mm_add_ps(acc[0], acc[1]));
    return ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3])) + tail;
}

} // namespace

template <class T>
LensBlurFloatThread<T>::~LensBlurFloatThread()
{
    stop.store(1);
    wait();
}

template <class T>
template <class F>
void LensBlurFloatThread<T>::forEachTileBuffer(F&& f)
{
    const Context& c = *context_;
    const std::size_t tile = std::size_t(c.tileW) * std::size_t(c.tileH);
    for (int n = 0; n < 2; ++n) {
        f(result_[n], tile);
        f(lower_[n], tile);
        f(upper_[n], tile);
    }
    f(spare_, tile);
    f(samples2_, std::size_t(c.extW) * std::size_t(c.extH));
    f(rho_, tile);
    f(level_, tile);
    f(byLevel_, tile);
}

template <class T>
bool LensBlurFloatThread<T>::Prepare(const Context& c)
{
    context_ = &c;
    try {
        buffers_.reserve(c);
        tileMemory_.assign(c.workspaces, [&](auto&& place) { forEachTileBuffer(place); });
        scratch_.resize(c.smallKernels.size());
        scratchT_.assign(c.smallKernels.size(), std::nanf(""));
        for (std::size_t i = 0; i < c.smallKernels.size(); ++i)
            scratch_[i].resize(c.smallKernels[i].width(), c.smallKernels[i].height());
        const MatrixDynamic<float>& big = c.levelKernels[c.count - 1];
        fft_.source = c.workspaces;
        fft_.allocate(nextPowerOfTwo(c.extW + big.width()), nextPowerOfTwo(c.extH + big.height()), big.width(),
                      big.height());
    } catch (const std::bad_alloc&) {
        buffers_.release();
        tileMemory_.release();
        scratch_ = {};
        scratchT_ = {};
        fft_.release();
        return false;
    }
    return true;
}

template <class T>
template <class S>
void LensBlurFloatThread<T>::forward(const S* v, const S* v2, const LensRect& ext)
{
    const int we = ext.width(), he = ext.height();
    const int kw = fft_.kernelW, kh = fft_.kernelH;
    fft_.setSize(nextPowerOfTwo(we + kw), nextPowerOfTwo(he + kh));
    const int a = kw / 2, b = kh / 2;
    const int n2 = fft_.n2;
    // Buffer row X is image column X - a, edge samples repeated. A lone
    // channel's imaginary parts are not read. Columns away from the edges go
    // kBlock at a time, so that each image row's read serves kBlock buffer
    // rows instead of walking down one column per buffer row.
    constexpr int kBlock = 8;
    const int usedY = he + kh;
    const auto sampleRow = [&](int Y) { return std::size_t(std::clamp(Y - b, 0, he - 1)) * we; };
    const auto zeroTail = [&](double* row) { std::fill(row + 2 * usedY, row + 2 * n2, 0.0); };
    const auto fillBlock = [&](int X) {
        double* rows[kBlock];
        for (int j = 0; j < kBlock; ++j)
            rows[j] = fft_.imageRows[X + j];
        const int col = X - a;
        for (int Y = 0; Y < usedY; ++Y) {
            const std::size_t at = sampleRow(Y) + col;
            for (int j = 0; j < kBlock; ++j) {
                rows[j][2 * Y] = double(v[at + j]);
                if (v2)
                    rows[j][2 * Y + 1] = double(v2[at + j]);
            }
        }
        for (int j = 0; j < kBlock; ++j)
            zeroTail(rows[j]);
    };
    // Near the edges many buffer rows repeat one image column: it is
    // filled once and copied.
    int lastColumn = -1, lastX = -1;
    const auto fillOne = [&](int X) {
        double* row = fft_.imageRows[X];
        const int col = std::clamp(X - a, 0, we - 1);
        if (col == lastColumn) {
            std::copy(fft_.imageRows[lastX], fft_.imageRows[lastX] + 2 * n2, row);
            return;
        }
        for (int Y = 0; Y < usedY; ++Y) {
            const std::size_t at = sampleRow(Y) + col;
            row[2 * Y] = double(v[at]);
            if (v2)
                row[2 * Y + 1] = double(v2[at]);
        }
        zeroTail(row);
        lastColumn = col;
        lastX = X;
    };
    // The rows past the image's columns are padding, not read.
    const int xEnd = std::min(fft_.n1, we + kw);
    int X = 0;
    for (; X < xEnd && X < a; ++X)
        fillOne(X);
    for (; X + kBlock <= xEnd && X + kBlock - 1 - a <= we - 1; X += kBlock)
        fillBlock(X);
    for (; X < xEnd; ++X)
        fillOne(X);
    // A lone channel is real.
    fft2dPadded(fft_.n1, 2 * n2, 1, fft_.imageRows.data(), fft_.ip.data(), fft_.w.data(), we + kw, !v2);
}

template <class T>
const double* LensBlurFloatThread<T>::levelSpectrum(int level)
{
    if (LensBlurFloatContext::SharedSpectrum* shared = context_->plannedSpectrum(fft_.n1, fft_.n2, level))
        return context_->sharedSpectrum(*shared, level, fft_);
    prepareKernelSpectrum(context_->levelKernels[level], fft_);
    return fft_.kernelBuffer();
}

template <class T>
bool LensBlurFloatThread<T>::sharedSpectrum(int level) const
{
    return context_->plannedSpectrum(fft_.n1, fft_.n2, level) != nullptr;
}

template <class T>
void LensBlurFloatThread<T>::inversePair(int levelA, int levelB, std::span<T>* outA, std::span<T>* outB,
                                         const LensRect& inner, const LensRect& ext, Area areaA, Area areaB)
{
    if (areaA.empty() || areaB.empty() || (!sharedSpectrum(levelA) && !sharedSpectrum(levelB))) {
        // One of them is unread, or both would be computed into the one
        // kernel buffer: one at a time.
        if (!areaA.empty())
            productInverse(levelSpectrum(levelA), nullptr, outA, nullptr, inner, ext, areaA);
        if (!areaB.empty())
            productInverse(levelSpectrum(levelB), nullptr, outB, nullptr, inner, ext, areaB);
        return;
    }
    // A worker-computed spectrum is fetched last, so the shared one stays valid.
    const bool aShared = sharedSpectrum(levelA);
    const double* first = levelSpectrum(aShared ? levelA : levelB);
    const double* second = levelSpectrum(aShared ? levelB : levelA);
    productInverse(aShared ? first : second, aShared ? second : first, outA, outB, inner, ext, areaA.united(areaB));
}

template <class T>
void LensBlurFloatThread<T>::productInverse(const double* spectrum, const double* spectrumB, std::span<T>* outA,
                                            std::span<T>* outB, const LensRect& inner, const LensRect& ext, Area area)
{
    if (area.empty())
        return;
    const int n1 = fft_.n1, n2 = fft_.n2;
    // The product is formed by the inverse's first pass, and only the part of
    // the tile read afterwards is transformed to the end.
    const FftProductSource source{fft_.imageRows.data(), spectrum, spectrumB};
    const int x0 = inner.left - ext.left, y0 = inner.top - ext.top;
    fft2dProductPart(n1, 2 * n2, -1, source, fft_.productRows.data(), fft_.ip.data(), fft_.w.data(), x0 + area.x0,
                     x0 + area.x1, y0 + area.y0, y0 + area.y1);
    const double scale = 1.0 / n1 / n2;
    const int iw = inner.width();
    // The kernels are real: the real part is the first channel's (or
    // kernel's) result, the imaginary part the second's.
    for (int part = 0; part < 2; ++part) {
        std::span<T>* out = part == 0 ? outA : outB;
        if (!out)
            continue;
        int x = inner.left + area.x0;
        const int xEnd = inner.left + area.x1;
        if constexpr (!std::is_same_v<T, float>) {
            // Four buffer rows (image columns) at a time: one store per image row.
            const std::size_t top = 2 * std::size_t(inner.top - ext.top) + part;
            for (; x + 4 <= xEnd; x += 4) {
                const double* col[4];
                for (int j = 0; j < 4; ++j)
                    col[j] = fft_.productRows[x + j - ext.left] + top;
                T* o = out->data() + (x - inner.left);
                for (int y = area.y0; y < area.y1; ++y)
                    lensTruncate4(o + std::size_t(y) * iw, col, 2 * std::size_t(y), scale);
            }
        }
        // Along the buffer rows (image columns): contiguous reads.
        for (; x < xEnd; ++x) {
            const double* col = fft_.productRows[x - ext.left] + 2 * (inner.top - ext.top) + part;
            T* o = out->data() + (x - inner.left);
            for (int y = area.y0; y < area.y1; ++y)
                o[std::size_t(y) * iw] = LensSample<T>::truncate(col[2 * y] * scale);
        }
    }
}

template <class T>
template <class S>
bool LensBlurFloatThread<T>::processLanes(Lane<S>* lanes, int count, const LensRect& inner, const LensRect& ext,
                                          int lmin, int lmax, bool light)
{
    const Context& c = *context_;
    const float maxV = LensSample<T>::max;
    const float radius = float(c.radius);
    const int iw = inner.width(), we = ext.width();

    // A tile whose pixels are all sharp or all convolved directly needs no
    // transform: none of them reads the full-blur result.
    // The levels blended below: [l0, lend), the lower one of each step.
    const bool blends = needsTransform_ && c.firstFftLevel + 1 < c.count && lmax >= lmin;
    const int l0 = std::max(lmin, c.firstFftLevel);
    const int lend = std::min(lmax + 1, c.count - 1);
    // A single channel leaves the imaginary part free: two kernels share
    // each inverse transform instead.
    const bool pairKernels = count == 1;
    bool lowerReady = false;
    if (needsTransform_) {
        forward(lanes[0].v, count > 1 ? lanes[1].v : nullptr, ext);
        // The full-blur result is read by full pixels and the top blend.
        const Area topArea = areaOf(kFullLevel).united(areaOf(c.count - 2));
        if (pairKernels && blends && l0 < lend) {
            inversePair(c.count - 1, l0, lanes[0].result, lanes[0].lower, inner, ext, topArea, areaOf(l0));
            lowerReady = true;
        } else if (!topArea.empty())
            productInverse(levelSpectrum(c.count - 1), nullptr, lanes[0].result,
                           count > 1 ? lanes[1].result : nullptr, inner, ext, topArea);
    }

    // The lanes' pointers in locals: a store of unsigned char samples may
    // alias any member, which the loops would otherwise read again after it.
    const S* src[2] = {};
    T* out[2] = {};
    bool inv[2] = {}, subtractive[2] = {};
    bool anyInv = false;
    for (int n = 0; n < count; ++n) {
        src[n] = lanes[n].v;
        out[n] = lanes[n].result->data();
        inv[n] = lanes[n].inv;
        subtractive[n] = lanes[n].subtractive;
        anyInv = anyInv || inv[n];
    }
    const float* const rhoAt = rho_.data();
    const std::int16_t* const levelAt = level_.data();
    const int firstFft = c.firstFftLevel;
    for (int y = inner.top; y < inner.bottom; ++y) {
        const std::size_t rowOff = std::size_t(y - inner.top) * iw;
        const std::size_t srcOff = std::size_t(y - ext.top) * we - ext.left;
        for (int x = inner.left; x < inner.right; ++x) {
            const std::size_t i = rowOff + (x - inner.left);
            const float rho = rhoAt[i];
            if (rho <= 0.0f) {
                for (int n = 0; n < count; ++n)
                    out[n][i] = lensSharpSample<T>(src[n][srcOff + x], light, subtractive[n]);
                continue;
            }
            if (!(rho < radius && levelAt[i] < firstFft)) {
                // Read from a transform's result, inverted when weighted so.
                if (anyInv)
                    for (int n = 0; n < count; ++n)
                        if (inv[n])
                            out[n][i] = T(maxV - float(out[n][i]));
                continue;
            }
            // Convolved directly, with an interpolated small kernel.
            const MatrixDynamic<float>* k = nullptr;
            const int j = int(std::floor(rho));
            if (j < 50 && j + 1 < int(c.smallKernels.size())) {
                // Neighbours often share a radius (a tilt shift's rows): the
                // kernel is made once for them.
                const float t = std::clamp(rho - float(j), 0.0f, 1.0f);
                if (!(scratchT_[j + 1] == t)) {
                    interpolateKernel(c.smallKernels[j], c.smallKernels[j + 1], t, scratch_[j + 1]);
                    scratchT_[j + 1] = t;
                }
                k = &scratch_[j + 1];
            } else
                k = &c.smallKernels[std::min<std::size_t>(j, c.smallKernels.size() - 1)];
            const int l = k->height() / 2;
            for (int n = 0; n < count; ++n) {
                float sum = 0;
                if (x - l >= ext.left && x + l < ext.right && y - l >= ext.top && y + l < ext.bottom) {
                    // Inside the extended tile: no edge to repeat.
                    sum = kernelDot(*k, src[n] + std::size_t(y - l - ext.top) * we + (x - l - ext.left), we);
                } else {
                    for (int e = 0; e < k->height(); ++e) {
                        const int yy = std::clamp(y + e - l, ext.top, ext.bottom - 1);
                        const S* line = src[n] + std::size_t(yy - ext.top) * we - ext.left;
                        const float* kr = k->row(e);
                        for (int d = 0; d < k->width(); ++d) {
                            const int xx = std::clamp(x + d - l, ext.left, ext.right - 1);
                            sum += kr[d] * float(line[xx]);
                        }
                    }
                }
                out[n][i] = lensFinish<T>(sum, inv[n]);
            }
        }
        if (!rowDone(y - inner.top, count))
            return false;
    }

    if (blends) {
        // Level L is read by the pixels of levels L - 1 (upper) and L (lower).
        if (l0 < lend && !lowerReady && !areaOf(l0).empty())
            productInverse(levelSpectrum(l0), nullptr, lanes[0].lower, count > 1 ? lanes[1].lower : nullptr, inner,
                           ext, areaOf(l0));
        int spareLevel = -1; // the level spare_ holds, computed with the one before
        for (int l = l0; l < lend; ++l) {
            const float r0 = c.radii[l], r1 = c.radii[l + 1];
            const float span = r1 - r0;
            const bool top = l == c.count - 2;
            if (!top) {
                if (spareLevel == l + 1)
                    std::swap(*lanes[0].upper, spare_);
                else if (pairKernels && l + 1 < lend && l + 1 != c.count - 2) {
                    inversePair(l + 1, l + 2, lanes[0].upper, &spare_, inner, ext, areaOf(l).united(areaOf(l + 1)),
                                areaOf(l + 1).united(areaOf(l + 2)));
                    spareLevel = l + 2;
                } else if (!areaOf(l).united(areaOf(l + 1)).empty())
                    productInverse(levelSpectrum(l + 1), nullptr, lanes[0].upper,
                                   count > 1 ? lanes[1].upper : nullptr, inner, ext, areaOf(l).united(areaOf(l + 1)));
            }
            // Each pixel once for both lanes: one read of its index and radius.
            const T* lower[2] = {};
            const T* upper[2] = {};
            for (int n = 0; n < count; ++n) {
                lower[n] = lanes[n].lower->data();
                upper[n] = lanes[n].upper->data();
            }
            const auto blendOne = [&](std::size_t i) {
                const float t = span > 0.0f ? std::clamp((rhoAt[i] - r0) / span, 0.0f, 1.0f) : 1.0f;
                for (int n = 0; n < count; ++n) {
                    if (top) {
                        float qv = std::min(std::max(float(lower[n][i]), 0.0f), maxV);
                        if (inv[n])
                            qv = maxV - qv;
                        out[n][i] = LensSample<T>::quantise(float(out[n][i]) * t + (1.0f - t) * qv);
                    } else
                        out[n][i] = lensFinish<T>((1.0f - t) * float(lower[n][i]) + t * float(upper[n][i]), inv[n]);
                }
            };
            // Four neighbours in a row at once, with the operations of
            // blendOne in lanes (std::clamp and std::min / max as lensClamp4).
            const __m128 one = _mm_set1_ps(1.0f), top4 = _mm_set1_ps(maxV);
            const __m128 r04 = _mm_set1_ps(r0), span4 = _mm_set1_ps(span);
            const auto blendFour = [&](std::size_t i) {
                const __m128 t =
                    span > 0.0f ? lensClamp4(_mm_div_ps(_mm_sub_ps(_mm_loadu_ps(rhoAt + i), r04), span4), one) : one;
                for (int n = 0; n < count; ++n) {
                    if (top) {
                        __m128 qv = lensClamp4(load4(lower[n] + i), top4);
                        if (inv[n])
                            qv = _mm_sub_ps(top4, qv);
                        lensQuantise4(out[n] + i, _mm_add_ps(_mm_mul_ps(load4(out[n] + i), t),
                                                             _mm_mul_ps(_mm_sub_ps(one, t), qv)));
                    } else {
                        __m128 v = lensClamp4(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, t), load4(lower[n] + i)),
                                                         _mm_mul_ps(t, load4(upper[n] + i))),
                                              top4);
                        if (inv[n])
                            v = _mm_sub_ps(top4, v);
                        lensQuantise4(out[n] + i, v);
                    }
                }
            };
            // Only the level's own pixels, from the list made per tile (in
            // increasing order, so four entries that span three are neighbours).
            const std::uint32_t* const end = byLevel_.data() + levelStart_[l + 1];
            const std::uint32_t* at = byLevel_.data() + levelStart_[l];
            while (end - at >= 4) {
                if (at[3] == at[0] + 3) {
                    blendFour(at[0]);
                    at += 4;
                } else
                    blendOne(*at++);
            }
            for (; at < end; ++at)
                blendOne(*at);
            // The upper level becomes the lower one of the next step.
            for (int n = 0; n < count; ++n)
                std::swap(lanes[n].lower, lanes[n].upper);
        }
        if (stopRequested())
            return false;
    }
    return true;
}

template <class T>
void LensBlurFloatThread<T>::Process()
{
    const Context& c = *context_;
    const LensRect inner = tileRect;
    const std::optional<LensRect> extended = beginLensTile(buffers_, c, inner, progress);
    if (!extended)
        return;
    const LensRect& ext = *extended;
    const bool light = c.light.k > 0.0f;

    const int iw = inner.width();
    const float radius = float(c.radius);
    int lmin = c.count, lmax = 0;
    needsTransform_ = false;
    levelAreas_.assign(std::size_t(c.count) + 2, Area{});
    // Counts per level first, for the list of each level's pixels below.
    levelStart_.assign(std::size_t(c.count) + 1, 0);
    const float* const radii = c.radii.data();
    const int count = c.count;
    // The first radius at or above r, of a run of equal levels, found
    // again by the test that it is the first; radii that do not ascend
    // (never made so) are searched from the start every time.
    const bool ascending = std::is_sorted(radii, radii + std::max(count, 0));
    int q = 0;
    float* const rhoAt = rho_.data();
    std::int16_t* const levelAt = level_.data();
    for (int y = inner.top; y < inner.bottom; ++y) {
        const std::size_t rowOff = std::size_t(y - inner.top) * iw;
        // The row's strengths first, each replaced by its radius below.
        c.strength->strengthRow(inner.left, inner.right, y, rhoAt + rowOff);
        // Runs of one level widen that level's area once.
        int runStart = 0, runLevel = 0;
        const auto endRun = [&](int end) {
            Area& area = levelAreas_[levelIndex(runLevel == kFullBlur ? kFullLevel : runLevel)];
            area.add(runStart, y - inner.top);
            area.add(end - 1, y - inner.top);
        };
        for (int x = 0; x < iw; ++x) {
            const std::size_t i = rowOff + std::size_t(x);
            const float s = rhoAt[i];
            float rho = radius;
            int level = kFullBlur;
            if (s >= 1.0f)
                needsTransform_ = true;
            if (s < 1.0f) {
                const float r = s * radius;
                int lam;
                if (count < 1)
                    lam = -1;
                else {
                    if (!ascending || !((q == 0 || !(r <= radii[q - 1])) && (q == count || r <= radii[q]))) {
                        q = 0;
                        while (q < count && !(r <= radii[q]))
                            ++q;
                    }
                    lam = q < count ? q - 1 : count - 1;
                }
                level = lam;
                rho = r;
                if (r > 0.0f && lam >= c.firstFftLevel)
                    needsTransform_ = true;
                lmin = std::min(lmin, lam);
                lmax = std::max(lmax, lam);
                if (lam >= 0)
                    ++levelStart_[lam + 1];
            }
            rhoAt[i] = rho;
            levelAt[i] = std::int16_t(level);
            if (x == 0)
                runLevel = level;
            else if (level != runLevel) {
                endRun(x);
                runStart = x;
                runLevel = level;
            }
        }
        if (iw > 0)
            endRun(iw);
    }

    // The pixels of each level in order, for the blends (a level's bounding
    // box holds most of the tile around a ring).
    const std::size_t pixels = std::size_t(iw) * inner.height();
    for (int l = 0; l < c.count; ++l)
        levelStart_[l + 1] += levelStart_[l];
    levelNext_.assign(levelStart_.begin(), levelStart_.end() - 1);
    for (std::size_t i = 0; i < pixels; ++i)
        if (level_[i] >= 0 && level_[i] < c.count)
            byLevel_[levelNext_[level_[i]]++] = std::uint32_t(i);

    // Channels go through the transforms two at a time, one as the real and
    // one as the imaginary part.
    std::vector<int> ids;
    for (int id = 0; id < 32; ++id)
        if (c.channels & LensChannel::bit(id))
            ids.push_back(id);
    const bool subtractiveSet = lensSetIsSubtractive(c.channels);
    for (std::size_t first = 0; first < ids.size(); first += 2) {
        const int count = first + 1 < ids.size() ? 2 : 1;
        bool done;
        if (light) {
            Lane<float> lanes[2];
            for (int n = 0; n < count; ++n) {
                const int id = ids[first + n];
                lanes[n] = {id,
                            buffers_.weighted[id].data(),
                            subtractiveSet && id != LensChannel::Alpha,
                            false,
                            &result_[n],
                            &lower_[n],
                            &upper_[n]};
                lanes[n].inv = lanes[n].subtractive;
            }
            done = processLanes(lanes, count, inner, ext, lmin, lmax, true);
        } else {
            Lane<T> lanes[2];
            for (int n = 0; n < count; ++n) {
                const int id = ids[first + n];
                T* const buffer = n == 0 ? buffers_.samples.data() : samples2_.data();
                c.source->read(id, ext, buffer, std::size_t(ext.width()) * sizeof(T));
                lanes[n] = {id, buffer, false, false, &result_[n], &lower_[n], &upper_[n]};
            }
            done = processLanes(lanes, count, inner, ext, lmin, lmax, false);
        }
        if (!done)
            return;
        for (int n = 0; n < count; ++n)
            c.destination->write(ids[first + n], inner, result_[n].data(), std::size_t(inner.width()) * sizeof(T));
    }
}

template class LensBlurFloatThread<unsigned char>;
template class LensBlurFloatThread<unsigned short>;
template class LensBlurFloatThread<float>;

} // namespace Veltrin::Filters
