// Gradient fills of shapes: the pool's cache renders a gradient only when
// its inputs change, the stroke plane is recoloured only on a colour change,
// document-fixed gradients stay put, stop opacities reach the alpha, and the
// stroke blend matches a source-over computed in doubles.
#include "ShapesFixture.h"

#include "cmm/ProcessorFactory.h"
#include "document/blend/CombineWithAlpha.h"
#include "document/vector/ShapesGradientFill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace ShapesTest;

namespace {

// The address serves as the identity of a rendering: an unchanged pointer means that the cached
// plane was kept. The tests read slot 0 for a gradient that follows the shape and slot 1 for one
// fixed to the document.
const DataChannel* slotRed(PlanePool& pool, int slot)
{
    return GetShapesLayerFillCache(pool).slotPlanes[slot].channel(kChRed);
}

// A 100 by 60 rectangle with a gradient fill. Dither is off, so the samples depend on the gradient
// alone and can be compared exactly.
SharedPtr<ShapesLayerData> gradientShape(DPoint origin, ChannelType type = kTypeU8)
{
    auto h = holderOf(rectPath(0, 0, 100, 60), origin, type);
    h->fill.mode = ShapeFill::GradientFill;
    h->fill.params.dither = false;
    return h;
}

// Reads one pixel into a single byte, so the channel must hold 8-bit samples; a wider type would
// overrun v.
uint8_t sampleAt(const PixelPlane& p, ChannelId id, int x, int y)
{
    uint8_t v = 0;
    getData(*p.channel(id), IRect{x, y, x + 1, y + 1}, &v, 1);
    return v;
}

} // namespace

TEST(ShapesGradient, RenderedOnceAndStrokeRecolouredAlone)
{
    PlanePool pool;
    auto h = gradientShape({10, 10});
    h->stroke.mode = 1;
    h->stroke.width = 4;
    h->Render({400, 300}, pool, nullptr);
    // Black on the left, white on the right of the shape.
    const int m = int(StrokeMargin(h->stroke));
    // The path starts m pixels into the plane, so path column 8 of 100 lies at m + 8. The ramp is
    // near 8% of 255 there, about 20, and near 92%, about 235, at the other sample.
    EXPECT_LT(sampleAt(h->plane, kChRed, m + 8, m + 30), 40);
    EXPECT_GT(sampleAt(h->plane, kChRed, m + 92, m + 30), 215);
    EXPECT_EQ(sampleAt(h->plane, kChAlpha, m + 50, m + 30), 255);

    // Holding the reference keeps this channel's memory in use. Otherwise a new rendering could be
    // given the same address, and the last comparison would prove nothing.
    const DataChannel::ptr_t first = GetShapesLayerFillCache(pool).slotPlanes[0].channelRef(kChRed);
    ASSERT_TRUE(first);
    h->Render({400, 300}, pool, nullptr);
    EXPECT_EQ(slotRed(pool, 0), first.get());

    // The stroke lies over the shape's edge: black, then red.
    const int edge = m; // the left edge of the path in plane pixels
    EXPECT_LT(sampleAt(h->plane, kChRed, edge, m + 30), 10);
    h->stroke.color = colorOf(Qt::red);
    h->Render({400, 300}, pool, nullptr);
    EXPECT_EQ(slotRed(pool, 0), first.get());
    EXPECT_EQ(sampleAt(GetShapesLayerFillCache(pool).strokePlane, kChRed, 0, 0), 255);
    EXPECT_GT(sampleAt(h->plane, kChRed, edge, m + 30), 245);
    EXPECT_EQ(sampleAt(h->plane, kChGreen, edge, m + 30), 0);

    // Another setting renders again.
    h->fill.params.angle = 90;
    h->Render({400, 300}, pool, nullptr);
    EXPECT_NE(slotRed(pool, 0), first.get());
}

