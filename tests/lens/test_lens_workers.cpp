// The worker pool and the two worker kinds against brute-force references.
#include "filters/lens/BokehKernels.h"
#include "filters/lens/FilterWorkerPool.h"
#include "filters/lens/LensBlurCompute.h"
#include "filters/lens/LensBlurContext.h"
#include "filters/lens/LensBufferPlane.h"
#include "filters/lens/LensQuantise4.h"
#include "filters/lens/LensTruncate4.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <type_traits>
#include <vector>

using namespace Veltrin::Filters;
namespace Ch = LensChannel;

namespace {

// One strength for the whole image, which removes the choice between levels from a test. The level
// count is handed back unchanged whatever the parameters are, 0 unless the test passes another.
class ConstStrength : public MarkupValHelper {
public:
    explicit ConstStrength(float s, int fftLevels = 0) : m_s(s), m_e(fftLevels) {}
    float strength(int, int) const override { return m_s; }
    int fftLevelCount(const LensBlurParams&, int) const override { return m_e; }

private:
    float m_s;
    int m_e;
};

// Sharp on the left (top), full blur on the right (bottom), a ramp between.
class RampStrength : public MarkupValHelper {
public:
    explicit RampStrength(int extent, bool vertical = false) : m_w(float(extent)), m_vertical(vertical) {}
    float strength(int x, int y) const override
    {
        // The first quarter of the extent clamps to 0 and the last quarter to 1. For an extent of
        // 200 the ramp runs from 50 to 150, so position 100 gives (100 - 50) / 100 = 0.5.
        return std::clamp((float(m_vertical ? y : x) - 0.25f * m_w) / (0.5f * m_w), 0.0f, 1.0f);
    }
    int fftLevelCount(const LensBlurParams&, int) const override { return 3; }

private:
    float m_w;
    bool m_vertical;
};

// The flag and the step counter are atomic because they can be touched from several threads: the
// pool's cancel test sets the flag from a second thread while the run polls it. The total is a
// plain integer, read here after the run has returned.
class TestProgress : public LensProgress {
public:
    bool cancelled() const override { return cancel.load(); }
    void setTotal(int t) override { total = t; }
    void step() override { ++done; }
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    int total = 0;
};

// One generator runs on through the channels in ascending id, so the channels differ from each
// other while the same seed, size and set reproduce the same plane. Integer types truncate the
// drawn value. Channels outside the set are skipped and not touched.
template <class T>
void fillRandom(LensBufferPlane<T>& p, std::int32_t set, unsigned seed, float maxV)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(0.0f, maxV);
    for (int id = 0; id < 32; ++id)
        if (set & Ch::bit(id))
            for (int i = 0; i < p.width() * p.height(); ++i)
                p.channel(id)[i] = T(d(rng));
}

// The job stores the addresses of both planes and of the strength, so these must outlive the run.
// The region is one rectangle over the whole source. Progress, luminance and workspaces are left
// as the job has them by default; tests that need them set them on the returned job.
template <class T>
LensBlurJob makeJob(const LensBufferPlane<T>& src, LensBufferPlane<T>& dst, std::int32_t set, const LensBlurParams& p,
                    const MarkupValHelper& s, LensSampleType type)
{
    LensBlurJob job;
    job.source = &src;
    job.destination = &dst;
    job.sampleType = type;
    job.channels = set;
    job.region = {{0, 0, src.width(), src.height()}};
    job.params = p;
    job.strength = &s;
    job.maxThreads = 3;
    return job;
}

const std::int32_t kRGB = Ch::bit(Ch::Red) | Ch::bit(Ch::Green) | Ch::bit(Ch::Blue);

// The reference divides by the number of kernel samples that fall inside the image, not by the
// kernel's full count. At the corner (0, 0) just the quadrant with d and e from 6 upwards takes
// part, and the average is taken over that quadrant alone.
TEST(LensDirectWorker, FullStrengthIsTheNormalisedConvolutionOverSamplesPresent)
{
    const int w = 90, h = 70;
    LensBufferPlane<float> src(w, h, kRGB), dst(w, h, kRGB);
    fillRandom(src, kRGB, 1, 1.0f);
    LensBlurParams p;
    p.Radius = 6;
    const ConstStrength full(1.0f);
    TestProgress progress;
    LensBlurJob job = makeJob(src, dst, kRGB, p, full, LensSampleType::Float);
    job.progress = &progress;
    ASSERT_TRUE(runLensBlur(job));
    EXPECT_GT(progress.total, 0);
    EXPECT_GT(progress.done.load(), 0);
    MatrixDynamic<unsigned char> k;
    makeBinaryDiskKernel(k, 6.0f);
    for (int id : {Ch::Red, Ch::Blue})
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; x += 3) {
                double sum = 0;
                int n = 0;
                for (int e = 0; e < k.height(); ++e)
                    for (int d = 0; d < k.width(); ++d) {
                        // Subtracting 6 puts the kernel's centre on the pixel, which holds as long
                        // as the disk of radius 6 has its centre at (6, 6). A change of the radius
                        // above must be repeated here and in the kernel call.
                        const int xx = x + d - 6, yy = y + e - 6;
                        if (k.at(d, e) && xx >= 0 && xx < w && yy >= 0 && yy < h) {
                            sum += src.at(id, xx, yy);
                            ++n;
                        }
                    }
                ASSERT_NEAR(dst.at(id, x, y), sum / n, 2e-4) << x << "," << y;
            }
}

// Strength jumping between full blur and the level below: the blend of the
// two level averages at every pixel, however the running sums are reused.
class JumpStrength : public MarkupValHelper {
public:
    // Neighbouring pixels switch between the three values: (0, 0) gives 1, (1, 0) gives 0.93 and
    // (5, 0) gives 0. Sums carried from one pixel to the next therefore meet a change of level, or
    // a pixel that needs no blur at all, every few steps.
    float strength(int x, int y) const override { return (x + y) % 3 == 0 ? 1.0f : ((x % 5) == 0 ? 0.0f : 0.93f); }
    int fftLevelCount(const LensBlurParams&, int) const override { return 0; }
};

