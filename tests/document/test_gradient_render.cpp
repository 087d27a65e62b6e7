// The gradient renderer: every type, both reverse states and all four sample
// types against a brute-force double-precision reference; the rounding
// table; ends without extrapolation; dither; cairo's linear and radial
// gradients; stop colours against LittleCMS; masks, regions, shared planes,
// cancel, levels and memory.
#include "ColourEngine.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/ProfileManager.h"
#include "datastorage/TileMemory.h"
#include "document/vector/GradientRenderer.h"

#include <QFile>

#include <cairo.h>
#include <lcms2.h>
#include <malloc.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

constexpr ChannelSet kRGBA = ChannelSet(kSetRGB | channelBit(kChAlpha));

ColorExchange rgb(float r, float g, float b)
{
    ColorExchange c(2);
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    c.values[3] = 1;
    return c;
}

GradientStop stop(float position, ColorExchange color, int opacity = 100, bool hasColor = true,
                  bool hasOpacity = true)
{
    GradientStop s;
    s.position = position;
    s.color = color;
    s.opacity = opacity;
    s.hasColor = hasColor;
    s.hasOpacity = hasOpacity;
    return s;
}

// Four stops, one without a colour key and one without an opacity key.
Gradient mixedGradient()
{
    // Stop 1 lacks a colour key and stop 2 an opacity key. UpdateStops replaces the grey 0.5 and
    // the opacity 60 given here: red at 0.3 becomes 0.9 - 0.8 * 0.3 / 0.55, about 0.46.
    Gradient g;
    g.smoothness = 60;
    g.stops = {stop(0, rgb(0.9f, 0.1f, 0.2f), 100), stop(0.3f, rgb(0.5f, 0.5f, 0.5f), 20, false, true),
               stop(0.55f, rgb(0.1f, 0.8f, 0.3f), 60, true, false), stop(1, rgb(0.2f, 0.3f, 1.0f), 80)};
    g.UpdateStops();
    return g;
}

GradientGeometry geometry(int type, bool reverse = false)
{
    // The vector (80, 30) follows neither axis, so swapped or dropped x and y terms show. Across a
    // 150 by 90 plane the linear t runs from about -0.49 to 1.5, which covers both ends as well.
    GradientGeometry g;
    g.type = type;
    g.reverse = reverse;
    g.dither = 0;
    g.x0 = 30, g.y0 = 40, g.x1 = 110, g.y1 = 70;
    return g;
}

template <class D>
std::vector<D> pixels(const PixelPlane& p)
{
    // D must be the sample type of the plane's channels, as the buffer holds count() values of D
    // per pixel. Rows follow without gaps: channel c of pixel (x, y) is at (y * width + x) * count
    // + c.
    const PixelFormat f = p.pixelFormat();
    std::vector<D> v(std::size_t(p.width()) * std::size_t(p.height()) * std::size_t(f.count()));
    tGetData(p, p.rect(), v.data(), 0, f);
    return v;
}

ChannelType typeOf(uint8_t) { return kTypeU8; }
ChannelType typeOf(uint16_t) { return kTypeU16; }
ChannelType typeOf(float) { return kTypeFloat; }
ChannelType typeOf(double) { return kTypeDouble; }

// The renderer's rules in double precision, pixel by pixel.
template <class D>
struct Reference {
    // Held by reference, so the gradient must outlive this object; the geometry is a copy.
    const Gradient& g;
    GradientGeometry geo;
    PixelFormat format;
    // Channel c of stop i is at i * count + c, in the units of D: up to 255, up to 65535, or 0 to
    // 1.
    std::vector<double> table; // stop-major
    int level = 0;

