// Plane colour conversion through the engine: against a per-pixel
// reference (clipped and offset rectangles, uniform tiles, alpha), the
// interleaved reads and writes, failures, and LittleCMS's default transforms
// of the same profiles.
#include "IccBytes.h"
#include "cmm/BuiltinProfiles.h"
#include "cmm/ProcessorFactory.h"
#include "cmm/ProfileManager.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PlaneColorConversion.h"
#include "datastorage/QImageConversion.h"

#include <QFile>
#include <QImage>
#include <QLoggingCategory>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;

namespace {

constexpr ChannelSet kAlphaBit = channelBit(kChAlpha);

class PlaneConversion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=false")); }
    static void TearDownTestSuite() { QLoggingCategory::setFilterRules(QString()); }
    static cManagerCMM_Profile* manager() { return cManagerCMM_Profile::instance(); }
    static cProfile::ptr_t srgb() { return manager()->GetProfile(QStringLiteral("*sRGB")); }
    static cProfile::ptr_t cmyk() { return manager()->GetProfile(QStringLiteral("*CMYK")); }
};

// An 8-bit RGB + Alpha plane of 200 x 150: a constant background (uniform
// tiles) with varied pixels in the middle.
PixelPlane VariedRgb(const cProfile::ptr_t& profile)
{
    PixelPlane p(ChannelSet(kSetRGB | kAlphaBit), kTypeU8, ISize{200, 150}, profile);
    const uint8_t background[4] = {30, 160, 220, 255};
    p.fill(p.rect(), background, PixelFormat(ChannelSet(kSetRGB | kAlphaBit), kTypeU8));
    const IRect varied{40, 30, 170, 120};
    std::vector<uint8_t> px(std::size_t(varied.width()) * std::size_t(varied.height()) * 4);
    std::mt19937 rng(5);
    for (uint8_t& v : px)
        v = uint8_t(rng());
    tSetData(p, varied, px.data(), 0, PixelFormat(ChannelSet(kSetRGB | kAlphaBit), kTypeU8));
    return p;
}

std::vector<uint8_t> Pixels(const PixelPlane& p, const IRect& r, const PixelFormat& f)
{
    std::vector<uint8_t> v(std::size_t(r.width()) * std::size_t(r.height()) * std::size_t(f.pixelSize()));
    tGetData(p, r, v.data(), 0, f);
    return v;
}