TEST(LensDirectWorker, JumpingStrengthMatchesPerPixelReference)
{
    const int w = 70, h = 30;
    LensBufferPlane<unsigned short> src(w, h, kRGB), dst(w, h, kRGB);
    fillRandom(src, kRGB, 6, 65535.0f);
    LensBlurParams p;
    p.Radius = 8;
    const JumpStrength jump;
    ASSERT_TRUE(runLensBlur(makeJob(src, dst, kRGB, p, jump, LensSampleType::U16)));
    // Builds the kernel anew for each call and averages the green samples inside the image, so no
    // state passes from pixel to pixel. That independence is what makes it a reference for a
    // worker that reuses running sums.
    const auto average = [&](float r, int x, int y) {
        MatrixDynamic<unsigned char> k;
        makeBinaryDiskKernel(k, r);
        const int l = k.width() / 2;
        double sum = 0;
        int n = 0;
        for (int e = 0; e < k.height(); ++e)
            for (int d = 0; d < k.width(); ++d) {
                const int xx = x + d - l, yy = y + e - l;
                if (k.at(d, e) && xx >= 0 && xx < w && yy >= 0 && yy < h) {
                    sum += src.at(Ch::Green, xx, yy);
                    ++n;
                }
            }
        return sum / n;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float s = jump.strength(x, y);
            double expected;
            if (s <= 0)
                expected = src.at(Ch::Green, x, y);
            else if (s >= 1)
                expected = average(8, x, y);
            else {
                // A strength of 0.93 at radius 8 asks for radius 7.44, so t = 0.44: the result is
                // 0.56 of the average at radius 7 plus 0.44 of the one at radius 8.
                const float t = (s * 8 - 7) / 1.0f; // levels 7 and 8 of n = 8
                expected = (1 - t) * average(7, x, y) + t * average(8, x, y);
            }
            // The reference stays an unrounded double while the output is a 16-bit integer, so the
            // tolerance leaves room for one step of the sample.
            ASSERT_NEAR(dst.at(Ch::Green, x, y), expected, 1.01) << x << "," << y;
        }
}

// Integer samples: every blurred pixel is the blend of two exact window
// averages, so the result is known to the last bit. A radial strength makes
// the kernels change along each row, across two tiles.
class RadialStrength : public MarkupValHelper {
public:
    float strength(int x, int y) const override
    {
        // The strength depends on the distance from (280, 15): 0 up to 20 pixels, 1 from 220 on.
        // At (400, 15) the distance is 120, giving (120 - 20) / 200 = 0.5. Both neighbours along a
        // row usually differ in strength, on either side of the centre.
        return std::clamp((std::hypot(float(x) - 280.0f, float(y) - 15.0f) - 20.0f) / 200.0f, 0.0f, 1.0f);
    }
    int fftLevelCount(const LensBlurParams&, int) const override { return 0; }
};

// Compares every sample of three channels for equality, so the reference has to do its float
// arithmetic in the same steps as the worker. The type is meant to be an 8-bit or a 16-bit sample:
// its size alone picks the sample type of the job.
template <class T>
void exactAveragesRun(float maxV)
{
    const int w = 560, h = 30, radius = 12;
    LensBufferPlane<T> src(w, h, kRGB), dst(w, h, kRGB);
    fillRandom(src, kRGB, 12, maxV);
    LensBlurParams p;
    p.Radius = radius;
    const RadialStrength radial;
    ASSERT_TRUE(
        runLensBlur(makeJob(src, dst, kRGB, p, radial, sizeof(T) == 1 ? LensSampleType::U8 : LensSampleType::U16)));

    // The radii come from the filter's own table, and kernels[i] belongs to radii[i]. The last
    // index n is the full radius, used where the strength reaches 1.
    const std::vector<float> radii = lensDirectRadii(radius);
    const int n = int(radii.size()) - 1;
    std::vector<MatrixDynamic<unsigned char>> kernels(radii.size());
    for (int i = 0; i <= n; ++i)
        makeBinaryDiskKernel(kernels[i], radii[i]);
    for (int id : {Ch::Red, Ch::Green, Ch::Blue}) {
        // Row prefix sums: a kernel row's samples in two reads.
        std::vector<long long> prefix(std::size_t(w + 1) * h, 0);
        // Each row takes w + 1 entries, the first staying 0, so the sum over columns x0 to x1 is
        // entry x1 + 1 minus entry x0, with no special case at column 0.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                prefix[std::size_t(y) * (w + 1) + x + 1] = prefix[std::size_t(y) * (w + 1) + x] + src.at(id, x, y);
        // Treats each kernel row as one unbroken run from its first to its last set cell. That
        // holds for a filled disk; a kernel with gaps inside a row would be summed wrongly by this
        // shortcut.
        const auto average = [&](const MatrixDynamic<unsigned char>& k, int x, int y) {
            const int l = k.height() / 2;
            long long sum = 0, count = 0;
            for (int e = 0; e < k.height(); ++e) {
                const int yy = y + e - l;
                if (yy < 0 || yy >= h)
                    continue;
                int first = -1, last = -1;
                for (int d = 0; d < k.width(); ++d)
                    if (k.at(d, e)) {
                        first = first < 0 ? d : first;
                        last = d;
                    }
                if (first < 0)
                    continue;
                // The run is cut to the image and the count follows the cut, so samples outside
                // neither add to the sum nor weigh in the divisor. A run that lies wholly beyond
                // an edge ends up with x0 > x1 and is skipped.
                const int x0 = std::max(x + first - l, 0), x1 = std::min(x + last - l, w - 1);
                if (x0 > x1)
                    continue;
                sum += prefix[std::size_t(yy) * (w + 1) + x1 + 1] - prefix[std::size_t(yy) * (w + 1) + x0];
                count += x1 - x0 + 1;
            }
            // Sum and count are exact integers. The quotient is formed in double and then narrowed
            // to float; dividing in float instead could change the last bit and with it a rounded
            // sample.
            return float(double(sum) / double(count));
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float s = radial.strength(x, y);
                T expected;
                if (s <= 0.0f)
                    expected = src.at(id, x, y);
                else if (s >= 1.0f)
                    expected = LensSample<T>::quantise(average(kernels[n], x, y));
                else {
                    // The upper clamp keeps i + 1 inside the table when the float product for a
                    // strength just below 1 rounds up to n. The weight t is then measured between
                    // the two radii themselves, and its own clamp absorbs rounding at either end.
                    const int i = std::clamp(int(std::floor(float(n) * s)), 0, n - 1);
                    const float t =
                        std::clamp((s * float(radius) - radii[i]) / (radii[i + 1] - radii[i]), 0.0f, 1.0f);
                    // The blend is rounded once, after both averages are combined. Rounding each
                    // average first could move the result by a whole step, which the equality
                    // below would reject.
                    expected = LensSample<T>::quantise((1.0f - t) * average(kernels[i], x, y) +
                                                       t * average(kernels[i + 1], x, y));
                }
                ASSERT_EQ(dst.at(id, x, y), expected) << id << ": " << x << "," << y << " s " << s;
            }
    }
}