    Reference(const Gradient& gradient, const GradientGeometry& geometry, const PixelPlane& plane, int lv = 0)
        : g(gradient), geo(geometry), format(plane.pixelFormat()), level(lv)
    {
        const int n = format.count();
        std::vector<uint8_t> px(std::size_t(format.pixelSize()));
        for (const GradientStop& s : g.stops) {
            std::fill(px.begin(), px.end(), 0);
            // The stop colours come from the engine's own converter, so this reference tests
            // geometry, interpolation and rounding, not the colour conversion itself.
            s.color.ConvertToPixel(format, ToProfile(plane.profile()), px.data(), GradientColorOptions());
            for (int c = 0; c < n; ++c) {
                D v;
                std::memcpy(&v, px.data() + format.offset(c), sizeof(D));
                table.push_back(double(v));
            }
            // The stop's opacity replaces whatever alpha the conversion wrote. Integer types
            // truncate: opacity 50 gives 127.5 and is kept as 127. For float the value passes
            // through single precision, to match what a float sample can hold.
            const int a = format.indexOf(kChAlpha);
            if (a >= 0) {
                const double o = s.opacity * 0.01;
                double& e = table[table.size() - std::size_t(n) + std::size_t(a)];
                e = std::is_same_v<D, uint8_t>    ? std::trunc(o * 255)
                    : std::is_same_v<D, uint16_t> ? std::trunc(o * 65535)
                    : std::is_same_v<D, float>    ? double(float(o))
                                                  : o;
            }
        }
    }

    double t(int x, int y) const
    {
        // Each level halves the points: 30 becomes 15 at level 1. Dividing by the squared length
        // makes the dot product with (ux, uy) equal 1 at the end point.
        const double s = std::ldexp(1.0, -level);
        const double mx = s * (geo.x1 - geo.x0), my = s * (geo.y1 - geo.y0), len = std::hypot(mx, my);
        const double ux = mx / (len * len), uy = my / (len * len);
        const double dx = x - geo.x0 * s, dy = y - geo.y0 * s;
        double v = 0;
        switch (geo.type) {
        case 0: v = dx * ux + dy * uy; break;
        case 3: v = std::fabs(dx * ux + dy * uy); break;
        case 1: v = std::hypot(dx, dy) / len; break;
        case 2: {
            // The angle from the gradient's direction, in turns. The difference of two atan2
            // results can be negative; adding 1 brings it into range, so -0.25 becomes 0.75.
            const double a = (std::atan2(dy, dx) - std::atan2(uy, ux)) / (2 * M_PI);
            v = a < 0 ? a + 1 : a;
            break;
        }
        // Distances along and across the line are added, each as a fraction of its length, so t =
        // 1 traces a diamond with corners one length from the start.
        case 4: v = std::fabs(dx * ux + dy * uy) + std::fabs(dx * uy - dy * ux); break;
        }
        // Reversal comes before the ends are tested in value(): t = -0.2 becomes 1.2 and takes the
        // last stop.
        return geo.reverse ? 1 - v : v;
    }

    double value(int x, int y, int c) const
    {
        const int n = format.count(), count = int(g.stops.size());
        const double tv = t(x, y);
        // Written as a negation so that a NaN also takes the first stop.
        if (!(tv > 0))
            return table[std::size_t(c)];
        if (tv >= 1)
            return table[std::size_t(count - 1) * n + c];
        // k becomes the last stop strictly before t, so a t equal to a stop's position belongs to
        // the span that ends there. The loop ends at count - 2 so that k + 1 exists.
        int k = 0;
        for (int i = 0; i <= count - 2; ++i)
            if (g.stops[i].position < tv)
                k = i;
        const bool alpha = format.pair(c).id == kChAlpha;
        auto has = [&](int i) { return alpha ? g.stops[i].hasOpacity : g.stops[i].hasColor; };
        // Colour and alpha look for their keys separately. For mixedGradient at t = 0.4, k is 1:
        // colour runs from stop 0 to stop 2 with q = 0.4 / 0.55, about 0.73, while alpha runs from
        // stop 1 to stop 3 with q = 0.1 / 0.7, about 0.14.
        int lo = k, hi = k + 1;
        while (lo > 0 && !has(lo))
            --lo;
        while (hi < count - 1 && !has(hi))
            ++hi;
        const double q = (tv - g.stops[lo].position) / (double(g.stops[hi].position) - g.stops[lo].position);
        const double s = g.smoothness * 0.01;
        // Smoothness mixes the straight line with the curve: q = 0.25 at smoothness 60 gives 0.4 *
        // 0.25 + 0.6 * 0.15625 = 0.19375.
        const double w = (1 - s) * q + s * q * q * (3 - 2 * q);
        return (1 - w) * table[std::size_t(lo) * n + c] + w * table[std::size_t(hi) * n + c];
    }