TEST(ShapesGradient, DocumentFixedGradientStaysPut)
{
    PlanePool pool;
    auto h = gradientShape({50, 50});
    h->fill.alignWithLayer = false;
    h->Render({400, 300}, pool, nullptr);
    const DataChannel* slot = slotRed(pool, 1);
    ASSERT_TRUE(slot);
    EXPECT_EQ(GetShapesLayerFillCache(pool).slotPlanes[1].size(), (ISize{400, 300}));
    // Document pixels (110..140, 80): plane pixel = document - origin.
    std::vector<uint8_t> before;
    for (int x = 110; x < 140; x += 5)
        before.push_back(sampleAt(h->plane, kChRed, x - 50, 80 - 50));
    // Without a visible slope the comparison after the move would pass on any flat fill.
    EXPECT_LT(before.front(), before.back());

    // Document column 110 was plane column 60 and is now 50. The same slot is read at another
    // offset, so the samples must match exactly.
    h->origin = {60, 50};
    h->Render({400, 300}, pool, nullptr);
    EXPECT_EQ(slotRed(pool, 1), slot);
    std::vector<uint8_t> after;
    for (int x = 110; x < 140; x += 5)
        after.push_back(sampleAt(h->plane, kChRed, x - 60, 80 - 50));
    EXPECT_EQ(after, before);
}

// Both opacities are percentages and multiply: 50 and 50 give 0.25 * 255 = 63.75, so 64. All stops
// get the same opacity, so the place of the sample along the gradient doesn't matter, and a new
// pool for each row keeps cached planes out of it.
TEST(ShapesGradient, StopOpacityMultipliesAlpha)
{
    struct Row {
        int stopOpacity;
        int fillOpacity;
        int alpha;
    } rows[] = {{100, 100, 255}, {50, 100, 128}, {50, 50, 64}, {100, 0, 0}};
    for (const Row& r : rows) {
        PlanePool pool;
        auto h = gradientShape({0, 0});
        for (GradientStop& s : h->fill.gradient.stops)
            s.opacity = r.stopOpacity;
        h->fill.params.opacity = r.fillOpacity;
        h->Render({400, 300}, pool, nullptr);
        EXPECT_NEAR(sampleAt(h->plane, kChAlpha, 50, 30), r.alpha, 1) << r.stopOpacity << " " << r.fillOpacity;
    }
}

TEST(ShapesGradient, EmptyMaskCopiesNothing)
{
    PlanePool pool;
    auto h = gradientShape({0, 0});
    h->Render({400, 300}, pool, nullptr);
    DataChannel* a = h->plane.writableChannel(kChAlpha);
    a->fill(a->rect(), nullptr);
    DataChannel* red = h->plane.writableChannel(kChRed);
    const uint8_t seven = 7;
    // 7 is far from the mid grey the gradient has at the sampled centre, so a stray write would
    // show.
    red->fill(red->rect(), &seven);
    ComposeGradientFill({400, 300}, {0, 0}, h->fill, pool, nullptr, h->plane, a);
    EXPECT_EQ(sampleAt(h->plane, kChRed, 50, 30), 7);
    EXPECT_EQ(a->contentBounds(a->rect()).isEmpty(), true);
}

TEST(ShapesGradient, NewChannelSetOfTheSameTypeReallocates)
{
    InstallCMMProcessing(); // the stops are converted to Gray
    PlanePool pool;
    auto rgb = gradientShape({0, 0});
    rgb->Render({400, 300}, pool, nullptr);
    ASSERT_TRUE(GetShapesLayerFillCache(pool).slotPlanes[0].hasChannel(kChRed));

    auto gray = gradientShape({0, 0});
    // Same sample type and same pool, but another channel set. A cache that compared the type
    // alone would keep the RGB slot.
    gray->plane = PixelPlane(channelBit(kChGray) | channelBit(kChAlpha), kTypeU8, ISize{0, 0});
    gray->Render({400, 300}, pool, nullptr);
    const PixelPlane& slot = GetShapesLayerFillCache(pool).slotPlanes[0];
    EXPECT_TRUE(slot.hasChannel(kChGray));
    EXPECT_FALSE(slot.hasChannel(kChRed));
    EXPECT_GT(sampleAt(gray->plane, kChGray, 95, 30), 200); // white end of the gradient
}