TEST(LensDirectWorker, IntegerSamplesAreExactWindowAverages)
{
    exactAveragesRun<unsigned char>(255.0f);
    exactAveragesRun<unsigned short>(65535.0f);
}

TEST(LensDirectWorker, ZeroStrengthIsTheIdentity)
{
    const int w = 600, h = 40; // two jobs side by side
    LensBufferPlane<unsigned char> src(w, h, kRGB), dst(w, h, kRGB);
    fillRandom(src, kRGB, 2, 255.0f);
    const ConstStrength sharp(0.0f);
    ASSERT_TRUE(runLensBlur(makeJob(src, dst, kRGB, LensBlurParams(), sharp, LensSampleType::U8)));
    // Equality over each sample of the three channels, so a seam between the two jobs or a pixel
    // left unwritten shows up, and no rounding is tolerated.
    for (int id : {Ch::Red, Ch::Green, Ch::Blue})
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(dst.channel(id)[i], src.channel(id)[i]);
}

// Soft and rim disks and a star go through the transforms; at full strength
// the result is the correlation with the largest kernel, edges replicated.
class LensFftFullBlur : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

// Each parameter set is creamy, vertices and curvature. The worker's output is compared with a
// direct weighted sum over the kernel that the same parameters should select, on every second
// pixel of each axis, including the first row and column where the replication matters.
TEST_P(LensFftFullBlur, MatchesBruteForceWithReplicatedEdges)
{
    const auto [creamy, vertices, curvature] = GetParam();
    const int w = 77, h = 58;
    LensBufferPlane<float> src(w, h, kRGB), dst(w, h, kRGB);
    fillRandom(src, kRGB, 3, 1.0f);
    LensBlurParams p;
    p.Radius = 9;
    p.Creamy = creamy;
    p.Flags = vertices ? 1 : 0;
    p.Vertices = vertices;
    p.Curvature = curvature;
    p.Angle = 30;
    // Guards the purpose of the test: if a parameter set were ever routed to the direct path, the
    // comparison would no longer exercise the transforms.
    ASSERT_FALSE(lensUsesDirectPath(p));
    const ConstStrength full(1.0f);
    ASSERT_TRUE(runLensBlur(makeJob(src, dst, kRGB, p, full, LensSampleType::Float)));

    // Percentages become fractions and the 30 degrees become about 0.5236 radians. The signs of k
    // and q then choose the kernel: k below 0 a rim form, q below 0 a star.
    const float k = creamy / 100.0f, q = curvature / 100.0f, a = 30 * 6.2831855f / 360.0f;
    MatrixDynamic<float> kern;
    // A soft form grows with k, a rim form keeps radius 9. Creamy 50 without vertices gives a soft
    // disk of radius 9 * 1.5 = 13.5; creamy 30 with 6 vertices and curvature 20 gives a curved
    // polygon of radius 9 * 1.45 = 13.05. Zero takes the soft side for k and the curved polygon
    // side for q, so (0, 5, -40) is a soft star of radius 9.
    if (!vertices)
        k >= 0 ? makeSoftDiskKernel(kern, 9 * (1 + k), k) : makeRimDiskKernel(kern, 9, -k);
    else if (q < 0)
        k >= 0 ? makeStarPolygonKernel(vertices, kern, 9 * (1 + k), a, -q, k)
               : makeRimStarPolygonKernel(vertices, kern, 9, a, -q, -k);
    else
        k >= 0 ? makeCurvedPolygonKernel(vertices, kern, 9 * (1 + 1.5f * k), a, q, k)
               : makeRimCurvedPolygonKernel(vertices, kern, 9, a, q, -k);
    const int half = kern.width() / 2;
    for (int id : {Ch::Red, Ch::Green})
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2) {
                // The weights are applied as they are, with no division afterwards, so the kernel
                // itself has to be normalised. Clamping each coordinate repeats the border sample:
                // at x = 0 a cell three columns left of the centre reads column 0.
                double sum = 0;
                for (int e = 0; e < kern.height(); ++e)
                    for (int d = 0; d < kern.width(); ++d)
                        sum += kern.at(d, e) *
                               src.at(id, std::clamp(x + d - half, 0, w - 1), std::clamp(y + e - half, 0, h - 1));
                ASSERT_NEAR(dst.at(id, x, y), std::clamp(sum, 0.0, 1.0), 1e-4) << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LensFftFullBlur,
                         ::testing::Values(std::make_tuple(50, 0, 0), std::make_tuple(-60, 0, 0),
                                           std::make_tuple(0, 5, -40), std::make_tuple(30, 6, 20),
                                           std::make_tuple(-40, 7, -30)));

// Runs the same source twice, once with the ramp and once at full strength, and uses the second
// result as the reference for the ramp's blurred end. Creamy 0 or 40 decides between the direct
// path and the transforms.
template <class T>
void rampRun(bool direct, LensSampleType type, float maxV)
{
    const int w = 200, h = 40;
    LensBufferPlane<T> src(w, h, kRGB), dst(w, h, kRGB), full(w, h, kRGB);
    fillRandom(src, kRGB, 4, maxV);
    LensBlurParams p;
    p.Radius = 12;
    p.Creamy = direct ? 0 : 40;
    const RampStrength ramp(w);
    ASSERT_TRUE(runLensBlur(makeJob(src, dst, kRGB, p, ramp, type)));
    const ConstStrength one(1.0f);
    ASSERT_TRUE(runLensBlur(makeJob(src, full, kRGB, p, one, type)));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(dst.at(Ch::Green, x, y), src.at(Ch::Green, x, y)); // sharp third
        // For both integer types the tolerance is below one step (about 0.013 for 8 bits, 0.665
        // for 16 bits), so it demands equal samples. For float it allows about 0.01.
        for (int x = 151; x < w; ++x)
            ASSERT_NEAR(float(dst.at(Ch::Green, x, y)), float(full.at(Ch::Green, x, y)), maxV * 1e-5f + 0.01f);
    }
    // The ramp lies between: smoother than the source, never out of range.
    double varSrc = 0, varDst = 0;
    // Columns 110 to 149 have strengths from 0.6 to 0.99. Vertically adjacent random samples
    // differ strongly in the source, while their blurred values share most of their window, so the
    // summed squares must fall below half. Rows start at 1 because each reads the one above.
    for (int y = 1; y < h; ++y)
        for (int x = 110; x < 150; ++x) {
            varSrc += std::pow(float(src.at(Ch::Blue, x, y)) - float(src.at(Ch::Blue, x, y - 1)), 2);
            varDst += std::pow(float(dst.at(Ch::Blue, x, y)) - float(dst.at(Ch::Blue, x, y - 1)), 2);
        }
    EXPECT_LT(varDst, varSrc * 0.5);
}