    double stored(int x, int y, int c) const
    {
        const double v = value(x, y, c);
        if constexpr (std::is_integral_v<D>) {
            const double top = std::is_same_v<D, uint8_t> ? 255 : 65535;
            // Halves round away from zero, 127.5 to 128, unlike the truncated opacities in the
            // table. Dither is not modelled here.
            return std::clamp(std::round(v), 0.0, top);
        } else {
            return std::clamp(v, 0.0, 1.0);
        }
    }
};

template <class D>
void checkAgainstReference(int type, bool reverse)
{
    const Gradient g = mixedGradient();
    PixelPlane plane(kRGBA, typeOf(D()), ISize{150, 90});
    const GradientGeometry geo = geometry(type, reverse);
    RenderGradient(plane, g, geo, IRegion(plane.rect()), nullptr, 0, nullptr);
    const Reference<D> ref(g, geo, plane);
    const std::vector<D> got = pixels<D>(plane);
    // One unit lets an integer sample near a half round the other way; floating samples must agree
    // to 1e-5.
    const double tolerance = std::is_integral_v<D> ? 1.0 : 1e-5;
    int bad = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 150; ++x)
            for (int c = 0; c < 4; ++c) {
                const double expected = ref.stored(x, y, c);
                const double ours = double(got[(std::size_t(y) * 150 + x) * 4 + c]);
                // The && makes bad count just the samples out of tolerance, and the first five are
                // reported, so one wrong formula does not print thousands of lines.
                if (std::fabs(ours - expected) > tolerance && bad++ < 5)
                    ADD_FAILURE() << "type " << type << " reverse " << reverse << " at " << x << "," << y
                                  << " channel " << c << ": " << ours << " expected " << expected;
            }
}

TEST(GradientRender, EveryTypeAgainstTheReference)
{
    // Type 5 matches no case in the reference's switch, so the plain picture is filled with the
    // first stop and the reversed one with the last.
    for (int type = 0; type <= 5; ++type) // 5: no type, t = 0 everywhere
        for (bool reverse : {false, true}) {
            checkAgainstReference<uint8_t>(type, reverse);
            checkAgainstReference<uint16_t>(type, reverse);
            checkAgainstReference<float>(type, reverse);
            checkAgainstReference<double>(type, reverse);
        }
}

TEST(GradientRender, RoundingTable)
{
    struct Case {
        int smoothness;
        uint8_t at[3];
    };
    // Black to white at smoothness 100: 0.15625 * 255 = 39.8, then 127.5 and 215.2, are stored as
    // 40, 128 and 215. At smoothness 0, 63.75, 127.5 and 191.25 become 64, 128 and 191.
    for (const Case& c : {Case{100, {40, 128, 215}}, Case{0, {64, 128, 191}}}) {
        Gradient g;
        g.smoothness = c.smoothness;
        PixelPlane plane(ChannelSet(kSetRGB), kTypeU8, ISize{8, 1});
        GradientGeometry geo;
        geo.x1 = 4; // t = x / 4
        RenderGradient(plane, g, geo, IRegion(plane.rect()), nullptr, 0, nullptr);
        const std::vector<uint8_t> px = pixels<uint8_t>(plane);
        for (int i = 0; i < 3; ++i)
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_EQ(px[std::size_t(i + 1) * 3 + ch], c.at[i]) << c.smoothness << " t " << (i + 1) * 0.25;
        // Pixels 0, 4 and 7 have t = 0, 1 and 1.75; the last one stays at 255 because t beyond the
        // end is not extrapolated.
        EXPECT_EQ(px[0], 0);
        EXPECT_EQ(px[4 * 3], 255);
        EXPECT_EQ(px[7 * 3], 255);
    }
}