namespace {

template <class T>
double maxOf()
{
    if constexpr (std::is_floating_point_v<T>)
        return 1.0;
    else
        return double(std::numeric_limits<T>::max());
}

template <class T>
void fillRandom(DataChannel& c, std::mt19937& rng)
{
    std::vector<T> v(std::size_t(c.width()) * c.height());
    std::uniform_real_distribution<double> u(0, 1);
    for (T& x : v)
        x = std::is_floating_point_v<T> ? T(u(rng)) : T(std::lround(u(rng) * maxOf<T>()));
    setData(c, c.rect(), v.data(), unsigned(c.width() * sizeof(T)));
}

template <class T>
std::vector<double> valuesOf(const DataChannel& c)
{
    std::vector<T> v(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), v.data(), unsigned(c.width() * sizeof(T)));
    std::vector<double> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = double(v[i]) / maxOf<T>();
    return out;
}

// T must be the C++ type that matches type, since the buffers are sized and strided by it. Samples
// are compared after scaling to 0 to 1, so unit is a bound on that scale. The largest error over
// all channels is gathered and tested once.
template <class T>
void checkSourceOver(ChannelType type, bool backdropAlpha, double unit)
{
    std::mt19937 rng(7);
    const ISize size{150, 90};
    const ChannelSet destSet = kSetRGB | (backdropAlpha ? channelBit(kChAlpha) : 0);
    PixelPlane X(destSet, type, size), Y(kRGBA, type, size);
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha}) {
        if (X.hasChannel(id))
            fillRandom<T>(*X.writableChannel(id), rng);
        fillRandom<T>(*Y.writableChannel(id), rng);
    }
    // CombineWithAlpha writes its result into X, so the backdrop must be copied first.
    const PixelPlane before(X);
    const float opacity = 0.7f;
    PlanePool pool;
    CombineWithAlpha(opacity, X, IRegion(IRect{0, 0, size.width, size.height}), destSet, Y, Y.channel(kChAlpha),
                     {0, 0}, {0, 0}, 2, true, pool, 0);

    const std::vector<double> sa = valuesOf<T>(*Y.channel(kChAlpha));
    std::vector<double> ba(sa.size(), 1.0);
    if (backdropAlpha)
        ba = valuesOf<T>(*before.channel(kChAlpha));
    double worst = 0;
    std::vector<double> outAlpha(sa.size());
    // With sa 0.5 the layer weighs 0.5 * 0.7 = 0.35; over a backdrop alpha of 0.4 the union is
    // 0.35 + 0.4 * 0.65 = 0.61.
    for (std::size_t i = 0; i < sa.size(); ++i)
        outAlpha[i] = sa[i] * opacity + ba[i] * (1 - sa[i] * opacity);
    if (backdropAlpha) {
        const std::vector<double> got = valuesOf<T>(*X.channel(kChAlpha));
        for (std::size_t i = 0; i < got.size(); ++i)
            worst = std::max(worst, std::fabs(got[i] - outAlpha[i]));
    }
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        const std::vector<double> cs = valuesOf<T>(*Y.channel(id)), cb = valuesOf<T>(*before.channel(id)),
                                  got = valuesOf<T>(*X.channel(id));
        for (std::size_t i = 0; i < got.size(); ++i) {
            const double as = sa[i] * opacity;
            // The sum is weighted by alpha and divided by the union. Continuing with cs 1 and cb
            // 0: 0.35 / 0.61 is about 0.57. Where the union is 0 the backdrop colour is expected
            // to remain.
            const double want = outAlpha[i] > 0 ? (cs[i] * as + cb[i] * ba[i] * (1 - as)) / outAlpha[i] : cb[i];
            worst = std::max(worst, std::fabs(got[i] - want));
        }
    }
    EXPECT_LE(worst, unit) << type << " " << backdropAlpha;
}

} // namespace

TEST(ShapesGradient, CombineWithAlphaIsSourceOver)
{
    // Over a backdrop with its own alpha (a shape's plane): one unit. Over
    // the opaque scratch backdrop the combiner's whole-pixel walk rounds the
    // weighted alpha once more: within one and a half units.
    for (const bool alpha : {true, false}) {
        // Counted in steps of the integer types and divided by their maximum below. The added 1e-9
        // covers rounding in the double arithmetic, so an error of exactly the allowed size still
        // passes.
        const double units = alpha ? 1.0 : 1.5;
        checkSourceOver<uint8_t>(kTypeU8, alpha, units / 255 + 1e-9);
        checkSourceOver<uint16_t>(kTypeU16, alpha, units / 65535 + 1e-9);
        checkSourceOver<float>(kTypeFloat, alpha, 1e-5);
    }
}