TEST(LensBlur, StrengthRampDirect8Bit) { rampRun<unsigned char>(true, LensSampleType::U8, 255.0f); }
TEST(LensBlur, StrengthRampFft16Bit) { rampRun<unsigned short>(false, LensSampleType::U16, 65535.0f); }
TEST(LensBlur, StrengthRampFftFloat) { rampRun<float>(false, LensSampleType::Float, 1.0f); }

// Every pixel of a strength ramp through the FFT path against a brute-force
// reference: direct interpolated small kernels below the first FFT level,
// blends of the two neighbouring level convolutions above it.
void fftRampAgainstReference(int w, int h, bool vertical)
{
    LensBufferPlane<float> src(w, h, kRGB), dst(w, h, kRGB);
    fillRandom(src, kRGB, 5, 1.0f);
    LensBlurParams p;
    p.Radius = 12;
    p.Creamy = 40;
    // The ramp needs the extent of the axis it runs along; given the other one, most of the image
    // would lie on one side of it.
    const RampStrength ramp(vertical ? h : w, vertical); // fftLevelCount 3
    ASSERT_TRUE(runLensBlur(makeJob(src, dst, kRGB, p, ramp, LensSampleType::Float)));

    const LensFftLevels levels = lensFftLevels(12);
    // These two assertions pin the level table the reference is built on: 7 levels, with the
    // transforms starting at index 4. If the table changes, the test stops here and not at some
    // pixel further down.
    ASSERT_EQ(levels.count, 7);
    const int first = lensFirstFftLevel(levels.count, 3, 0.4f);
    ASSERT_EQ(first, 4);
    // The soft disk's radius is widened by 1 + 0.4, the same creaminess as in the parameters: the
    // top radius of 12 gives a kernel of radius 16.8. The three numbers must change together.
    const auto kernelFor = [](float r) {
        MatrixDynamic<float> k;
        makeSoftDiskKernel(k, r * 1.4f, 0.4f);
        return k;
    };
    // Correlation at a single pixel with the border repeated, limited to the float sample range of
    // 0 to 1 as the output is.
    const auto conv = [&](const MatrixDynamic<float>& k, int id, int x, int y) {
        const int l = k.width() / 2;
        double sum = 0;
        for (int e = 0; e < k.height(); ++e)
            for (int d = 0; d < k.width(); ++d)
                sum += k.at(d, e) * src.at(id, std::clamp(x + d - l, 0, w - 1), std::clamp(y + e - l, 0, h - 1));
        return std::clamp(sum, 0.0, 1.0);
    };
    // One kernel for each level at the same index as its radius, so lam below can index both
    // tables.
    std::vector<MatrixDynamic<float>> levelK;
    for (int i = 0; i < levels.count; ++i)
        levelK.push_back(kernelFor(levels.radii[i]));
    int direct = 0, blended = 0;
    for (int id : {Ch::Red, Ch::Green, Ch::Blue}) {
        for (int x = 0; x < w; x += 3) {
            for (int y = 0; y < h; y += 5) {
                // The radius this pixel asks for. In the image 160 wide the ramp runs from column
                // 40 to 120, so column 60 has strength 0.25 and rho 3.
                const float rho = ramp.strength(x, y) * 12.0f;
                double expected;
                if (rho <= 0.0f)
                    expected = src.at(id, x, y);
                else if (rho >= 12.0f)
                    expected = conv(levelK.back(), id, x, y);
                else {
                    int q = 0;
                    // Finds the first level whose radius is not below rho. The loop has no bound
                    // of its own and relies on the table reaching rho. When rho is within the
                    // first radius, lam becomes -1, which the next test sends to the direct branch
                    // before it can be used as an index.
                    while (!(rho <= levels.radii[q]))
                        ++q;
                    const int lam = q - 1;
                    if (lam < first) {
                        // Below the first transform level the kernel is mixed from the two whole
                        // radii around rho, not from table levels: rho 3.25 takes three quarters
                        // of the kernel for 3 and one quarter of the kernel for 4.
                        const int j = int(std::floor(rho));
                        const MatrixDynamic<float> a = kernelFor(float(j)), b = kernelFor(float(j + 1));
                        const float t = rho - float(j);
                        MatrixDynamic<float> k(b.width(), b.height());
                        // Centres the smaller kernel inside the larger one. Cells outside the
                        // smaller one keep just the larger kernel's share, and the bounds test
                        // stops reads beyond its edge.
                        const int off = (b.width() - a.width()) / 2;
                        for (int yy = 0; yy < b.height(); ++yy)
                            for (int xx = 0; xx < b.width(); ++xx) {
                                k.at(xx, yy) = t * b.at(xx, yy);
                                if (xx >= off && yy >= off && xx - off < a.width() && yy - off < a.height())
                                    k.at(xx, yy) += (1 - t) * a.at(xx - off, yy - off);
                            }
                        expected = conv(k, id, x, y);
                        ++direct;
                    } else {
                        // Here the neighbours are table levels, so the weight uses their actual
                        // spacing, which need not be 1. The convolutions are blended, each already
                        // clamped to the sample range.
                        const float t = std::clamp(
                            (rho - levels.radii[lam]) / (levels.radii[lam + 1] - levels.radii[lam]), 0.0f, 1.0f);
                        expected = (1 - t) * conv(levelK[lam], id, x, y) + t * conv(levelK[lam + 1], id, x, y);
                        ++blended;
                    }
                }
                ASSERT_NEAR(dst.at(id, x, y), expected, 2e-4) << x << "," << y << " rho " << rho;
            }
        }
    }
    // Both branches must have been taken for more than a handful of samples; otherwise a shifted
    // table or ramp could let the test pass while one way of computing pixels went unchecked.
    EXPECT_GT(direct, 10);
    EXPECT_GT(blended, 10);
}