// Stops' opacities fill Alpha whatever the colours' own alpha; pixels beyond
// either end take the end stops exactly, also with dither, and dither moves
// inner pixels by at most one unit.
template <class D>
void checkEndsAndDither()
{
    Gradient g = mixedGradient();
    // If this alpha reached the plane, the first pixel's fourth sample would be about 51 in 8 bits
    // instead of 255.
    g.stops[0].color.values[3] = 0.2f;
    g.stops[0].opacity = 100;
    PixelPlane plain(kRGBA, typeOf(D()), ISize{140, 70});
    PixelPlane noisy(kRGBA, typeOf(D()), ISize{140, 70});
    GradientGeometry geo;
    // t = (x - 20) / 80, so columns up to 20 and from 100 on take an end stop, with 79 inner
    // columns between them.
    geo.x0 = 20, geo.y0 = 0, geo.x1 = 100, geo.y1 = 0;
    RenderGradient(plain, g, geo, IRegion(plain.rect()), nullptr, 0, nullptr);
    geo.dither = 1;
    RenderGradient(noisy, g, geo, IRegion(noisy.rect()), nullptr, 0, nullptr);
    const Reference<D> ref(g, geo, plain);
    const std::vector<D> a = pixels<D>(plain), b = pixels<D>(noisy);
    const D opaque = std::is_same_v<D, uint8_t> ? D(255) : std::is_same_v<D, uint16_t> ? D(65535) : D(1);
    EXPECT_EQ(a[3], opaque);
    int moved = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 140; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::size_t i = (std::size_t(y) * 140 + x) * 4 + c;
                if (x <= 20 || x >= 100) {
                    const int end = x <= 20 ? 0 : 3;
                    EXPECT_EQ(double(a[i]), ref.table[std::size_t(end) * 4 + c]) << x;
                    EXPECT_EQ(a[i], b[i]) << x;
                } else {
                    // Floating planes get no dither, so their bound is zero.
                    EXPECT_LE(std::fabs(double(a[i]) - double(b[i])), std::is_integral_v<D> ? 1.0 : 0.0) << x;
                    moved += a[i] != b[i];
                }
            }
    // The inner columns hold 79 * 70 * 4 = 22120 samples. The one-unit bound would also pass if
    // dither did nothing; this count shows that it moves samples.
    if (std::is_integral_v<D>)
        EXPECT_GT(moved, 100);
    else
        EXPECT_EQ(moved, 0);
}

TEST(GradientRender, EndsAlphaAndDither)
{
    checkEndsAndDither<uint8_t>();
    checkEndsAndDither<uint16_t>();
    checkEndsAndDither<float>();
}

