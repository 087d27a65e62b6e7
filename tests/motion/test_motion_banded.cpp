// The motion blur makes its rotated buffer a band of rows at a time: results
// must equal, bit for bit, the straightforward whole-buffer blur below, for
// float buffers and for channels of every sample type.
#include "PlaneFixture.h"
#include "filters/common/ChannelIO.h"
#include "filters/motion/MotionBlurChannel.h"
#include "filters/motion/MotionBlurKernel.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace MotionTest;
using namespace Veltrin::Filters;

namespace {

// Conversion to int drops the fraction towards zero, so a negative value with a fraction needs one
// less: -0.25 converts to 0 and becomes -1, while -2.0 stays -2. The value has to fit an int.
int floorOf(float v)
{
    const int i = int(v);
    return i - (v < float(i) ? 1 : 0);
}

// The whole rotated buffer at once, one thread, the kernel's arithmetic.
std::vector<float> wholeBufferBlur(const FloatArea& src, const KernelRect& rect, float angle, float length)
{
    // Buffer size, centre, radius, sine and cosine come from the same function the kernel header
    // offers, so this blur is an independent check of the sampling and summing, not of the
    // geometry.
    const MotionGeometry g = motionGeometry(rect, angle, length);
    const std::int64_t RW = g.width, RH = g.height;
    const float C = g.cosA, S = g.sinA, cx = g.cx, cy = g.cy, halfW = float(RW) * 0.5f, halfH = float(RH) * 0.5f;
    // R and Bm are the last column and row that may be read, since the area's right and bottom
    // edges are exclusive.
    const int L = src.area.left, T = src.area.top, R = src.area.right - 1, Bm = src.area.bottom - 1;
    std::vector<float> B(static_cast<std::size_t>(RW * RH)), row(static_cast<std::size_t>(RW));
    for (std::int64_t y = 0; y < RH; ++y) {
        const float dy = float(y) - halfH;
        for (std::int64_t x = 0; x < RW; ++x) {
            const float dx = float(x) - halfW;
            // Turns a buffer position back into a source position, with the buffer's middle
            // landing on (cx, cy). With C = 1 and S = 0 a buffer row follows a source row; with C
            // = 0 and S = 1 each step right in the buffer is one step up in the source.
            const float sx = cx + dx * C + dy * S, sy = cy - dx * S + dy * C;
            const int ix = floorOf(sx), iy = floorOf(sy);
            const float tx = sx - float(ix), ty = sy - float(iy);
            // Both neighbours are clamped separately while the weights keep the unclamped
            // fraction. With L = 0 and ix = -3 both columns are 0, so the border pixel is repeated
            // outwards.
            const int i0 = std::clamp(ix, L, R), i1 = std::clamp(ix + 1, L, R);
            const int j0 = std::clamp(iy, T, Bm), j1 = std::clamp(iy + 1, T, Bm);
            // The four products are added one by one in this order because float addition rounds
            // at each step; regrouping them could change the last bit and fail the comparison.
            float v = (1.0f - tx) * (1.0f - ty) * src.at(i0, j0);
            v = v + tx * (1.0f - ty) * src.at(i1, j0);
            v = v + (1.0f - tx) * ty * src.at(i0, j1);
            v = v + tx * ty * src.at(i1, j1);
            row[std::size_t(x)] = v;
        }
        // Centred box with the ends repeated, running sum in double.
        const int r = g.radius;
        float* out = B.data() + y * RW;
        if (r == 0) {
            std::copy(row.begin(), row.end(), out);
            continue;
        }
        const double inv = 1.0 / double(2 * std::int64_t(r) + 1);
        // The window at x = 0 has r samples left of the row, which all repeat row[0]; the loop
        // below then adds samples 0 to r. With r = 2 that is 2 * row[0] + row[0] + row[1] +
        // row[2], five samples for inv = 1/5.
        double sum = double(r) * row[0];
        for (std::int64_t k = 0; k <= r; ++k)
            sum += row[std::size_t(std::min<std::int64_t>(k, RW - 1))];
        out[0] = float(sum * inv);
        for (std::int64_t x = 1; x < RW; ++x) {
            // Slides the window one step: sample x + r enters and x - r - 1 leaves, each clamped
            // to the row. With r = 2 and x = 1, row[3] enters and the repeated row[0] leaves. The
            // clamps also cover a radius wider than the row.
            sum += double(row[std::size_t(std::min<std::int64_t>(x + r, RW - 1))]) -
                   double(row[std::size_t(std::max<std::int64_t>(x - r - 1, 0))]);
            out[x] = float(sum * inv);
        }
    }
    std::vector<float> out(std::size_t(rect.area()));
    for (int ry = 0; ry < rect.height(); ++ry)
        for (int rx = 0; rx < rect.width(); ++rx) {
            const float dx = float(rect.left + rx) - cx, dy = float(rect.top + ry) - cy;
            // The opposite rotation to the first resampling, taking an output pixel to its place
            // in the blurred buffer, where (cx, cy) lands on (halfW, halfH).
            const float bx = halfW + dx * C - dy * S, by = halfH + dx * S + dy * C;
            const int fbx = floorOf(bx), fby = floorOf(by);
            const std::int64_t i0 = std::clamp<std::int64_t>(fbx, 0, RW - 1),
                               j0 = std::clamp<std::int64_t>(fby, 0, RH - 1);
            // The second neighbour is counted from the clamped first one, unlike in the first
            // resampling: fbx = -1 gives columns 0 and 1, not 0 twice. A bit-exact comparison
            // depends on keeping this difference.
            const std::int64_t i1 = std::min(i0 + 1, RW - 1), j1 = std::min(j0 + 1, RH - 1);
            const float tx = bx - float(fbx), ty = by - float(fby);
            const float* p0 = B.data() + j0 * RW;
            const float* p1 = B.data() + j1 * RW;
            float v = (1.0f - tx) * (1.0f - ty) * p0[i0];
            v = v + tx * (1.0f - ty) * p0[i1];
            v = v + (1.0f - tx) * ty * p1[i0];
            v = v + tx * ty * p1[i1];
            out[std::size_t(ry) * std::size_t(rect.width()) + std::size_t(rx)] = v;
        }
    return out;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // Comparing bytes is stricter than == on floats: 0.0 and -0.0 count as different. The sizes
    // are compared first, so memcmp stays within both vectors.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

struct Threads {
    // The member initialiser runs before the constructor body, so it reads the old thread count
    // before the new one is set. The destructor puts it back even when an ASSERT leaves the test
    // early.
    int saved = QThreadPool::globalInstance()->maxThreadCount();
    explicit Threads(int n) { QThreadPool::globalInstance()->setMaxThreadCount(n); }
    ~Threads() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }
};

const float kAngles[] = {0.0f, 7.5f, 30.0f, 45.0f, 90.0f, 120.0f, 135.0f, 179.0f, 180.0f};
const float kLengths[] = {0.0f, 3.0f, 16.0f, 41.0f};

} // namespace