TEST(LensFftWorker, RampMatchesPerPixelReference) { fftRampAgainstReference(160, 36, false); }

// Larger than one tile: the workers share the level spectra, the single
// channel of the second pass (blue) gets two levels per inverse transform,
// and along a vertical ramp each level's transform ends at its own rows.
TEST(LensFftWorker, RampAcrossTilesWithSharedSpectraMatchesReference)
{
    // The long side exceeds one tile in each run, first along x and then along y, with the ramp
    // following it. The reference therefore also covers the seams between tiles.
    fftRampAgainstReference(1000, 30, false);
    fftRampAgainstReference(30, 1000, true);
}

// The integer samples written four columns at a time equal the scalar
// truncation of each, in every lane: fractions, both ends of each range,
// values past 32 and 64 bits, infinities and NaN.
template <class T>
void truncate4MatchesScalar()
{
    // Values sit on both sides of each limit: 255.5 against 256, 65535.99 against 65536, the
    // 32-bit limits, and 9223372036854774784, the largest double below 2^63. They expose a
    // conversion that wraps or yields a sentinel where the scalar form clamps.
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,
                             -0.0,
                             0.7,
                             12.999,
                             -0.5,
                             -1.0,
                             -1.5,
                             -1e5,
                             254.99,
                             255.0,
                             255.5,
                             256.0,
                             32767.9,
                             32768.0,
                             65534.5,
                             65535.0,
                             65535.99,
                             65536.0,
                             1e6,
                             2147483647.0,
                             2147483648.0,
                             4294967296.0,
                             9223372036854774784.0,
                             9223372036854775808.0,
                             1e300,
                             -1e300,
                             inf,
                             -inf,
                             std::nan("")};
    // The second scale is a power of two, 2^-19, so dividing by it and multiplying back is exact,
    // and each test value reaches the truncation unchanged.
    for (const double scale : {1.0, 1.0 / 1024 / 512})
        for (const double v : values)
            for (int lane = 0; lane < 4; ++lane) {
                // The other three lanes hold ordinary values while one holds the extreme. All four
                // are checked, so an overflow that spills into a neighbouring lane is caught too.
                double cells[4] = {3.25 / scale, 100.0 / scale, 7.0 / scale, 1.0 / scale};
                cells[lane] = v / scale;
                // Each pointer stands for a separate column, here a column of a single value,
                // which is why the index passed below is 0.
                const double* col[4] = {&cells[0], &cells[1], &cells[2], &cells[3]};
                T out[4];
                lensTruncate4(out, col, 0, scale);
                for (int j = 0; j < 4; ++j)
                    ASSERT_EQ(out[j], LensSample<T>::truncate(cells[j] * scale))
                        << v << " lane " << lane << " at " << j;
            }
}

TEST(LensFftWorker, FourColumnStoreEqualsScalarTruncation)
{
    truncate4MatchesScalar<unsigned char>();
    truncate4MatchesScalar<unsigned short>();
}

// The blends' samples written four at a time equal the scalar quantisation
// of each, in every lane and bit for bit (float keeps a negative zero and
// NaN as the scalar form does): both ends of each range, the halves that
// round up, values past them and infinities.
template <class T>
void quantise4MatchesScalar()
{
    // 0.49999997 and 0.50000006 are the floats next to one half. Adding 0.5 to the first in float
    // rounds up to 1, so the two forms agree there just if they round by the same steps.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f,   -0.0f,    0.3f,     0.49999997f, 0.5f,      0.50000006f, 1.0f,
                                 1.5f,   127.5f,   254.5f,   254.99998f,  255.0f,    255.49998f,  255.5f,
                                 256.0f, 32767.5f, 65534.5f, 65535.0f,    65535.49f, 65535.5f,    65536.0f,
                                 1e9f,   -0.5f,    -1.0f,    -1e9f,       inf,       -inf};
    if (std::is_same_v<T, float>)
        values.push_back(std::nanf(""));
    for (const float v : values)
        for (int lane = 0; lane < 4; ++lane) {
            float in[4] = {0.25f, 100.0f, 7.5f, 0.75f};
            in[lane] = v;
            T out[4];
            // The unaligned load accepts any address; a plain float array is not guaranteed the
            // 16-byte alignment that the aligned form needs.
            lensQuantise4(out, _mm_loadu_ps(in));
            for (int j = 0; j < 4; ++j) {
                const T want = LensSample<T>::quantise(in[j]);
                // Bytes are compared because == would accept 0 in place of -0 and would reject a
                // NaN even when both forms return the same one.
                ASSERT_EQ(std::memcmp(&out[j], &want, sizeof(T)), 0) << v << " lane " << lane << " at " << j;
            }
        }
}

TEST(LensFftWorker, FourSampleQuantisationEqualsScalar)
{
    quantise4MatchesScalar<unsigned char>();
    quantise4MatchesScalar<unsigned short>();
    quantise4MatchesScalar<float>();
}

// Creamy 60 asks for a soft disk, yet with strength 0 throughout the 16-bit samples must come back
// equal. Exact comparison leaves no room for the rounding of a transform and its inverse.
TEST(LensFftWorker, SharpTilesAreTheIdentity)
{
    const int w = 90, h = 50;
    LensBufferPlane<unsigned short> src(w, h, kRGB), dst(w, h, kRGB);
    fillRandom(src, kRGB, 8, 65535.0f);
    LensBlurParams p;
    p.Creamy = 60;
    const ConstStrength sharp(0.0f);
    ASSERT_TRUE(runLensBlur(makeJob(src, dst, kRGB, p, sharp, LensSampleType::U16)));
    for (int id : {Ch::Red, Ch::Green, Ch::Blue})
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(dst.channel(id)[i], src.channel(id)[i]);
}

