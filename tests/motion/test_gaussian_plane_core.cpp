/*
 * Drives the plane blur core directly, through views whose callbacks look up channels by id. The
 * tests cover how alpha weights the colours, the plain path for uniform alpha, shared constant
 * tiles, in-place against copied results, and what a cancel between channels leaves behind.
 * Passing one view as both source and destination, with the flag after them set to true, blurs in
 * place.
 */
#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"
#include "filters/gaussian/GaussianBlurPlaneCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Filters;

namespace {

// Holds the channels in a map, whose elements keep their addresses, so pointers and references
// handed out by a view stay valid while the plane lives.
struct TestPlane {
    std::map<ChannelId, DataChannel> ch;
    TestPlane(ISize s, ChannelType t, std::initializer_list<ChannelId> ids)
    {
        for (ChannelId id : ids)
            ch.emplace(id, DataChannel(s, t));
    }
    GaussianPlaneView view()
    {
        // The lambdas capture this, so the plane must outlive the view and must not move. Reading
        // an absent channel yields null, while asking to write one throws from map::at.
        return {[this](ChannelId id) -> const DataChannel* {
                    auto it = ch.find(id);
                    return it == ch.end() ? nullptr : &it->second;
                },
                [this](ChannelId id) -> DataChannel& { return ch.at(id); }};
    }
    // T must match the channel's sample type, because the raw sample is read straight into v with
    // a row stride of sizeof(T). The same holds for set.
    template <class T>
    T at(ChannelId id, int x, int y)
    {
        T v{};
        getData(ch.at(id), IRect(x, y, x + 1, y + 1), &v, sizeof(T));
        return v;
    }
    template <class T>
    void set(ChannelId id, const IRect& r, T v)
    {
        ch.at(id).fill(r, &v);
    }
};

} // namespace

// One opaque red square on a transparent (black) plane: near its edge the
// colour stays red while alpha fades; where nothing is covered colour is 0.
TEST(GaussianPlane, AlphaGivesNoDarkFringe)
{
    for (ChannelType t : {kTypeU8, kTypeFloat}) {
        TestPlane p(ISize{200, 200}, t, {kChRed, kChGreen, kChAlpha});
        if (t == kTypeU8) {
            p.set<std::uint8_t>(kChRed, IRect(80, 80, 120, 120), 255);
            p.set<std::uint8_t>(kChAlpha, IRect(80, 80, 120, 120), 255);
        } else {
            p.set<float>(kChRed, IRect(80, 80, 120, 120), 1.0f);
            p.set<float>(kChAlpha, IRect(80, 80, 120, 120), 1.0f);
        }
        // The mask passed below has four bits set but the plane holds three channels, so the core
        // has to cope with a requested channel that is absent.
        auto v = p.view();
        if (t == kTypeU8)
            gaussianBlurPlaneCore<std::uint8_t>(v, v, true, 4.0f, 4.0f, IRect(0, 0, 200, 200), 0x201C,
                                                IRect(0, 0, 200, 200), nullptr, true, true);
        else
            gaussianBlurPlaneCore<float>(v, v, true, 4.0f, 4.0f, IRect(0, 0, 200, 200), 0x201C, IRect(0, 0, 200, 200),
                                         nullptr, true, true);
        const double maxV = t == kTypeU8 ? 255.0 : 1.0;
        auto get = [&](ChannelId id, int x, int y) {
            return t == kTypeU8 ? double(p.at<std::uint8_t>(id, x, y)) : double(p.at<float>(id, x, y));
        };
        // Just outside the square: alpha partly there, colour fully red.
        EXPECT_GT(get(kChAlpha, 122, 100), 0.05 * maxV);
        // The square ends at column 119, so column 122 lies 2.5 samples past its edge. With sigma
        // 4 about 27% of the kernel still falls on the square, well between the two limits.
        EXPECT_LT(get(kChAlpha, 122, 100), 0.6 * maxV);
        EXPECT_NEAR(get(kChRed, 122, 100), maxV, 0.01 * maxV + 0.5);
        // Far away: nothing covered, colour 0 and never NaN.
        EXPECT_EQ(get(kChRed, 5, 5), 0.0);
        EXPECT_EQ(get(kChAlpha, 5, 5), 0.0);
        // Green was never filled, so it must stay 0 even under full alpha.
        EXPECT_EQ(get(kChGreen, 100, 100), 0.0);
    }
}