TEST(GradientRender, AgreesWithCairo)
{
    Gradient g;
    // Cairo blends linearly between colour stops, so the two can be compared only with smoothness
    // 0.
    g.smoothness = 0;
    g.stops = {stop(0, rgb(0.9f, 0.2f, 0.1f)), stop(0.4f, rgb(0.1f, 0.7f, 0.4f)), stop(1, rgb(0.3f, 0.2f, 0.95f))};
    constexpr int W = 200, H = 120;
    for (int type : {GradientLinear, GradientRadial}) {
        GradientGeometry geo;
        geo.type = type;
        if (type == GradientLinear)
            geo.x0 = 20, geo.y0 = 30, geo.x1 = 180, geo.y1 = 90;
        else
            geo.x0 = 100, geo.y0 = 60, geo.x1 = 170, geo.y1 = 60;
        PixelPlane plane(kRGBA, kTypeU8, ISize{W, H});
        RenderGradient(plane, g, geo, IRegion(plane.rect()), nullptr, 0, nullptr);
        const std::vector<uint8_t> ours = pixels<uint8_t>(plane);

        // Cairo samples pixel centres: its points move by half a pixel.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        cairo_t* cr = cairo_create(s);
        // The radial pattern uses two concentric circles, of radius 0 and of the vector's length,
        // which gives t = distance / length.
        cairo_pattern_t* p =
            type == GradientLinear
                ? cairo_pattern_create_linear(geo.x0 + 0.5, geo.y0 + 0.5, geo.x1 + 0.5, geo.y1 + 0.5)
                : cairo_pattern_create_radial(geo.x0 + 0.5, geo.y0 + 0.5, 0, geo.x0 + 0.5, geo.y0 + 0.5,
                                              std::hypot(geo.x1 - geo.x0, geo.y1 - geo.y0));
        for (const GradientStop& st : g.stops)
            cairo_pattern_add_color_stop_rgb(p, st.position, st.color.values[0], st.color.values[1],
                                             st.color.values[2]);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, p);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        // Cairo may hold drawing back, so the flush must come before the pixel memory is read.
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        int worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // ARGB32 is a 32-bit word in native byte order with alpha on top, so the channels
                // are taken by shifts and not by byte offsets. The stops are opaque, so cairo's
                // premultiplied values equal the plain ones.
                uint32_t argb;
                std::memcpy(&argb, data + std::size_t(y) * stride + std::size_t(x) * 4, 4);
                const int theirs[3] = {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(int(ours[(std::size_t(y) * W + x) * 4 + c]) - theirs[c]));
            }
        EXPECT_LE(worst, 2) << (type == GradientLinear ? "linear" : "radial");
        cairo_pattern_destroy(p);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
}

double deltaE(const cmsCIELab& a, const cmsCIELab& b) { return std::hypot(a.L - b.L, a.a - b.a, a.b - b.b); }

// Stop colours in CMYK and Lab reach an sRGB plane as LittleCMS converts
// them (perceptual with black point compensation), within the colour
// engine's own bounds: 4 ΔE76 through tables, 1.5 through matrix shapers.
TEST(GradientRender, StopColoursAgreeWithLittleCms)
{
    RegisterProfileResources();
    cManagerCMM_Profile* manager = cManagerCMM_Profile::instance();
    QFile f(QString::fromLatin1(kCMYKResource));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    cmsHPROFILE cmyk = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    ASSERT_TRUE(cmyk);

    // Kind 3 keeps four inks as fractions in values[0] to [3], which moves alpha to values[4].
    ColorExchange c(3);
    const float ink[4] = {0.1f, 0.6f, 0.3f, 0.05f};
    std::copy(ink, ink + 4, c.values);
    c.values[4] = 1;
    const ColorExchange l = ColorExchange::FromLab(sCIELab{60.0f, 30.0f, -40.0f});
    Gradient g;
    g.stops = {stop(0, c), stop(1, l)};
    PixelPlane plane(ChannelSet(kSetRGB), kTypeU8, ISize{64, 4}, manager->GetProfile(QStringLiteral("*sRGB")));
    GradientGeometry geo;
    // Pixel 0 lies before the start and pixel 60 past the end, so the samples compared below are
    // pure stop colours with no interpolation in them.
    geo.x0 = 10, geo.x1 = 50;
    RenderGradient(plane, g, geo, IRegion(plane.rect()), nullptr, 0, nullptr);
    const std::vector<uint8_t> px = pixels<uint8_t>(plane);

    auto toSrgb = [&](cmsHPROFILE from, cmsUInt32Number type, const void* in) {
        uint8_t out[3];
        cmsHTRANSFORM t =
            cmsCreateTransform(from, type, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION);
        cmsDoTransform(t, in, out, 1);
        cmsDeleteTransform(t);
        return std::vector<uint8_t>(out, out + 3);
    };
    // Both results go back through the same sRGB to Lab transform, so the distance compares 8-bit
    // colours on equal terms.
    auto seen = [&](const uint8_t* rgb8) {
        cmsCIELab v;
        cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
        cmsDoTransform(t, rgb8, &v, 1);
        cmsDeleteTransform(t);
        return v;
    };
    // LittleCMS takes floating-point CMYK in percent: the ink fraction 0.1 above is 10 here.
    const double inkPercent[4] = {10, 60, 30, 5};
    const std::vector<uint8_t> cmykTheirs = toSrgb(cmyk, TYPE_CMYK_DBL, inkPercent);
    const cmsCIELab labIn{60, 30, -40};
    const std::vector<uint8_t> labTheirs = toSrgb(lab, TYPE_Lab_DBL, &labIn);
    EXPECT_LE(deltaE(seen(&px[0]), seen(cmykTheirs.data())), 4.0);
    EXPECT_LE(deltaE(seen(&px[60 * 3]), seen(labTheirs.data())), 1.5);
    cmsCloseProfile(cmyk);
    cmsCloseProfile(srgb);
    cmsCloseProfile(lab);
}