// The flag is set before the run starts, so each path has to notice it without a step being made
// first. The planes are not filled, since just the return value is examined. Creamy 0 and 50 cover
// a plain and a soft disk.
TEST(LensBlur, CancelReturnsFalse)
{
    LensBufferPlane<float> src(300, 300, kRGB), dst(300, 300, kRGB);
    const ConstStrength full(1.0f);
    for (int creamy : {0, 50}) {
        LensBlurParams p;
        p.Creamy = creamy;
        TestProgress progress;
        progress.cancel = true;
        LensBlurJob job = makeJob(src, dst, kRGB, p, full, LensSampleType::Float);
        job.progress = &progress;
        EXPECT_FALSE(runLensBlur(job)) << creamy;
    }
}

TEST(LensBlur, LightSpotsBrightenAndIndexedWithColourIsStillWritten)
{
    const int w = 64, h = 64;
    const std::int32_t set = Ch::bit(Ch::Red) | Ch::bit(Ch::Green) | Ch::bit(Ch::Blue);
    LensBufferPlane<float> src(w, h, set), lum(w, h, Ch::bit(Ch::Gray)), plain(w, h, set), lit(w, h, set);
    for (int id : {Ch::Red, Ch::Green, Ch::Blue})
        for (int i = 0; i < w * h; ++i)
            src.channel(id)[i] = 0.2f;
    // A bright 4 x 4 square in an even field of 0.2, marked at the same place in the luminance
    // plane. The plain run with light spots off gives the baseline for the lit one.
    for (int y = 30; y < 34; ++y)
        for (int x = 30; x < 34; ++x) {
            for (int id : {Ch::Red, Ch::Green, Ch::Blue})
                src.at(id, x, y) = 0.95f;
            lum.at(Ch::Gray, x, y) = 0.95f;
        }
    const ConstStrength full(1.0f);
    LensBlurParams p;
    p.Radius = 6;
    ASSERT_TRUE(runLensBlur(makeJob(src, plain, set, p, full, LensSampleType::Float)));
    p.LightBokeh = 80;
    p.BokehColor = 50;
    LensBlurJob job = makeJob(src, lit, set, p, full, LensSampleType::Float);
    job.luminance = &lum;
    ASSERT_TRUE(runLensBlur(job));
    // Pixel (32, 32) lies in the square and must gain clearly over the plain blur. Pixel (5, 5) is
    // some 35 pixels away, far beyond the radius of 6, and has to stay as it was.
    EXPECT_GT(lit.at(Ch::Red, 32, 32), plain.at(Ch::Red, 32, 32) + 0.05f);
    EXPECT_NEAR(lit.at(Ch::Red, 5, 5), plain.at(Ch::Red, 5, 5), 1e-5);

    // Light spots without a luminance plane are a caller error, not a crash.
    job.luminance = nullptr;
    EXPECT_THROW(runLensBlur(job), std::invalid_argument);

    const std::int32_t idx = Ch::bit(Ch::Indexed);
    LensBufferPlane<unsigned char> isrc(w, h, idx), idst(w, h, idx);
    for (int i = 0; i < w * h; ++i)
        isrc.channel(Ch::Indexed)[i] = 7;
    // The parameters still carry the light spot settings, so these jobs need the luminance plane
    // as well. In an even field of index 7 the result may lose one step to rounding, hence the
    // limit of 6, but an output left at 0 fails for either value of creamy.
    for (int creamy : {0, 30}) {
        p.Creamy = creamy;
        LensBlurJob ij = makeJob(isrc, idst, idx, p, full, LensSampleType::U8);
        ij.luminance = &lum;
        ASSERT_TRUE(runLensBlur(ij));
        EXPECT_GE(idst.at(Ch::Indexed, 5, 5), 6) << creamy;
        EXPECT_GE(idst.at(Ch::Indexed, 60, 60), 6) << creamy;
    }
}

// A worker for the pool tests: counts tiles, optionally waits for its stop flag.
struct FakeContext {
    // Shared by all workers of a pool and, in some tests, by two pools in turn, hence atomic. The
    // context holds just the address, so the counter must outlive the workers.
    std::atomic<int>* processed;
    std::atomic<int>* prepareFailures; // Prepare fails while this is above 0
    bool blockUntilStop;
    // Has a default, so the tests that list three values get a worker that does not throw.
    bool throwInProcess = false;
};

class FakeWorker : public FilterWorkingThread {
public:
    using Context = FakeContext;
    // Raises the stop flag and waits for the thread before the members go away. A Process still
    // looping would otherwise go on using this object and its context while they are being
    // destroyed.
    ~FakeWorker() override
    {
        stop.store(1);
        wait();
    }
    bool Prepare(const Context& c)
    {
        m_c = &c;
        // fetch_sub returns the value before the subtraction: a counter of 1 fails the first call
        // and lets the second succeed, since that one sees 0. A null pointer means that preparing
        // does not fail. The context's address is stored in either case.
        if (c.prepareFailures && c.prepareFailures->fetch_sub(1) > 0)
            return false;
        return true;
    }
    void Process() override
    {
        if (m_c->throwInProcess)
            throw std::runtime_error("tile failed");
        // A blocked worker holds its tile until it is told to stop and does not count it as
        // processed. This lets a test fix how many tiles are in hand at the moment of cancelling.
        if (m_c->blockUntilStop)
            while (!stopRequested())
                QThread::msleep(1);
        else
            ++*m_c->processed;
        caller = QThread::currentThread();
    }
    QThread* caller = nullptr;

private:
    const Context* m_c = nullptr;
};