TEST(GaussianPlane, UniformAlphaIsCopiedAndColoursBlurPlainly)
{
    TestPlane src(ISize{128, 128}, kTypeFloat, {kChGray, kChAlpha}),
        dst(ISize{128, 128}, kTypeFloat, {kChGray, kChAlpha});
    src.set<float>(kChAlpha, IRect(0, 0, 128, 128), 0.5f);
    // The step lies between columns 63 and 64. By symmetry the mean of those two blurred samples
    // is 0.5, whatever the exact kernel shape.
    src.set<float>(kChGray, IRect(0, 0, 64, 128), 1.0f);
    auto sv = src.view(), dv = dst.view();
    gaussianBlurPlaneCore<float>(sv, dv, false, 3.0f, 3.0f, IRect(0, 0, 128, 128), 0x2002, IRect(0, 0, 128, 128),
                                 nullptr, true, true);
    float a = 0;
    ASSERT_TRUE(dst.ch.at(kChAlpha).isUniform(&a));
    EXPECT_EQ(a, 0.5f);
    EXPECT_NEAR(0.5f * (dst.at<float>(kChGray, 63, 50) + dst.at<float>(kChGray, 64, 50)), 0.5f, 0.01f); // plain blur
    EXPECT_NEAR(dst.at<float>(kChGray, 10, 50), 1.0f, 1e-5f);
}

TEST(GaussianPlane, ConstantPlaneStaysUniformAndInPlaceEqualsCopy)
{
    TestPlane p(ISize{300, 200}, kTypeU16, {kChRed, kChGreen, kChBlue});
    p.set<std::uint16_t>(kChRed, IRect(0, 0, 300, 200), 40000);
    p.set<std::uint16_t>(kChGreen, IRect(0, 0, 300, 200), 1234);
    p.set<std::uint16_t>(kChBlue, IRect(100, 50, 200, 150), 65535);
    TestPlane copy(ISize{300, 200}, kTypeU16, {kChRed, kChGreen, kChBlue});
    auto pv = p.view(), cv = copy.view();
    // The copy has to be made first, since the second call overwrites the samples that both calls
    // read.
    gaussianBlurPlaneCore<std::uint16_t>(pv, cv, false, 7.0f, 2.0f, IRect(0, 0, 300, 200), kSetRGB,
                                         IRect(0, 0, 300, 200), nullptr, true, true);
    gaussianBlurPlaneCore<std::uint16_t>(pv, pv, true, 7.0f, 2.0f, IRect(0, 0, 300, 200), kSetRGB,
                                         IRect(0, 0, 300, 200), nullptr, true, true);
    std::uint16_t u = 0;
    ASSERT_TRUE(p.ch.at(kChRed).isUniform(&u));
    EXPECT_EQ(u, 40000);
    // At 300 by 200 the last tile column is 44 wide and the last tile row 8 high, and these
    // partial tiles must share the constant tile too.
    for (int n = 1; n < p.ch.at(kChRed).tileCount(); ++n)
        EXPECT_EQ(p.ch.at(kChRed).tileAt(n), p.ch.at(kChRed).tileAt(0));
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        std::vector<std::uint16_t> a(300 * 200), b(300 * 200);
        // The stride is in bytes: 300 samples of 2 bytes make 600.
        getData(p.ch.at(id), IRect(0, 0, 300, 200), a.data(), 600);
        getData(copy.ch.at(id), IRect(0, 0, 300, 200), b.data(), 600);
        EXPECT_EQ(a, b) << id;
    }
}

TEST(GaussianPlane, CancelDuringSecondChannelKeepsFirstAndAlpha)
{
    TestPlane p(ISize{128, 128}, kTypeFloat, {kChRed, kChGreen, kChAlpha});
    p.set<float>(kChRed, IRect(0, 0, 64, 128), 1.0f);
    p.set<float>(kChGreen, IRect(0, 0, 64, 128), 1.0f);
    p.set<float>(kChAlpha, IRect(0, 0, 128, 128), 1.0f);
    // This corner makes alpha vary, so it can't take the shortcut for uniform alpha and would
    // really be blurred.
    p.set<float>(kChAlpha, IRect(0, 0, 10, 10), 0.5f);
    ProgressData progress;
    int calls = 0;
    GaussianPlaneView v = p.view();
    // The original callback is saved before it is replaced. Calling v.writable from inside the new
    // lambda would recurse without end.
    auto plainWritable = v.writable;
    v.writable = [&](ChannelId id) -> DataChannel& {
        if (id == kChGreen)
            progress.requestCancel(); // the user cancels as the second channel starts
        ++calls;
        return plainWritable(id);
    };
    gaussianBlurPlaneCore<float>(v, v, true, 3.0f, 3.0f, IRect(0, 0, 128, 128), 0x200C, IRect(0, 0, 128, 128),
                                 &progress, true, true);
    // Alpha is 1 around the red step, so weighting changes nothing there and the two samples again
    // average 0.5. Red must therefore be finished before green is requested.
    EXPECT_NEAR(0.5f * (p.at<float>(kChRed, 63, 60) + p.at<float>(kChRed, 64, 60)), 0.5f,
                0.01f);                           // first channel blurred
    // Sample (3, 3) is close enough to the surrounding ones that a blurred alpha would no longer
    // be exactly 0.5.
    EXPECT_EQ(p.at<float>(kChAlpha, 3, 3), 0.5f); // alpha not replaced
}
