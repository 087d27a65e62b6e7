// The colour value: construction from pixels, conversions, equality, saving
// and loading, drag and drop.
#include "cmm/BuiltinProfiles.h"
#include "cmm/ColorExchange.h"
#include "cmm/ProfileManager.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <QFile>
#include <QLoggingCategory>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;

namespace {

// The fixture holds no state of its own. Its tests share the single profile manager, whose working
// profile is what a null profile in a ColorExchange means, so a change to the working profiles
// would reach the comparisons below.
class ColorValue : public ::testing::Test {
protected:
    static cManagerCMM_Profile* manager() { return cManagerCMM_Profile::instance(); }
};

TEST_F(ColorValue, FromPixelsAndQColors)
{
    const ColorExchange red = ColorExchange::FromQColor(QColor(255, 0, 0));
    EXPECT_EQ(red.kind, 2);
    // For RGB the alpha follows the three colours at index 3, while CMYK needs index 4 for it. All
    // are floats on a 0..1 scale, so 255 becomes exactly 1.
    EXPECT_EQ(std::vector<float>(red.values, red.values + 4), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(red.ToQColor({}), QColor(255, 0, 0));

    const uint8_t rgb[3] = {255, 51, 0};
    // The empty profile argument leaves the value on the working profile. Bytes are divided by
    // 255: 51 / 255 = 0.2.
    const ColorExchange v = ColorExchange::FromPixel(PixelFormat(ChannelSet(kSetRGB), kTypeU8), {}, rgb);
    EXPECT_EQ(v.kind, 2);
    EXPECT_FLOAT_EQ(v.values[1], 0.2f);
    EXPECT_EQ(v.values[3], 1.0f); // no alpha in the pixel: opaque

    const uint8_t alpha = 51;
    // A pixel with a single non-colour channel gives kind 0, a plain number. The channel id is
    // kept beside it because the kind alone no longer tells what the number belongs to.
    const ColorExchange plain = ColorExchange::FromPixel(PixelFormat(channelBit(kChAlpha), kTypeU8), {}, &alpha);
    EXPECT_EQ(plain.kind, 0);
    EXPECT_EQ(plain.channel, kChAlpha);
    EXPECT_FLOAT_EQ(plain.values[0], 0.2f);

    // A plain value into Gray + Alpha: the gray level and an opaque alpha.
    uint8_t ga[2] = {};
    plain.ConvertToPixel(PixelFormat(ChannelSet(kSetGray | channelBit(kChAlpha)), kTypeU8), {}, ga, {});
    EXPECT_EQ(ga[0], 51);
    EXPECT_EQ(ga[1], 255);

    // The second member is the index of the lowest set bit. 0x2002 has bits 1 and 13 set and gives
    // 1; an empty set gives 32, one past the last bit of a 32-bit set.
    EXPECT_EQ(ChannelSetFirstBit(0).second, 32);
    EXPECT_EQ(ChannelSetFirstBit(0x2002).second, 1);
}

// Conversions through the factory: a neutral Lab grey stays neutral in RGB
// (a* = b* = 0 on the scale the processors read), and back.
TEST_F(ColorValue, ConversionsKeepNeutralsNeutral)
{
    const ColorExchange grey = ColorExchange::FromLab(sCIELab{50.0f, 0.0f, 0.0f});
    // Lab a and b are stored as (a + 128) / 255, so zero is 128 / 255, about 0.502, and not 0.5.
    // Using 0.5 as neutral would tint each grey slightly.
    EXPECT_FLOAT_EQ(grey.values[1], 128.0f / 255.0f);
    ColorExchange rgb(2);
    // The kind of the argument chooses the target space, and the result is written into it. Equal
    // channels within one 8-bit step count as neutral.
    grey.ConvertTo(rgb);
    EXPECT_NEAR(rgb.values[0], rgb.values[1], 1.0f / 255);
    EXPECT_NEAR(rgb.values[1], rgb.values[2], 1.0f / 255);
    EXPECT_EQ(rgb.values[3], 1.0f);

    ColorExchange lab(4);
    rgb.ConvertTo(lab);
    // L is stored as L / 100, hence 0.5 for L = 50. The tolerance is wider than for a and b
    // because the value has been through RGB and back.
    EXPECT_NEAR(lab.values[0], 0.5f, 0.01f);
    EXPECT_NEAR(lab.values[1], 128.0f / 255.0f, 1.0f / 255);
    EXPECT_NEAR(lab.values[2], 128.0f / 255.0f, 1.0f / 255);

    ColorExchange cmyk(3);
    ColorExchange::FromQColor(Qt::white).ConvertTo(cmyk);
    // White means bare paper, so the four inks must be near zero. Index 4 is the alpha and is left
    // out of the loop.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(cmyk.values[i], 0.0f, 0.02f) << i;
}

// CMYK values against LittleCMS with the same built-in profiles: colours a
// press can print come back through CMYK in their colour, the separation
// matches LittleCMS's (seen in Lab), and a solid ink shows as that ink. Float
// CMYK values are 0..1 of full cover, LittleCMS's float CMYK 0..100.
TEST_F(ColorValue, CmykMatchesLittleCms)
{
    // The CMYK profile is read from a Qt resource, so the resources are registered before the file
    // is opened.
    RegisterProfileResources();
    QFile file(QString::fromLatin1(kCMYKResource));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const cmsHPROFILE cmykProfile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    const cmsHPROFILE srgbProfile = cmsCreate_sRGBProfile();
    const cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    ASSERT_TRUE(cmykProfile);
    const auto transform = [](cmsHPROFILE a, cmsUInt32Number ta, cmsHPROFILE b, cmsUInt32Number tb) {
        // Intent and black point compensation change the separation noticeably, so the reference
        // transforms share one setting. With another intent here the Delta E limits below would
        // compare two different renderings.
        return cmsCreateTransform(a, ta, b, tb, INTENT_PERCEPTUAL, cmsFLAGS_BLACKPOINTCOMPENSATION);
    };
    const cmsHTRANSFORM toCmyk = transform(srgbProfile, TYPE_RGB_DBL, cmykProfile, TYPE_CMYK_DBL);
    const cmsHTRANSFORM cmykToLab = transform(cmykProfile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL);
    const cmsHTRANSFORM rgbToLab = transform(srgbProfile, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL);
    const cmsHTRANSFORM toRgb = transform(cmykProfile, TYPE_CMYK_DBL, srgbProfile, TYPE_RGB_DBL);
    ASSERT_TRUE(toCmyk && cmykToLab && rgbToLab && toRgb);
    const auto labOf = [](cmsHTRANSFORM t, const ColorExchange& v, double scale) {
        // Four values are passed for RGB as well: the transform reads the first three and ignores
        // the alpha in the fourth. The scale is 1 for RGB and 100 for CMYK, so a full ink of 1.0
        // becomes 100.
        const double in[4] = {v.values[0] * scale, v.values[1] * scale, v.values[2] * scale, v.values[3] * scale};
        cmsCIELab lab;
        cmsDoTransform(t, in, &lab, 1);
        return lab;
    };

    const QColor printable[] = {{200, 120, 40}, {200, 60, 50},   {40, 160, 60}, {180, 60, 160}, {128, 128, 128},
                                {60, 60, 60},   {240, 220, 200}, {90, 60, 40},  {40, 40, 40}};
    for (const QColor& colour : printable) {
        const ColorExchange rgb = ColorExchange::FromQColor(colour);
        ColorExchange cmyk(3);
        rgb.ConvertTo(cmyk);
        const double in[3] = {rgb.values[0], rgb.values[1], rgb.values[2]};
        double inks[4];
        cmsDoTransform(toCmyk, in, inks, 1);
        ColorExchange theirs(3);
        for (int i = 0; i < 4; ++i)
            theirs.values[i] = float(inks[i] / 100.0);
        ColorExchange back(2);
        cmyk.ConvertTo(back);
        // Ink numbers are not compared directly, since different ink mixes can print the same
        // colour. Each result is taken to Lab by LittleCMS, which keeps one independent judge for
        // both engines.
        const cmsCIELab original = labOf(rgbToLab, rgb, 1.0), printed = labOf(cmykToLab, cmyk, 100.0),
                        reference = labOf(cmykToLab, theirs, 100.0), returned = labOf(rgbToLab, back, 1.0);
        const std::string name = colour.name().toStdString();
        EXPECT_LE(cmsDeltaE(&original, &printed), 3.0) << name;
        // The limit against LittleCMS is tighter than the ones against the original colour, which
        // also include what the trip through the press profile itself loses.
        EXPECT_LE(cmsDeltaE(&reference, &printed), 2.0) << name;
        EXPECT_LE(cmsDeltaE(&original, &returned), 3.0) << name;
    }

    // Solid inks on screen (a value built from the kind is full black until
    // its inks are set).
    for (int ink = 0; ink < 4; ++ink) {
        ColorExchange solid(3);
        // The fill clears the four inks only; the alpha at index 4 is set separately. Without
        // clearing, the initial black would cover the ink under test.
        std::fill(solid.values, solid.values + 4, 0.0f);
        solid.values[ink] = 1.0f;
        solid.values[4] = 1.0f;
        const QColor shown = solid.ToQColor({});
        const double in[4] = {ink == 0 ? 100.0 : 0, ink == 1 ? 100.0 : 0, ink == 2 ? 100.0 : 0, ink == 3 ? 100.0 : 0};
        double out[3];
        cmsDoTransform(toRgb, in, out, 1);
        // Two 8-bit steps are allowed, because the QColor and the double result of LittleCMS are
        // rounded differently.
        EXPECT_NEAR(shown.redF(), out[0], 2.0 / 255) << ink;
        EXPECT_NEAR(shown.greenF(), out[1], 2.0 / 255) << ink;
        EXPECT_NEAR(shown.blueF(), out[2], 2.0 / 255) << ink;
    }
    // Cyan is a light blue-green, yellow a light yellow.
    ColorExchange cyan(3);
    // Clearing black is enough here only because a new CMYK value starts with its other inks at
    // zero.
    cyan.values[3] = 0.0f;
    cyan.values[0] = cyan.values[4] = 1.0f;
    const QColor c = cyan.ToQColor({});
    EXPECT_LT(c.red(), 80);
    EXPECT_GT(c.green(), 150);
    EXPECT_GT(c.blue(), 200);

    // The transforms are released before the profiles they were made from.
    for (cmsHTRANSFORM t : {toCmyk, cmykToLab, rgbToLab, toRgb})
        cmsDeleteTransform(t);
    for (cmsHPROFILE p : {cmykProfile, srgbProfile, labProfile})
        cmsCloseProfile(p);
}

TEST_F(ColorValue, Equality)
{
    ColorExchange a = ColorExchange::FromQColor(QColor(10, 20, 30, 40));
    ColorExchange b = ColorExchange::FromQColor(QColor(10, 20, 30, 200));
    // The second argument tells whether alpha is ignored. The two colours differ only in alpha, 40
    // against 200, so the answer changes with it.
    EXPECT_FALSE(a.IsEqual(b, false));
    EXPECT_TRUE(a.IsEqual(b, true));
    b.profile = manager()->WorkingProfile(2);
    EXPECT_TRUE(a.IsEqual(b, true)); // null stands for the working profile
    // A newly built sRGB profile is not the working profile, so equal numbers no longer count as
    // the same colour.
    b.profile = BuildSRGBProfile();
    EXPECT_FALSE(a.IsEqual(b, true));
    ColorExchange i1(5), i2(5);
    // Kind 5 equals nothing, not even itself, so an equality test cannot be used to recognise it.
    EXPECT_FALSE(i1.IsEqual(i1, false));
    EXPECT_FALSE(i1.IsEqual(i2, false));
    ColorExchange n = a;
    // NaN is unequal to itself in IEEE arithmetic, and IsEqual keeps that rule instead of
    // shortcutting on identical objects.
    n.values[0] = NAN;
    EXPECT_FALSE(n.IsEqual(n, false));
}

TEST_F(ColorValue, SaveAndLoad)
{
    SettingsMap store;
    SettingsGroupRW root(&store, QStringLiteral("colours"));

    // Working profile: saved as it is; no "T" for an opaque value.
    const ColorExchange rgb = ColorExchange::FromQColor(QColor(255, 128, 0));
    ColorExchange::Save(root, "a", rgb);
    const SettingsGroupRO a(root, QStringLiteral("a"));
    EXPECT_EQ(a.value(QStringLiteral("colorSpace")).toInt(), 2);
    EXPECT_TRUE(a.contains(QStringLiteral("G")));
    EXPECT_FALSE(a.contains(QStringLiteral("T")));
    // The default passed to Load has kind 0, so a failed load could not look like the saved RGB
    // value. Alpha is compared too, which shows that a missing "T" reads back as opaque.
    EXPECT_TRUE(ColorExchange::Load(root, "a", ColorExchange(0)).IsEqual(rgb, false));

    // Tied to the working profile object: still RGB.
    ColorExchange tied = rgb;
    tied.profile = manager()->WorkingProfile(2);
    ColorExchange::Save(root, "b", tied);
    EXPECT_EQ(SettingsGroupRO(root, QStringLiteral("b")).value(QStringLiteral("colorSpace")).toInt(), 2);

    // Another profile: kept as the same colour in Lab.
    ColorExchange user = ColorExchange::FromQColor(QColor(20, 200, 90, 128));
    user.profile = BuildSRGBProfile();
    ColorExchange::Save(root, "c", user);
    EXPECT_EQ(SettingsGroupRO(root, QStringLiteral("c")).value(QStringLiteral("colorSpace")).toInt(), 4);
    const ColorExchange loaded = ColorExchange::Load(root, "c", ColorExchange(0));
    ColorExchange lab(4);
    user.ConvertTo(lab);
    // Alpha is left out of this comparison and checked on its own below, where the stored 128 /
    // 255 may differ by a small rounding error.
    EXPECT_TRUE(loaded.IsEqual(lab, true));
    EXPECT_NEAR(loaded.values[3], 128.0f / 255.0f, 1e-6f);

    // Plain values, and what loads as the default.
    ColorExchange mask = ColorExchange::FromPixel(PixelFormat(channelBit(kChMask), kTypeFloat), {}, nullptr);
    mask.values[0] = 0.25f;
    ColorExchange::Save(root, "d", mask);
    EXPECT_TRUE(ColorExchange::Load(root, "d", ColorExchange(2)).IsEqual(mask, false));
    const ColorExchange fallback = ColorExchange::FromQColor(Qt::blue);
    // Saving kind 5 leaves nothing that loads as a colour, so Load hands back the caller's
    // fallback, seen here by its kind 2.
    ColorExchange::Save(root, "e", ColorExchange(5));
    EXPECT_EQ(ColorExchange::Load(root, "e", fallback).kind, 2);
    // This group is written by hand to get a combination that Load refuses: kind 0 with 17 under
    // "Extra" gives the fallback, just as a group that does not exist does.
    SettingsGroupRW vmask(root, QStringLiteral("f"));
    vmask.setValue(QStringLiteral("colorSpace"), 0);
    vmask.setValue(QStringLiteral("Extra"), 17);
    EXPECT_TRUE(ColorExchange::Load(root, "f", fallback).IsEqual(fallback, false));
    EXPECT_TRUE(ColorExchange::Load(root, "missing", fallback).IsEqual(fallback, false));
}

TEST_F(ColorValue, DragAndDrop)
{
    const ColorExchange v = ColorExchange::FromQColor(QColor(1, 2, 3));
    DragAndDropColorExchange drag(v);
    EXPECT_TRUE(drag.hasFormat(QStringLiteral("application/veltrin-color-drag&drop")));
    EXPECT_TRUE(drag.formats().contains(QStringLiteral("application/veltrin-color-drag&drop")));
    // The cast gives a pointer to the colour rather than a copy, so it is used while the drag
    // object is alive. Ordinary mime data gives null, which callers must test for.
    const ColorExchange* got = DragAndDropColorExchange::cast(&drag);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsEqual(v, false));
    QMimeData plain;
    EXPECT_EQ(DragAndDropColorExchange::cast(&plain), nullptr);

    RegisterColorExchangeMetaType();
    const QVariant carried = QVariant::fromValue(v);
    // Alpha takes part in this comparison, so the whole value has to survive the trip through
    // QVariant.
    EXPECT_TRUE(carried.value<ColorExchange>().IsEqual(v, false));
}

} // namespace