// Buffers kept across runs hold the last run's data: a run on them must give
// what a fresh run gives, and the cache must follow the runs' sizes.
TEST(LensWorkspaces, KeptBuffersGiveTheFreshResultAndFollowTheRunSize)
{
    const int w = 1000, h = 400; // two FFT tiles, so the spectra are shared
    LensBufferPlane<unsigned char> src(w, h, kRGB), fresh(w, h, kRGB), kept(w, h, kRGB);
    fillRandom(src, kRGB, 17, 255.0f);
    const RampStrength ramp(w);
    // One blur with the given radius; a null cache stands for a run without kept buffers. A failed
    // assertion inside a lambda leaves the lambda and not the test, so the comparisons after it
    // still run.
    const auto run = [&](int radius, LensBufferPlane<unsigned char>& dst, LensWorkspaceCache* cache) {
        LensBlurParams p;
        p.Radius = radius;
        p.Creamy = 50;
        LensBlurJob job = makeJob(src, dst, kRGB, p, ramp, LensSampleType::U8);
        job.workspaces = cache;
        ASSERT_TRUE(runLensBlur(job));
    };
    const auto same = [&] {
        for (int id : {Ch::Red, Ch::Green, Ch::Blue})
            if (!std::equal(fresh.channel(id), fresh.channel(id) + w * h, kept.channel(id)))
                return false;
        return true;
    };
    LensWorkspaceCache cache;
    std::size_t bytes[2] = {};
    for (const int radius : {40, 5}) { // padded tile heights 1024 and 512
        run(radius, fresh, nullptr);
        for (int round = 0; round < 2; ++round) {
            // Overwrites the red channel between rounds. Without it, a second run that wrote
            // nothing there would still match, thanks to the result left by the first.
            std::fill(kept.channel(Ch::Red), kept.channel(Ch::Red) + w * h, 7);
            run(radius, kept, &cache);
            EXPECT_TRUE(same()) << radius << " round " << round;
            // Index 0 belongs to radius 40 and index 1 to radius 5. The first round records what
            // the cache holds, and the second, with the same size, must leave that amount
            // unchanged.
            if (round == 0)
                bytes[radius == 5] = cache.keptBytes();
            else
                EXPECT_EQ(cache.keptBytes(), bytes[radius == 5]) << "a repeated run needs nothing new";
        }
    }
    // The smaller run's buffers only: the larger ones were freed.
    LensWorkspaceCache small;
    // The cache above went from radius 40 to 5, this one sees radius 5 alone. Equal byte counts
    // show that nothing of the larger run was kept.
    run(5, kept, &small);
    EXPECT_GT(bytes[0], bytes[1]);
    EXPECT_EQ(small.keptBytes(), bytes[1]);
    cache.clear();
    EXPECT_EQ(cache.keptBytes(), 0u);
}

// The workers' per-tile buffers are kept too, holding the last run's
// levels, radii and results: a run over another strength layout (other
// levels in other places, the other pixels sharp) must not read them.
TEST(LensWorkspaces, KeptTileBuffersFromAnotherLayoutGiveTheFreshResult)
{
    const int w = 1000, h = 400;
    LensBufferPlane<unsigned char> src(w, h, kRGB), fresh(w, h, kRGB), kept(w, h, kRGB);
    fillRandom(src, kRGB, 29, 255.0f);
    const RampStrength across(w), down(h, true);
    // Reports 3 transform levels like the two ramps, so the layouts differ in where strength lies
    // and not in the level count they ask for.
    const ConstStrength sharp(0.0f, 3);
    LensBlurParams p;
    p.Radius = 20;
    p.Creamy = 50;
    LensWorkspaceCache cache;
    // Each neighbouring pair is one change of layout: across to down, down to sharp, sharp to
    // across. The last pair checks that a sharp run leaves nothing behind that a later blurred run
    // would pick up.
    const MarkupValHelper* layouts[] = {&across, &down, &sharp, &across};
    for (std::size_t i = 1; i < std::size(layouts); ++i) {
        // The first run fills the cache with the previous layout's data, the second reads the same
        // cache with the new layout. The run in between has no cache and supplies the result to
        // compare with.
        LensBlurJob first = makeJob(src, kept, kRGB, p, *layouts[i - 1], LensSampleType::U8);
        first.workspaces = &cache;
        ASSERT_TRUE(runLensBlur(first));
        ASSERT_TRUE(runLensBlur(makeJob(src, fresh, kRGB, p, *layouts[i], LensSampleType::U8)));
        LensBlurJob second = makeJob(src, kept, kRGB, p, *layouts[i], LensSampleType::U8);
        second.workspaces = &cache;
        ASSERT_TRUE(runLensBlur(second));
        for (int id : {Ch::Red, Ch::Green, Ch::Blue})
            ASSERT_TRUE(std::equal(fresh.channel(id), fresh.channel(id) + w * h, kept.channel(id)))
                << "layout " << i << " channel " << id;
    }
}

// Strengths of radii 6, 8 and 12 in turn along x (levels 3, 4 and 5 of
// Radius 40, so one inverse transform serves two of them) over the first
// tile, but full at the 9 x 9 points the pipeline samples there: the
// samples miss the levels its pixels read. Full elsewhere but for an
// optional band of the same strengths.
class SampleDodgingStrength : public MarkupValHelper {
public:
    SampleDodgingStrength(int tileW, int tileH, int bandX0, int bandX1)
        : m_w(tileW), m_h(tileH), m_x0(bandX0), m_x1(bandX1)
    {}
    float strength(int x, int y) const override
    {
        constexpr float kSteps[3] = {0.15f, 0.2f, 0.3f};
        // With Radius 40 the three steps ask for radii 0.15 * 40 = 6, 0.2 * 40 = 8 and 0.3 * 40 =
        // 12, changing with each column, so all three levels are needed throughout the tile.
        const float ramp = kSteps[x % 3];
        // Columns from m_w on belong to the second tile: full strength except inside the band from
        // m_x0 up to but not including m_x1. Equal limits give an empty band.
        if (x >= m_w)
            return x >= m_x0 && x < m_x1 ? ramp : 1.0f;
        const auto sampled = [](int v, int extent) {
            for (int i = 0; i <= 8; ++i)
                if (v == (extent - 1) * i / 8)
                    return true;
            return false;
        };
        return sampled(x, m_w) && sampled(y, m_h) ? 1.0f : ramp;
    }
    int fftLevelCount(const LensBlurParams&, int) const override { return 20; }

private:
    int m_w, m_h, m_x0, m_x1;
};