// A tall image: the rotated buffer takes several spans of rows (64 per
// thread) at one and three threads.
TEST(MotionBanded, FloatBuffersEqualTheWholeBufferBlur)
{
    const int w = 150, h = 700;
    std::vector<float> px(std::size_t(w) * h);
    // The fixed seed gives the same pixels on every run, so a failing angle and length can be
    // reproduced.
    std::mt19937 rng(11);
    for (float& v : px)
        v = float(rng() % 256);
    const FloatArea whole{px.data(), w, {0, 0, w, h}};
    // A rectangle inside, read through a source area that is its reach.
    const KernelRect inner{13, 40, 120, 650};
    for (int threads : {1, 3}) {
        const Threads t(threads);
        for (float angle : kAngles)
            for (float length : kLengths) {
                for (const KernelRect& rect : {whole.area, inner}) {
                    // Clipping keeps the source area inside the pixels that exist. Where it cuts,
                    // the area's edge is the image's edge, and that is where border pixels get
                    // repeated.
                    const KernelRect reach = motionReach(rect, length).intersected(whole.area);
                    // The data pointer belongs to the area's top left pixel, while the row step
                    // stays that of the whole image. A reach starting at (5, 32) would begin at
                    // element 32 * 150 + 5 = 4805.
                    const FloatArea src{px.data() + std::ptrdiff_t(reach.top) * w + reach.left, w, reach};
                    std::vector<float> out(std::size_t(rect.area()));
                    ASSERT_TRUE(motionBlurRectCore(src, rect, angle, length, out.data(), rect.width(), {}));
                    EXPECT_TRUE(sameBits(out, wholeBufferBlur(src, rect, angle, length)))
                        << threads << " threads, angle " << angle << ", length " << length << ", rect " << rect.left;
                }
            }
    }
}

