/*
 * Turns a blur job into tiles and runs them on worker threads, with a strength object setting the
 * blur radius pixel by pixel. The job is checked and clipped first, then goes by sample type and
 * kernel shape to a direct sum or to Fourier transforms. Either path fills a context on its own
 * stack, builds its kernels there before any worker starts, and sorts the tiles by estimated cost.
 * The transform path can also compute kernel spectra ahead, so that workers read them instead of
 * repeating the work. Their buffers go back to the caller's cache after the pool has gone.
 */
#include "filters/lens/LensBlurCompute.h"

#include "filters/lens/BokehKernels.h"
#include "filters/lens/FFT2D.h"
#include "filters/lens/FilterWorkerPool.h"
#include "filters/lens/LensBlurFloatThread.h"
#include "filters/lens/LensBlurIntThread.h"

#include <cassert>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <map>
#include <system_error>
#include <thread>
#include <cmath>
#include <stdexcept>

namespace Veltrin::Filters {

namespace {

// Ascending, starting at 0. lensFftLevels copies it and overwrites the last entry in use with the
// real radius, and the level searches rely on the ascending order.
constexpr float kRadiusTable[19] = {0, 1, 2, 5, 7, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
constexpr int kDirectStep = 512;

LensLightParams lightOf(const LensBlurParams& p)
{
    return {float(p.LightBokeh) / 100.0f, float(p.BokehColor) / 100.0f, float(p.LightMin) / 255.0f,
            float(p.LightMax) / 255.0f};
}

struct Shape {
    bool polygon;
    int vertices;
    float k, q, a;
};

// Scales the integer settings for the kernel builders: percentages become fractions and degrees
// become radians, so an Angle of 90 gives about 1.571.
Shape shapeOf(const LensBlurParams& p)
{
    return {lensIsPolygon(p), p.Vertices, float(p.Creamy) / 100.0f, float(p.Curvature) / 100.0f,
            float(p.Angle) * 6.2831855f / 360.0f};
}

// The signs pick the builder: k below 0 selects a rim kernel, q below 0 a star instead of a curved
// polygon. The builders get magnitudes, hence the negations. Soft kernels are built larger than r:
// a disk with r = 10 and k = 0.5 is made at radius 15, a curved polygon at 17.5.
void fftKernel(const Shape& s, float r, MatrixDynamic<float>& k)
{
    if (!s.polygon) {
        if (s.k >= 0.0f)
            makeSoftDiskKernel(k, r * (1.0f + s.k), s.k);
        else
            makeRimDiskKernel(k, r, -s.k);
    } else if (s.q >= 0.0f) {
        if (s.k >= 0.0f)
            makeCurvedPolygonKernel(s.vertices, k, r * (1.0f + 1.5f * s.k), s.a, s.q, s.k);
        else
            makeRimCurvedPolygonKernel(s.vertices, k, r, s.a, s.q, -s.k);
    } else {
        if (s.k >= 0.0f)
            makeStarPolygonKernel(s.vertices, k, r * (1.0f + s.k), s.a, -s.q, s.k);
        else
            makeRimStarPolygonKernel(s.vertices, k, r, s.a, -s.q, -s.k);
    }
}

// Sets what both paths share. Tile sizes, extended sizes and border depend on the path, so the
// caller must still fill them before a worker or extendedRect uses the context.
void fillCommon(LensBlurCommonContext& c, const LensBlurJob& job, int radius)
{
    c.strength = job.strength;
    c.radius = radius;
    c.source = job.source;
    c.destination = job.destination;
    c.channels = job.channels;
    c.luminance = job.luminance;
    c.light = lightOf(job.params);
}

// Never more threads than tiles, since a further worker would have nothing to run. With 16 ideal
// threads and 3 tiles the result is 3.
int threadCount(const LensBlurJob& job, std::size_t jobs)
{
    int ideal = job.maxThreads > 0 ? job.maxThreads : QThread::idealThreadCount();
    ideal = std::max(ideal, 1);
    return int(std::min<std::size_t>(std::size_t(ideal), jobs));
}

// Strength samples on a grid over a tile.
template <class F>
void sampleTile(const MarkupValHelper& strength, const LensRect& r, F&& use)
{
    // Nine positions per axis, 81 samples, with both end pixels included: a 512-pixel side is read
    // at offsets 0, 63, 127 and so on up to 511. In a tile narrower than 9 pixels some positions
    // repeat. Details between the positions can be missed, so the result may steer cost and
    // planning but not pixel values.
    constexpr int kSteps = 8;
    for (int j = 0; j <= kSteps; ++j)
        for (int i = 0; i <= kSteps; ++i)
            use(saneStrength(
                strength.strength(r.left + (r.width() - 1) * i / kSteps, r.top + (r.height() - 1) * j / kSteps)));
}

// The costliest tiles first, so that no worker starts a long tile while the
// others are finishing: the order changes no result.
template <class Cost>
void orderJobsByCost(std::deque<LensRect>& jobs, Cost&& cost)
{
    // The cost is computed once per tile and stored, because it takes 81 strength reads and a sort
    // would otherwise ask for it repeatedly. The stable sort leaves tiles of equal cost in grid
    // order.
    std::vector<std::pair<double, LensRect>> keyed;
    keyed.reserve(jobs.size());
    for (const LensRect& j : jobs)
        keyed.push_back({cost(j), j});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        jobs[i] = keyed[i].second;
}

// The pool is local, so it is destroyed before the caller's context is. Callers may therefore keep
// the context on their stack and hand its buffers on once this returns.
template <class W>
bool runPool(const typename W::Context& context, std::deque<LensRect>& jobs, const LensBlurJob& job)
{
    if (job.progress)
        job.progress->setTotal(lensJobProgressTotal(jobs));
    FilterWorkerPool<W> pool;
    pool.StartWorkers(context, threadCount(job, jobs.size()));
    return pool.RunTiles(jobs, job.progress);
}

template <class T>
bool calcDirect(const LensBlurJob& job)
{
    const LensBlurParams& p = job.params;
    const int radius = lensEffectiveRadius(p, job.level);
    const Shape shape = shapeOf(p);
    LensBlurIntContext c;
    fillCommon(c, job, radius);
    // One flat kernel per radius, index 0 being radius 0. This path is entered with Creamy 0 and
    // no star, so shape.k is not needed and a polygon's shape.q is not negative.
    c.radii = lensDirectRadii(radius);
    c.levels = int(c.radii.size()) - 1;
    c.kernels.resize(c.radii.size());
    for (std::size_t i = 0; i < c.radii.size(); ++i) {
        if (shape.polygon)
            makeBinaryPolygonKernel(shape.vertices, c.kernels[i], c.radii[i], shape.a, shape.q);
        else
            makeBinaryDiskKernel(c.kernels[i], c.radii[i]);
    }
    const int w = job.source->width(), h = job.source->height();
    c.tileW = std::min(kDirectStep, w);
    c.tileH = std::min(kDirectStep, h);
    // An extended tile is cut at the image edges, so it can't be wider or higher than the image.
    // These maxima bound the buffers the workers need.
    c.extW = std::min(kDirectStep + 2 * radius, w);
    c.extH = std::min(kDirectStep + 2 * radius, h);
    c.border = radius;
    std::deque<LensRect> jobs = lensMakeJobs(job.region, kDirectStep);
    orderJobsByCost(jobs, [&](const LensRect& r) {
        int blurred = 0;
        sampleTile(*job.strength, r, [&](float s) { blurred += s > 0.0f; });
        // Cost is area times blurred samples, 0 to 81. The 0.05 keeps a sharp tile above zero, so
        // that sharp tiles still sort by area.
        return double(r.width()) * r.height() * (0.05 + blurred);
    });
    return runPool<LensBlurIntThread<T>>(c, jobs, job);
}

// The level of a strength sample as a worker files it: -1 sharp, count at
// full strength, which reads the top level (see LensBlurFloatThread::Process).
int sampleLevel(const LensBlurFloatContext& c, float s)
{
    if (s >= 1.0f)
        return c.count;
    const float r = s * float(c.radius);
    // The negated test also sends a NaN radius to the sharp level.
    if (!(r > 0.0f))
        return -1;
    // Finds the first radius at or above r; the level is the entry before it. With radii 0, 1, 2,
    // 5, 7, 10, 12 and s = 0.5, r is 6, the search stops at 7 (index 4) and the level is 3, to be
    // blended between 5 and 7.
    int q = 0;
    while (q < c.count && !(r <= c.radii[q]))
        ++q;
    return q < c.count ? q - 1 : c.count - 1;
}

// The levels whose spectra a tile is likely to read, from its strength
// samples: a pixel of level l reads l and l + 1 (the top one at full
// strength), and a level past the sampled ones may lie between samples.
std::uint32_t likelyTileLevels(const LensBlurFloatContext& c, const LensRect& r)
{
    int lo = c.count, hi = -1;
    sampleTile(*c.strength, r, [&](float s) {
        // Full strength comes back as count, one past the last level, and is folded onto the top
        // level here because it reads that spectrum.
        const int l = std::min(sampleLevel(c, s), c.count - 1);
        if (l >= 0)
            lo = std::min(lo, l), hi = std::max(hi, l);
    });
    std::uint32_t mask = 0;
    // Widens the sampled range by one level below and two above: one for the l + 1 read, one for
    // levels the grid missed. Samples at levels 3 to 5 with 9 levels, transformed from level 2,
    // set bits 2 to 7. With more than two levels, a tile without blurred samples sets none, as lo
    // = count puts the start past the end.
    for (int l = std::max(lo - 1, c.firstFftLevel); l <= std::min(hi + 2, c.count - 1); ++l)
        mask |= std::uint32_t(1) << l;
    return mask;
}

// Plans the spectra the workers share: the levels the tiles transform, for
// every transform size they use (most used first), top level first, within
// a memory budget. Those the tiles' samples say they read are computed
// here, once for all workers, on as many threads as the run has; the rest
// by the first worker that reads one, if any does.
void shareSpectra(LensBlurFloatContext& c, const std::deque<LensRect>& jobs, int threads)
{
    constexpr std::size_t kBudgetBytes = std::size_t(256) << 20;
    const MatrixDynamic<float>& big = c.levelKernels[c.count - 1];
    struct Use {
        int tiles = 0;
        std::uint32_t levels = 0; // likely read
    };
    std::map<std::pair<int, int>, Use> uses;
    for (const LensRect& j : jobs) {
        const LensRect e = c.extendedRect(j);
        // Must match the size formula in LensBlurFloatThread::forward, extended side plus largest
        // kernel side rounded up. Otherwise plannedSpectrum finds no set of that size and the
        // workers recompute the spectra.
        Use& u = uses[{nextPowerOfTwo(e.width() + big.width()), nextPowerOfTwo(e.height() + big.height())}];
        ++u.tiles;
        u.levels |= likelyTileLevels(c, j);
    }
    std::vector<std::pair<Use, std::pair<int, int>>> sizes;
    for (const auto& [size, u] : uses)
        sizes.push_back({u, size});
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const auto& a, const auto& b) { return a.first.tiles > b.first.tiles; });