// A plane filled with 7 in every channel.
PixelPlane sevens(ChannelSet set, ISize size)
{
    // The 7s mark pixels that must stay unpainted. Four values are given, so the set may have at
    // most four channels.
    PixelPlane p(set, kTypeU8, size);
    const uint8_t v[4] = {7, 7, 7, 7};
    p.fill(p.rect(), v, p.pixelFormat());
    return p;
}

TEST(GradientRender, MasksRegionsAndSharedPlanes)
{
    const Gradient g = mixedGradient();
    const GradientGeometry geo = geometry(GradientRadial);
    PixelPlane full(kRGBA, kTypeU8, ISize{128, 64});
    RenderGradient(full, g, geo, IRegion(full.rect()), nullptr, 0, nullptr);
    const std::vector<uint8_t> painted = pixels<uint8_t>(full);

    // Mask: the left tile zero throughout, the right one a checkerboard.
    DataChannel mask(ISize{128, 64}, kTypeU8);
    std::vector<uint8_t> m(64 * 64);
    // The selected samples are 200, not 255, yet the test below expects the painted value in full:
    // the mask chooses pixels and does not blend them.
    for (int i = 0; i < 64 * 64; ++i)
        m[std::size_t(i)] = ((i % 64 + i / 64) % 2) ? 200 : 0;
    setData(mask, IRect{64, 0, 128, 64}, m.data(), 64);

    PixelPlane plane = sevens(kRGBA, ISize{128, 64});
    const PixelPlane keep = plane; // shares its channels
    RenderGradient(plane, g, geo, IRegion(plane.rect()), &mask, 0, nullptr);
    // Equal pointers show that the tile is still shared, which equal pixel values alone would not.
    EXPECT_EQ(plane.channel(kChRed)->tileAt(0), keep.channel(kChRed)->tileAt(0)); // zero mask tile skipped
    std::vector<uint8_t> got = pixels<uint8_t>(plane);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::size_t i = (std::size_t(y) * 128 + x) * 4 + c;
                const bool selected = x >= 64 && (x - 64 + y) % 2;
                EXPECT_EQ(got[i], selected ? painted[i] : 7) << x << "," << y;
            }
    // The right tile was shared as well, so the renderer has to detach it before writing;
    // otherwise the paint would show up in this copy.
    for (uint8_t v : pixels<uint8_t>(keep))
        ASSERT_EQ(v, 7);

    // A float mask: a NaN sample selects its pixel, zero does not.
    DataChannel fmask(ISize{128, 64}, kTypeFloat);
    // The samples cover pixels 0 to 2 of the first row. The checks below read red at steps of
    // four, and pixel 3, whose mask was never set, stays 7.
    const float samples[3] = {0.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f};
    setData(fmask, IRect{0, 0, 3, 1}, samples, sizeof samples);
    PixelPlane fp = sevens(kRGBA, ISize{128, 64});
    RenderGradient(fp, g, geo, IRegion(fp.rect()), &fmask, 0, nullptr);
    got = pixels<uint8_t>(fp);
    EXPECT_EQ(got[0], 7);
    EXPECT_EQ(got[4], painted[4]);
    EXPECT_EQ(got[8], painted[8]);
    EXPECT_EQ(got[12], 7);

    // A region on a shared plane: outside it the pixels stay, the sharer
    // keeps everything.
    PixelPlane part = sevens(kRGBA, ISize{128, 64});
    const PixelPlane sharer = part;
    IRegion region(IRect{10, 5, 50, 40});
    region.add(IRect{100, 50, 200, 200}); // reaches outside the plane
    RenderGradient(part, g, geo, region, nullptr, 0, nullptr);
    got = pixels<uint8_t>(part);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            // Right and bottom edges are excluded. The second rectangle is cut at the plane's 128
            // by 64, so it needs no upper bound here.
            const bool inside = (x >= 10 && x < 50 && y >= 5 && y < 40) || (x >= 100 && y >= 50);
            const std::size_t i = (std::size_t(y) * 128 + x) * 4;
            EXPECT_EQ(got[i], inside ? painted[i] : 7) << x << "," << y;
        }
    for (uint8_t v : pixels<uint8_t>(sharer))
        ASSERT_EQ(v, 7);

    // Nothing for an empty region or a plane of mixed sample types.
    PixelPlane untouched = sevens(kRGBA, ISize{64, 64});
    RenderGradient(untouched, g, geo, IRegion(), nullptr, 0, nullptr);
    for (uint8_t v : pixels<uint8_t>(untouched))
        ASSERT_EQ(v, 7);
    PixelFormat mixed(ChannelSet(kSetRGB), kTypeU8);
    // Three 8-bit channels and a 16-bit alpha take 5 bytes per pixel, hence the buffer size 64 *
    // 64 * 5. The comparison covers the raw bytes, so a change to either sample type would show.
    mixed.append(kChAlpha, kTypeU16);
    PixelPlane odd(mixed, ISize{64, 64});
    const std::vector<uint8_t> before(std::size_t(64 * 64 * 5), 3);
    tSetData(odd, odd.rect(), before.data(), 0, mixed);
    RenderGradient(odd, g, geo, IRegion(odd.rect()), nullptr, 0, nullptr);
    std::vector<uint8_t> after(before.size());
    tGetData(odd, odd.rect(), after.data(), 0, mixed);
    EXPECT_EQ(after, before);
}