// The shared spectra the tiles' samples miss are computed by the first
// worker that reads them: its tile comes out as when another tile's
// samples had them computed ahead, bit for bit. A flat image shows any
// change of rounding: its blur is an integer before rounding.
TEST(LensFftWorker, SpectraComputedOnFirstReadEqualThoseComputedAhead)
{
    LensBlurParams p;
    p.Radius = 40;
    p.Creamy = 50;
    MatrixDynamic<float> big;
    // Radius 40 widened by creamy 50 gives 40 * 1.5 = 60. The tile size is derived from this
    // kernel's width, so both numbers must follow the parameters above.
    makeSoftDiskKernel(big, 60.0f, 0.5f); // the top level's kernel
    const int tile = lensFftTile(big.width());
    // Two tiles, each at an image edge: one padded size, the same spectra.
    const int w = 2 * tile, h = 200;
    LensBufferPlane<unsigned short> src(w, h, kRGB), missed(w, h, kRGB), ahead(w, h, kRGB);
    // Each channel is even but has its own value, 1000 times its id plus 777, so a spectrum taken
    // from the wrong channel shows as clearly as a change of rounding.
    for (int id : {Ch::Red, Ch::Green, Ch::Blue})
        std::fill(src.channel(id), src.channel(id) + w * h, (unsigned short)(1000 * id + 777));
    // The first strength has an empty band, so the second tile is at full strength and asks for
    // none of the lower levels. The other puts the three steps into 200 columns of the second
    // tile, where its samples can find them and have the spectra computed ahead.
    const SampleDodgingStrength dodging(tile, h, 0, 0), withBand(tile, h, tile + 100, tile + 300);
    ASSERT_TRUE(runLensBlur(makeJob(src, missed, kRGB, p, dodging, LensSampleType::U16)));
    ASSERT_TRUE(runLensBlur(makeJob(src, ahead, kRGB, p, withBand, LensSampleType::U16)));
    for (int id : {Ch::Red, Ch::Green, Ch::Blue})
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < tile; ++x)
                ASSERT_EQ(missed.at(id, x, y), ahead.at(id, x, y)) << id << " at " << x << ", " << y;
}

TEST(FilterWorkerPool, OneTileOneWorkerAndEveryTileRuns)
{
    std::atomic<int> processed{0};
    FakeContext ctx{&processed, nullptr, false};
    LensBlurParams p;
    const ConstStrength s(1);
    {
        // The computation starts min(ideal threads, jobs) workers.
        LensBufferPlane<float> src(100, 100, kRGB), dst(100, 100, kRGB);
        // Asks for 8 threads on an image of 100 x 100. The run must succeed even when there are
        // fewer jobs than threads allowed.
        LensBlurJob job = makeJob(src, dst, kRGB, p, s, LensSampleType::Float);
        job.maxThreads = 8;
        ASSERT_TRUE(runLensBlur(job));
    }
    FilterWorkerPool<FakeWorker> one;
    EXPECT_EQ(one.StartWorkers(ctx, 1), 1);
    std::deque<LensRect> single{{0, 0, 10, 10}};
    EXPECT_TRUE(one.RunTiles(single, nullptr));
    EXPECT_EQ(processed.load(), 1);

    FilterWorkerPool<FakeWorker> pool;
    EXPECT_EQ(pool.StartWorkers(ctx, 4), 4);
    std::deque<LensRect> tiles;
    for (int i = 0; i < 37; ++i)
        tiles.push_back({i, 0, i + 1, 1});
    EXPECT_TRUE(pool.RunTiles(tiles, nullptr));
    // RunTiles takes the queue by reference and uses it up, so after a complete run it is empty
    // and has to be refilled before another.
    EXPECT_TRUE(tiles.empty());
    // Both pools count into the same variable: 1 tile from the first and 37 from the second. A
    // tile run twice or dropped would change the 38.
    EXPECT_EQ(processed.load(), 38);
}

TEST(FilterWorkerPool, CancelReturnsAfterEveryThreadEnded)
{
    std::atomic<int> processed{0};
    // Workers block until they are stopped, so each of the three can take one tile and no more.
    // Without the cancel this run would not end.
    FakeContext ctx{&processed, nullptr, true};
    FilterWorkerPool<FakeWorker> pool;
    ASSERT_EQ(pool.StartWorkers(ctx, 3), 3);
    std::deque<LensRect> tiles(10, LensRect{0, 0, 1, 1});
    TestProgress progress;
    // RunTiles occupies the calling thread, so the cancel has to come from another one. The pause
    // gives the workers time to take their tiles; an earlier cancel could find fewer than three
    // handed out and leave more than 7 in the queue.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        progress.cancel = true;
    });
    EXPECT_FALSE(pool.RunTiles(tiles, &progress));
    // Must come before the test ends: the lambda refers to the local progress object, and
    // destroying a std::thread that is still joinable terminates the program.
    canceller.join();
    EXPECT_EQ(tiles.size(), 7u); // the tiles not handed out are never computed
}

TEST(FilterWorkerPool, WithoutAnyWorkerTheTilesRunOnTheCaller)
{
    std::atomic<int> processed{0};
    std::atomic<int> failures{1}; // the first Prepare fails: no worker starts
    FakeContext ctx{&processed, &failures, false};
    FilterWorkerPool<FakeWorker> pool;
    // Four workers are asked for and just one Prepare would fail, yet the answer is 0: starting
    // ends at the first failure and does not go on to the next worker.
    EXPECT_EQ(pool.StartWorkers(ctx, 4), 0);
    std::deque<LensRect> tiles(5, LensRect{0, 0, 1, 1});
    // The counter of failures has dropped to 0 by now, so the Prepare for the calling thread
    // succeeds and the five tiles are processed there.
    EXPECT_TRUE(pool.RunTiles(tiles, nullptr));
    EXPECT_EQ(processed.load(), 5);

    // Large enough that each Prepare in this part fails, the one for the calling thread included.
    // With nobody left to run the tiles, the pool reports it as std::bad_alloc and does not return
    // quietly.
    std::atomic<int> always{1000};
    FakeContext broken{&processed, &always, false};
    FilterWorkerPool<FakeWorker> none;
    EXPECT_EQ(none.StartWorkers(broken, 2), 0);
    std::deque<LensRect> more(3, LensRect{0, 0, 1, 1});
    EXPECT_THROW(none.RunTiles(more, nullptr), std::bad_alloc);
}

TEST(FilterWorkerPool, AFailingTileIsRethrownOnTheCaller)
{
    std::atomic<int> processed{0};
    // The fourth value makes each Process throw. An exception that escapes a thread's own function
    // would end the program, so the pool has to carry it over to the caller.
    FakeContext ctx{&processed, nullptr, false, true};
    FilterWorkerPool<FakeWorker> pool;
    ASSERT_EQ(pool.StartWorkers(ctx, 2), 2);
    std::deque<LensRect> tiles(6, LensRect{0, 0, 1, 1});
    // The type must survive the way between the threads: the caller sees the std::runtime_error
    // thrown by the tile, not a general failure or a plain false.
    EXPECT_THROW(pool.RunTiles(tiles, nullptr), std::runtime_error);
}

} // namespace