    struct Task {
        std::size_t set;
        int level;
    };
    std::vector<Task> tasks;
    std::size_t used = 0;
    c.spectra.clear();
    int maxN1 = 1, maxN2 = 1;
    for (const auto& [u, size] : sizes) {
        // Complex values in doubles, 16 bytes each: a 1024 x 1024 transform takes 16 MiB, so 16
        // levels fill the budget. A size that no longer fits ends its own loop, while a smaller
        // one later in the list may still fit.
        const std::size_t bytes = std::size_t(size.first) * size.second * 2 * sizeof(double);
        LensBlurFloatContext::SpectrumSet set;
        set.n1 = size.first;
        set.n2 = size.second;
        // Entries start as null, which means unplanned: a worker needing that level computes it in
        // its own buffer.
        set.levels.resize(c.count);
        for (int level = c.count - 1; level >= c.firstFftLevel && used + bytes <= kBudgetBytes; --level) {
            set.levels[level] = std::make_unique<LensBlurFloatContext::SharedSpectrum>();
            // The set is pushed after this loop, so the current size of c.spectra is the index it
            // will get.
            if (u.levels >> level & 1)
                tasks.push_back({c.spectra.size(), level});
            used += bytes;
        }
        maxN1 = std::max(maxN1, set.n1);
        maxN2 = std::max(maxN2, set.n2);
        c.spectra.push_back(std::move(set));
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        try {
            FftWorkspace ws;
            ws.kernelW = big.width();
            ws.kernelH = big.height();
            // Work tables are sized for the largest transform in either direction, so a thread can
            // switch between sizes without allocating again.
            ws.ip.assign(fft2dIpSize(maxN1, 2 * maxN2), 0);
            ws.w.assign(fft2dTableSize(maxN1, 2 * maxN2), 0.0);
            // The atomic counter gives each task to one thread. A failure elsewhere stops the loop
            // before the next task.
            for (std::size_t t = next++; t < tasks.size() && !failed; t = next++) {
                LensBlurFloatContext::SpectrumSet& set = c.spectra[tasks[t].set];
                ws.n1 = set.n1;
                ws.n2 = set.n2;
                c.sharedSpectrum(*set.levels[tasks[t].level], tasks[t].level, ws);
            }
        } catch (const std::bad_alloc&) {
            // An exception leaving a thread function would end the program, so running out of
            // memory is recorded and handled after the joins.
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    try {
        // Starts at 1 because the calling thread runs the same work itself.
        for (int i = 1; i < std::min<int>(threads, int(tasks.size())); ++i)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers: the calling thread does the rest.
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    // Cleared only after the joins, since helpers hold references into these sets. With no sets
    // left, plannedSpectrum returns null for any level.
    if (failed) // the workers compute each spectrum themselves
        c.spectra.clear();
}

// Hands the run's spectra back to the caller's cache when the run ends,
// however it ends.
struct SpectraReturn {
    // Held by reference: the guard must be declared after the context, so that it is destroyed
    // first and the buffers still exist when they are moved out.
    LensBlurFloatContext& c;
    LensWorkspaceCache* cache;
    ~SpectraReturn()
    {
        if (!cache)
            return;
        for (LensBlurFloatContext::SpectrumSet& set : c.spectra)
            for (auto& entry : set.levels)
                if (entry)
                    cache->give(std::move(entry->buffer));
        cache->endRun();
    }
};

template <class T>
bool calcFft(const LensBlurJob& job)
{
    const LensBlurParams& p = job.params;
    const int radius = lensEffectiveRadius(p, job.level);
    const Shape shape = shapeOf(p);
    LensBlurFloatContext c;
    fillCommon(c, job, radius);
    c.workspaces = job.workspaces;
    const SpectraReturn spectraReturn{c, job.workspaces};
    const LensFftLevels levels = lensFftLevels(radius);
    c.radii = levels.radii;
    c.count = levels.count;
    c.firstFftLevel = lensFirstFftLevel(c.count, job.strength->fftLevelCount(p, job.level), shape.k);
    // Pixels below the first transformed level have a radius of at most radii[firstFftLevel] and
    // blend the kernels of the two whole radii around it, hence one kernel more than m. With m =
    // 7, radii 0 to 8 are built, and a pixel of radius 6.3 mixes 6 and 7.
    const int m = std::min(int(c.radii[c.firstFftLevel]), radius);
    c.smallKernels.resize(m + 2);
    for (int i = 0; i <= m + 1; ++i)
        fftKernel(shape, float(i), c.smallKernels[i]);
    // Only the levels in use are built; the table's larger entries are never read.
    c.levelKernels.resize(c.count);
    for (int i = 0; i < c.count; ++i) {
        MatrixDynamic<float> k;
        fftKernel(shape, c.radii[i], k);
        // Transposed because the workers' transform buffers hold image columns as rows.
        c.levelKernels[i] = k.transposed();
    }
    const int side = c.levelKernels[c.count - 1].width();
    const int half = side / 2, even = 2 * half;
    const int tile = lensFftTile(side);
    const int w = job.source->width(), h = job.source->height();
    c.tileW = std::min(tile, w);
    c.tileH = std::min(tile, h);
    c.extW = std::min(tile + even, w);
    c.extH = std::min(tile + even, h);
    c.border = half;
    std::deque<LensRect> jobs = lensMakeJobs(job.region, tile);
    // A tile costs about one transform per level its pixels use.
    orderJobsByCost(jobs, [&](const LensRect& r) {
        // One slot more than count, as sampleLevel returns count at full strength. Sharp samples
        // return -1, which the test against firstFftLevel (at least 1) keeps from being used as an
        // index.
        std::vector<bool> used(std::size_t(c.count) + 1, false);
        sampleTile(*job.strength, r, [&](float s) {
            const int l = sampleLevel(c, s);
            if (l >= c.firstFftLevel)
                used[l] = true;
        });
        const double levels = double(std::count(used.begin(), used.end(), true));
        return double(r.width()) * r.height() * (levels > 0 ? 2.0 + levels : 0.1);
    });
    // With a single tile there is nobody to share with, so its worker computes the spectra it
    // reads.
    if (jobs.size() > 1)
        shareSpectra(c, jobs, threadCount(job, jobs.size()));
    return runPool<LensBlurFloatThread<T>>(c, jobs, job);
}

template <class T>
bool calcTyped(const LensBlurJob& job)
{
    return lensUsesDirectPath(job.params) ? calcDirect<T>(job) : calcFft<T>(job);
}

} // namespace

const double* LensBlurFloatContext::sharedSpectrum(SharedSpectrum& entry, int level, FftWorkspace& ws) const
{
    // The first caller computes and concurrent callers wait for it. If allocation throws, the flag
    // stays unset and the entry empty, so a later call tries again. The workspace must already be
    // set to the entry's n1 and n2, which give the buffer's size.
    std::call_once(entry.once, [&] {
        FftBuffer b = takeFftBuffer(workspaces, std::size_t(ws.n1) * 2 * std::size_t(ws.n2));
        prepareKernelSpectrum(levelKernels[level], ws, b.data());
        entry.buffer = std::move(b);
    });
    return entry.buffer.data();
}

int lensEffectiveRadius(const LensBlurParams& p, int level)
{
    // Radius 40 at level 2 gives 10, at level 6 it would give 0 and is raised to 1. The clamp
    // keeps the shift count within what is defined for an int.
    return std::max(p.Radius >> std::clamp(level, 0, 30), 1);
}

bool lensUsesDirectPath(const LensBlurParams& p) { return p.Creamy == 0 && (!lensIsPolygon(p) || p.Curvature >= 0); }

LensFftLevels lensFftLevels(int radius)
{
    LensFftLevels l;
    l.radii.assign(std::begin(kRadiusTable), std::end(kRadiusTable));
    int n = 19;
    for (int i = 0; i < 19; ++i)
        if (kRadiusTable[i] >= float(radius)) {
            // Radius 12 stops at table entry 15, index 6: count is 7 and that entry becomes 12.
            // Above 100 nothing matches, all 19 entries stay in use and the last one becomes the
            // radius.
            n = i + 1;
            break;
        }
    l.count = std::min(n, 19);
    l.radii[l.count - 1] = float(radius);
    return l;
}

std::vector<float> lensDirectRadii(int radius)
{
    const int n = std::clamp(radius, 1, 20);
    std::vector<float> r(n + 1);
    // Up to radius 20 the steps are whole pixels; radius 50 gives 21 radii 2.5 apart, from 0 to
    // exactly 50.
    for (int i = 0; i <= n; ++i)
        r[i] = float(radius * i) / float(n);
    return r;
}

// Lower levels are convolved directly. For k below -0.5 the start moves linearly towards the top
// level, reaching it at -0.85. With 13 levels and 8 by transform the start is 5; k = -0.6 moves it
// to 7 and k = -0.85 to 12. The result stays at 1 or more, so level 0 is not transformed.
int lensFirstFftLevel(int count, int fftLevels, float k)
{
    const int top = std::max(count - 1, 1);
    int c = std::clamp(count - fftLevels, 1, top);
    if (k < -0.5f && c < count - 1) {
        const float v = float(count - 1 - c) * (std::min(0.85f, std::fabs(k)) - 0.5f) / 0.35f + float(c);
        c = std::clamp(roundHalfAway(v), 1, top);
    }
    return c;
}

// Uses up the room that rounding to a power of two leaves. A side of 41 needs 41 + 40 + 512 = 593,
// rounded to 1024; the remaining 943 gives a tile of 896, and 896 + 40 + 41 = 977 still fits 1024.
int lensFftTile(int side)
{
    const int even = 2 * (side / 2);
    const int p = nextPowerOfTwo(side + even + 512);
    return std::max((p - side - even) / 64 * 64, 64);
}

std::deque<LensRect> lensMakeJobs(const std::vector<LensRect>& region, int step)
{
    std::deque<LensRect> jobs;
    const int cells = std::max(step / 64, 1);
    // Rounds towards minus infinity, where plain division rounds towards zero: -1 gives -1 and -65
    // gives -2. Adding 63 to the far edge below makes it round up.
    const auto floorDiv = [](int a) { return a >= 0 ? a / 64 : -((-a + 63) / 64); };
    for (const LensRect& r : region) {
        if (r.empty())
            continue;
        const int c0 = floorDiv(r.left), c1 = std::max(floorDiv(r.right + 63), c0 + 1);
        const int r0 = floorDiv(r.top), r1 = std::max(floorDiv(r.bottom + 63), r0 + 1);
        for (int row = r0; row < r1; row += cells)
            for (int col = c0; col < c1; col += cells) {
                // Cells start on multiples of 64 and are then cut to the rectangle. For columns
                // 100 to 700 and step 512 the first cell starts at 64, giving tiles 100 to 576 and
                // 576 to 700.
                const LensRect j{std::max(r.left, 64 * col), std::max(r.top, 64 * row),
                                 std::min(r.right, 64 * col + step), std::min(r.bottom, 64 * row + step)};
                if (!j.empty())
                    jobs.push_back(j);
            }
    }
    return jobs;
}

int lensJobProgressTotal(const std::deque<LensRect>& jobs)
{
    // A tile 512 rows high counts 3 * 16 + 3 = 51. The sum is kept in 64 bits and capped at 2^30
    // so that it fits the int result.
    long long total = 0;
    for (const LensRect& j : jobs)
        total += 3 * (j.height() / 32) + 3;
    return int(std::min<long long>(total, 1 << 30));
}

bool runLensBlur(const LensBlurJob& in)
{
    if (!in.source || !in.destination || !in.strength)
        throw std::invalid_argument("lens blur: source, destination and strength are required");
    if (in.source->width() != in.destination->width() || in.source->height() != in.destination->height())
        throw std::invalid_argument("lens blur: source and destination sizes differ");
    assert(isSanitized(in.params));
    // A copy, because the region and the channel mask are narrowed below while the caller's job is
    // const.
    LensBlurJob job = in;
    if (job.params.LightBokeh > 0 && !job.luminance)
        throw std::invalid_argument("lens blur: light spots need a luminance plane");
    // Only rectangles inside the planes are computed.
    const LensRect bounds{0, 0, job.source->width(), job.source->height()};
    job.region.clear();
    for (const LensRect& r : in.region) {
        const LensRect c = r.intersected(bounds);
        if (!c.empty())
            job.region.push_back(c);
    }
    job.channels &= ~(std::int32_t(1) << 0); // id 0 is padding
    // Nothing to compute counts as success unless the run was already cancelled. Later code can
    // thus rely on at least one tile and one channel.
    if (job.region.empty() || job.channels == 0)
        return !(job.progress && job.progress->cancelled());
    switch (job.sampleType) {
    case LensSampleType::U8: return calcTyped<unsigned char>(job);
    case LensSampleType::U16: return calcTyped<unsigned short>(job);
    case LensSampleType::Float: return calcTyped<float>(job);
    }
    // Reached when sampleType holds a value outside the three handled above.
    throw std::invalid_argument("lens blur: unsupported sample type");
}

} // namespace Veltrin::Filters