// Cancels when the first tile has been counted.
class CancelAfterFirstTile : public ProgressData {
public:
    void Step() override
    {
        // The base call comes first so that the tile is counted; the request then stops the
        // renderer before the next tile.
        ProgressData::Step();
        requestCancel();
    }
};

TEST(GradientRender, CancelAndLevels)
{
    const Gradient g = mixedGradient();
    const GradientGeometry geo = geometry(GradientLinear);
    PixelPlane full(kRGBA, kTypeU8, ISize{256, 64});
    RenderGradient(full, g, geo, IRegion(full.rect()), nullptr, 0, nullptr);
    const std::vector<uint8_t> painted = pixels<uint8_t>(full);

    PixelPlane plane = sevens(kRGBA, ISize{256, 64});
    CancelAfterFirstTile progress;
    RenderGradient(plane, g, geo, IRegion(plane.rect()), nullptr, 0, &progress);
    std::vector<uint8_t> got = pixels<uint8_t>(plane);
    // The plane is four tiles in a row, and just the leftmost may be painted. This relies on tiles
    // being painted one after another from the left. Green in the first row is compared.
    for (int x = 0; x < 256; ++x)
        EXPECT_EQ(got[std::size_t(x) * 4 + 1], x < 64 ? painted[std::size_t(x) * 4 + 1] : 7) << x;

    PixelPlane before = sevens(kRGBA, ISize{256, 64});
    ProgressData cancelled;
    cancelled.requestCancel();
    RenderGradient(before, g, geo, IRegion(IRect{0, 0, 256, 32}), nullptr, 0, &cancelled);
    for (uint8_t v : pixels<uint8_t>(before))
        ASSERT_EQ(v, 7);

    // Level 1 is the level-0 picture at half size.
    for (int type = 0; type <= 4; ++type) {
        const GradientGeometry tg = geometry(type);
        // Pixel (x, y) of level 1 must equal pixel (2x, 2y) of level 0 exactly. Halving is exact
        // in binary floating point: offsets and length halve together and t stays the same, so no
        // tolerance is needed.
        PixelPlane l0(kRGBA, kTypeU16, ISize{160, 100}), l1(kRGBA, kTypeU16, ISize{80, 50});
        RenderGradient(l0, g, tg, IRegion(l0.rect()), nullptr, 0, nullptr);
        RenderGradient(l1, g, tg, IRegion(l1.rect()), nullptr, 1, nullptr);
        const std::vector<uint16_t> a = pixels<uint16_t>(l0), b = pixels<uint16_t>(l1);
        int bad = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                for (int c = 0; c < 4; ++c)
                    bad += b[(std::size_t(y) * 80 + x) * 4 + c] != a[(std::size_t(2 * y) * 160 + 2 * x) * 4 + c];
        EXPECT_EQ(bad, 0) << type;
    }
}