// The destination against one pixel at a time through the factory's
// processor; pixels outside the mapped rectangle keep their value.
TEST_F(PlaneConversion, ClippedAndOffsetRectanglesMatchPerPixelConversion)
{
    const PixelPlane src = VariedRgb(srgb());
    const PixelFormat rgb8(ChannelSet(kSetRGB), kTypeU8), cmyk8(ChannelSet(kSetCMYK), kTypeU8);
    const cProcessing::ptr_t one = CreateCMMProcessing(rgb8, srgb(), cmyk8, cmyk(), sXFormOptions{});
    ASSERT_TRUE(one);
    const uint8_t before[5] = {1, 2, 3, 4, 5};
    const PixelFormat cmyka(ChannelSet(kSetCMYK | kAlphaBit), kTypeU8);

    struct Case {
        IRect from;
        IPoint to;
    };
    for (const Case c :
         {Case{{-20, -10, 150, 100}, {5, 7}}, Case{{10, 20, 190, 140}, {100, 90}}, Case{{0, 0, 200, 150}, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.from.left << "," << c.from.top << " -> " << c.to.x << "," << c.to.y);
        PixelPlane dst(ChannelSet(kSetCMYK | kAlphaBit), kTypeU8, ISize{180, 160}, cmyk());
        dst.fill(dst.rect(), before, cmyka);
        dst.convertFrom(src, c.from, c.to);
        const auto rgb = Pixels(src, src.rect(), rgb8);
        const auto alpha = Pixels(src, src.rect(), PixelFormat(kAlphaBit, kTypeU8));
        const auto out = Pixels(dst, dst.rect(), cmyka);
        const IRect mapped = c.from.intersected(src.rect())
                                 .translated(c.to.x - c.from.left, c.to.y - c.from.top)
                                 .intersected(dst.rect());
        int wrong = 0;
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                const uint8_t* got = &out[(std::size_t(y) * 180 + std::size_t(x)) * 5];
                uint8_t want[5];
                if (mapped.contains(x, y)) {
                    const int sx = x - c.to.x + c.from.left, sy = y - c.to.y + c.from.top;
                    one->Process(&rgb[(std::size_t(sy) * 200 + std::size_t(sx)) * 3], want, 1);
                    want[4] = alpha[std::size_t(sy) * 200 + std::size_t(sx)];
                } else {
                    std::memcpy(want, before, 5);
                }
                wrong += std::memcmp(got, want, 5) != 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A destination shifted by 32 pixels (each source tile feeds four
// destination tiles) equals the aligned conversion shifted; a fully covered
// destination tile of a uniform source stays a shared constant tile.
TEST_F(PlaneConversion, ShiftedTilesAndUniformTiles)
{
    const PixelPlane src = VariedRgb(srgb());
    PixelPlane aligned(ChannelSet(kSetCMYK | kAlphaBit), kTypeU16, ISize{200, 150}, cmyk());
    PixelPlane shifted(ChannelSet(kSetCMYK | kAlphaBit), kTypeU16, ISize{232, 182}, cmyk());
    aligned.convertFrom(src, src.rect(), IPoint{0, 0});
    shifted.convertFrom(src, src.rect(), IPoint{32, 32});
    const PixelFormat f(ChannelSet(kSetCMYK | kAlphaBit), kTypeU16);
    EXPECT_EQ(Pixels(aligned, aligned.rect(), f), Pixels(shifted, IRect{32, 32, 232, 182}, f));

    // Tile (0, 2) of the source is background only.
    const DataChannel* cyan = aligned.channel(kChCyan);
    DataChannel::TileReadOnly tile(cyan, cyan->tileNumber(0, 2));
    EXPECT_TRUE(tile.isUniform());
    EXPECT_TRUE(aligned.channel(kChBlack)->isUniform(IRect{0, 128, 64, 150}));
    EXPECT_FALSE(aligned.channel(kChBlack)->isUniform(IRect{64, 64, 128, 128}));
}

// getDataCMM and setDataCMM with packed and wider strides.
TEST_F(PlaneConversion, InterleavedReadsAndWrites)
{
    const PixelPlane src = VariedRgb(srgb());
    const cProfile::ptr_t other = BuildSRGBProfile(); // another object: a conversion is made
    const PixelFormat planeFormat = src.pixelFormat(kSetColor | kAlphaBit);
    const cProcessing::ptr_t toBgra = CreateCMMProcessing(planeFormat, srgb(), PixelFormat::bgra8(), other, {});
    ASSERT_TRUE(toBgra);
    const IRect r{60, 40, 70, 43}; // 10 x 3
    std::vector<uint8_t> packed(40 * 3, 0), wide(64 * 3, 0xEE);
    getDataCMM(src, r, packed.data(), 0, *toBgra);
    getDataCMM(src, r, wide.data(), 64, *toBgra);
    const auto in = Pixels(src, r, planeFormat);
    std::vector<uint8_t> want(40 * 3);
    toBgra->Process(in.data(), want.data(), 30);
    EXPECT_EQ(packed, want);
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(std::equal(want.begin() + y * 40, want.begin() + y * 40 + 40, wide.begin() + y * 64));
        EXPECT_EQ(wide[std::size_t(y) * 64 + 40], 0xEE); // the stride's gap stays untouched
    }

    // Written back through the other direction.
    const cProcessing::ptr_t fromBgra = CreateCMMProcessing(PixelFormat::bgra8(), other, planeFormat, srgb(), {});
    ASSERT_TRUE(fromBgra);
    PixelPlane back(ChannelSet(kSetRGB | kAlphaBit), kTypeU8, ISize{200, 150}, srgb());
    setDataCMM(back, r, wide.data(), 64, *fromBgra);
    std::vector<uint8_t> expected(30 * 4);
    fromBgra->Process(want.data(), expected.data(), 30);
    EXPECT_EQ(Pixels(back, r, planeFormat), expected);
}

// A needed conversion that cannot be made throws and writes nothing; planes
// without a colour model are copied.
TEST_F(PlaneConversion, FailuresAndPlainCopies)
{
    // A CMYK output profile without any table.
    IccBytes::Header h;
    h.deviceClass = "prtr";
    h.colorSpace = "CMYK";
    h.pcs = "Lab ";
    const QByteArray bytes = IccBytes::profile(h, {{"wtpt", IccBytes::xyz(0.9642, 1.0, 0.8249)}});
    cProfile::ptr_t broken(new cProfile);
    ASSERT_TRUE(broken->LoadMemory(bytes.constData(), std::size_t(bytes.size())));

    const PixelPlane src = VariedRgb(srgb());
    PixelPlane dst(ChannelSet(kSetCMYK | kAlphaBit), kTypeU8, ISize{200, 150}, broken);
    const uint8_t before[5] = {9, 8, 7, 6, 5};
    const PixelFormat f(ChannelSet(kSetCMYK | kAlphaBit), kTypeU8);
    dst.fill(dst.rect(), before, f);
    const auto was = Pixels(dst, dst.rect(), f);
    EXPECT_THROW(dst.convertFrom(src, src.rect(), IPoint{0, 0}), std::runtime_error);
    EXPECT_EQ(Pixels(dst, dst.rect(), f), was);

    DataPyramid pyramid(ChannelSet(kSetCMYK), kTypeU8, ISize{200, 150}, broken);
    EXPECT_THROW(pyramid.convertFrom(src, src.rect(), IPoint{0, 0}), std::runtime_error);

    // Indexed into Indexed, and Alpha alone, are plain copies.
    PixelPlane idx(ChannelSet(kSetIndexed | kAlphaBit), kTypeU8, ISize{20, 10}, srgb());
    const uint8_t ia[2] = {7, 99};
    idx.fill(idx.rect(), ia, PixelFormat(ChannelSet(kSetIndexed | kAlphaBit), kTypeU8));
    PixelPlane idx2(ChannelSet(kSetIndexed | kAlphaBit), kTypeU8, ISize{20, 10}, cmyk());
    idx2.convertFrom(idx, idx.rect(), IPoint{0, 0});
    EXPECT_EQ(Pixels(idx2, idx2.rect(), PixelFormat(ChannelSet(kSetIndexed | kAlphaBit), kTypeU8)),
              Pixels(idx, idx.rect(), PixelFormat(ChannelSet(kSetIndexed | kAlphaBit), kTypeU8)));
}

// ---- against LittleCMS ----

struct Lcms {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE cmyk = nullptr;
    Lcms()
    {
        RegisterProfileResources();
        QFile f(QString::fromLatin1(kCMYKResource));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            cmyk = cmsOpenProfileFromMem(b.constData(), cmsUInt32Number(b.size()));
        }
    }
    ~Lcms()
    {
        for (cmsHPROFILE p : {srgb, lab, cmyk})
            if (p)
                cmsCloseProfile(p);
    }
    // Pixels through a default transform (perceptual with black point
    // compensation, as our transform manager's defaults).
    template <class In, class Out>
    std::vector<Out> Run(cmsHPROFILE from, cmsUInt32Number fromType, cmsHPROFILE to, cmsUInt32Number toType,
                         const std::vector<In>& in, std::size_t outChannels, std::size_t pixels) const
    {
        std::vector<Out> out(pixels * outChannels);
        const cmsHTRANSFORM t =
            cmsCreateTransform(from, fromType, to, toType, INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION);
        EXPECT_TRUE(t);
        if (t) {
            cmsDoTransform(t, in.data(), out.data(), cmsUInt32Number(pixels));
            cmsDeleteTransform(t);
        }
        return out;
    }
};

struct Stats {
    double sum = 0, max = 0;
    std::size_t count = 0;
    void add(double d)
    {
        sum += d;
        max = std::max(max, d);
        ++count;
    }
    double mean() const { return count ? sum / double(count) : 0; }
};

double DeltaE(const cmsCIELab& a, const cmsCIELab& b)
{
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

// A grid of 8-bit RGB colours as a 64 x 64 plane.
PixelPlane RgbGrid(const cProfile::ptr_t& profile, std::vector<uint8_t>& pixels)
{
    pixels.resize(64 * 64 * 3);
    for (int i = 0; i < 64 * 64; ++i) {
        pixels[std::size_t(i) * 3] = uint8_t((i % 16) * 17);
        pixels[std::size_t(i) * 3 + 1] = uint8_t((i / 16 % 16) * 17);
        pixels[std::size_t(i) * 3 + 2] = uint8_t((i / 256) * 17);
    }
    PixelPlane p(ChannelSet(kSetRGB), kTypeU8, ISize{64, 64}, profile);
    tSetData(p, p.rect(), pixels.data(), 0, PixelFormat(ChannelSet(kSetRGB), kTypeU8));
    return p;
}

// The bounds of the transforms' oracle: tables mean 1 and max 4 ΔE76 (mean
// 1.1 and max 5.5 into the built-in CMYK, whose Lab tables get a neutral-axis
// correction that LittleCMS lacks; its separation puts much of the neutrals
// into black), matrix-shaper mean 0.3 and max 1.5.
TEST_F(PlaneConversion, MatchesLittleCmsDefaultTransforms)
{
    const Lcms l;
    ASSERT_TRUE(l.cmyk);
    std::vector<uint8_t> rgb;
    const PixelPlane src = RgbGrid(srgb(), rgb);
    constexpr std::size_t n = 64 * 64;

    // RGB -> CMYK, both CMYK results seen in Lab through LittleCMS.
    PixelPlane cmykPlane(ChannelSet(kSetCMYK), kTypeU8, ISize{64, 64}, cmyk());
    cmykPlane.convertFrom(src, src.rect(), IPoint{0, 0});
    const auto ours = Pixels(cmykPlane, cmykPlane.rect(), PixelFormat(ChannelSet(kSetCMYK), kTypeU8));
    const auto theirs = l.Run<uint8_t, uint8_t>(l.srgb, TYPE_RGB_8, l.cmyk, TYPE_CMYK_8, rgb, 4, n);
    const auto labOurs = l.Run<uint8_t, cmsCIELab>(l.cmyk, TYPE_CMYK_8, l.lab, TYPE_Lab_DBL, ours, 1, n);
    const auto labTheirs = l.Run<uint8_t, cmsCIELab>(l.cmyk, TYPE_CMYK_8, l.lab, TYPE_Lab_DBL, theirs, 1, n);
    // Below the print's black (L* under 5 once black point compensation
    // has stretched the shadows) a small step of Lab is a large step of ink,
    // and the two engines' table interpolations part further.
    Stats c, shadows;
    for (std::size_t i = 0; i < n; ++i)
        (labTheirs[i].L < 5.0 ? shadows : c).add(DeltaE(labOurs[i], labTheirs[i]));
    EXPECT_LE(c.mean(), 1.1);
    EXPECT_LE(c.max, 5.5);
    EXPECT_LE(shadows.mean(), 3.0);
    EXPECT_LE(shadows.max, 11.0);

    // RGB -> 16-bit Lab plane (D50): L and a, b on the 16-bit storage scale.
    PixelPlane labPlane(ChannelSet(kSetLab), kTypeU16, ISize{64, 64}, manager()->GetProfile(QStringLiteral("*Lab")));
    labPlane.convertFrom(src, src.rect(), IPoint{0, 0});
    std::vector<uint16_t> lab16(n * 3);
    tGetData(labPlane, labPlane.rect(), lab16.data(), 0, PixelFormat(ChannelSet(kSetLab), kTypeU16));
    const auto labRef = l.Run<uint8_t, cmsCIELab>(l.srgb, TYPE_RGB_8, l.lab, TYPE_Lab_DBL, rgb, 1, n);
    Stats s;
    for (std::size_t i = 0; i < n; ++i) {
        const cmsCIELab o{lab16[i * 3] * 100.0 / 65535.0, lab16[i * 3 + 1] / 257.0 - 128.0,
                          lab16[i * 3 + 2] / 257.0 - 128.0};
        s.add(DeltaE(o, labRef[i]));
    }
    EXPECT_LE(s.mean(), 0.3);
    EXPECT_LE(s.max, 1.5);

    // A CMYK plane made into a QImage (the RGB working profile, sRGB).
    QImage image;
    ASSERT_TRUE(planeToQImage(image, cmykPlane, 64));
    ASSERT_EQ(image.size(), QSize(64, 64));
    std::vector<uint8_t> shown(n * 3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb p = image.pixel(x, y);
            uint8_t* o = &shown[(std::size_t(y) * 64 + std::size_t(x)) * 3];
            o[0] = uint8_t(qRed(p));
            o[1] = uint8_t(qGreen(p));
            o[2] = uint8_t(qBlue(p));
        }
    const auto rgbTheirs = l.Run<uint8_t, uint8_t>(l.cmyk, TYPE_CMYK_8, l.srgb, TYPE_RGB_8, ours, 3, n);
    const auto a = l.Run<uint8_t, cmsCIELab>(l.srgb, TYPE_RGB_8, l.lab, TYPE_Lab_DBL, shown, 1, n);
    const auto b = l.Run<uint8_t, cmsCIELab>(l.srgb, TYPE_RGB_8, l.lab, TYPE_Lab_DBL, rgbTheirs, 1, n);
    Stats q;
    for (std::size_t i = 0; i < n; ++i)
        q.add(DeltaE(a[i], b[i]));
    EXPECT_LE(q.mean(), 1.0);
    EXPECT_LE(q.max, 4.0);
}

} // namespace