// Channels keep their own sample type until stored; results equal reading as
// floats, blurring the whole buffer, scaling and storing.
TEST(MotionBanded, ChannelsOfEverySampleTypeEqualTheWholeBufferBlur)
{
    const int w = 90, h = 260;
    const IRect rect(5, 11, 80, 250);
    const KernelRect kr{rect.left, rect.top, rect.right, rect.bottom};
    std::mt19937 rng(5);
    struct Case {
        ChannelType in, out;
    };
    const Case cases[] = {{kTypeU8, kTypeU8},
                          {kTypeU16, kTypeU16},
                          {kTypeFloat, kTypeFloat},
                          {kTypeU16, kTypeU8},
                          {kTypeU8, kTypeFloat}};
    const Threads t(2);
    for (const Case& c : cases)
        for (float angle : {0.0f, 33.0f, 135.0f})
            for (float length : {5.0f, 24.0f}) {
                PixelPlane src(kSetGray, c.in, ISize{w, h});
                DataChannel& s = *src.writableChannel(kChGray);
                std::vector<float> values(std::size_t(w) * h);
                // Integer samples are whole numbers over the full range: 16-bit ones are multiples
                // of 257, so 255 becomes 65535. Float samples run from 0 to 1 in steps of 1/999.
                for (float& v : values)
                    v = c.in == kTypeFloat ? float(rng() % 1000) / 999.0f
                                           : float(rng() % 256) * (c.in == kTypeU16 ? 257.0f : 1.0f);
                writeChannelFloat(s, src.rect(), values.data(), w, StoreRule::RoundHalfAway);

                PixelPlane dst(kSetGray, c.out, ISize{w, h});
                ASSERT_TRUE(motionBlurChannelRect(s, *dst.writableChannel(kChGray), rect, angle, length, {}));

                const KernelRect reach = motionReach(kr, length).intersected({0, 0, w, h});
                const IRect reachRect(reach.left, reach.top, reach.right, reach.bottom);
                std::vector<float> in(std::size_t(reach.area()));
                readChannelFloat(s, reachRect, in.data(), reach.width());
                std::vector<float> expected = wholeBufferBlur({in.data(), reach.width(), reach}, kr, angle, length);
                // The blur works on the input's scale, so a change of type needs a factor before
                // storing: 255 / 65535 = 1/257 from 16 to 8 bits, and 1/255 from 8 bits to float.
                if (c.in != c.out) {
                    const auto maxOf = [](ChannelType t) {
                        return t == kTypeU8 ? 255.0f : t == kTypeU16 ? 65535.0f : 1.0f;
                    };
                    for (float& v : expected)
                        v *= maxOf(c.out) / maxOf(c.in);
                }
                PixelPlane want(kSetGray, c.out, ISize{w, h});
                writeChannelFloat(*want.writableChannel(kChGray), rect, expected.data(), rect.width(),
                                  StoreRule::RoundHalfAway);

                // Whole planes are read back, not just rect, so a pixel written outside the
                // rectangle would also show up as a difference.
                std::vector<float> got(std::size_t(w) * h), ref(std::size_t(w) * h);
                readChannelFloat(*dst.channel(kChGray), dst.rect(), got.data(), w);
                readChannelFloat(*want.channel(kChGray), want.rect(), ref.data(), w);
                EXPECT_TRUE(sameBits(got, ref))
                    << int(c.in) << "->" << int(c.out) << " angle " << angle << " length " << length;
            }
}