// Rendering a corner of a huge plane costs only the tiles it paints.
TEST(GradientRender, HugePlaneAllocatesOnlyTheRegionsTiles)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "allocator statistics need the system allocator";
#endif
    // Allocated in full, this plane would take 30000 * 30000 * 4 bytes, 3.6 GB.
    PixelPlane plane(kRGBA, kTypeU8, ISize{30000, 30000});
    const Gradient g = mixedGradient();
    const GradientGeometry geo = geometry(GradientDiamond);
    const IRect r{1000, 2000, 1512, 2512};
    auto heap = [] {
        // Adds the bytes in malloc's heap, the blocks it maps directly and the tile memory's own
        // count, so a tile is seen whichever way it was obtained.
        const struct mallinfo2 m = mallinfo2();
        return int64_t(m.uordblks) + int64_t(m.hblkhd) + int64_t(Veltrin::DataStorage::TileMemory::bytesInUse());
    };
    // Taken once the plane and gradient exist, so that the difference holds just what rendering
    // adds.
    const int64_t base = heap();
    RenderGradient(plane, g, geo, IRegion(r), nullptr, 0, nullptr);
    const int64_t grown = heap() - base;
    // The rectangle starts off the tile grid: it touches columns 15 to 23 and rows 31 to 39, 9 * 9
    // = 81 tiles, where an aligned square of 512 would touch 64.
    const int64_t tiles = int64_t((r.right - 1) / 64 - r.left / 64 + 1) * ((r.bottom - 1) / 64 - r.top / 64 + 1);
    // Four channels at one byte per sample, with an allowance of 256 bytes per tile and 256 KiB
    // overall.
    EXPECT_LE(grown, tiles * 4 * (kTileElements + 256) + 256 * 1024);
    // The lower bound, half the size of 8 * 8 tiles in four channels, shows that the counters do
    // see tile memory; without it a blind measurement would pass.
    EXPECT_GT(grown, int64_t(512 / 64) * (512 / 64) * 4 * kTileElements / 2);
}

} // namespace
