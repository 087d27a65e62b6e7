// The colour value: construction from pixels, conversions, equality, saving
// and loading, drag and drop.
#include "cmm/BuiltinProfiles.h"
#include "cmm/ColorExchange.h"
#include "cmm/ProfileManager.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <cmath>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;

namespace {

class ColorValue : public ::testing::Test {
protected:
    static cManagerCMM_Profile* manager() { return cManagerCMM_Profile::instance(); }
};

TEST_F(ColorValue, FromPixelsAndQColors)
{
    const ColorExchange red = ColorExchange::FromQColor(QColor(255, 0, 0));
    EXPECT_EQ(red.kind, 2);
    EXPECT_EQ(std::vector<float>(red.values, red.values + 4), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(red.ToQColor({}), QColor(255, 0, 0));

    const uint8_t rgb[3] = {255, 51, 0};
    const ColorExchange v = ColorExchange::FromPixel(PixelFormat(ChannelSet(kSetRGB), kTypeU8), {}, rgb);
    EXPECT_EQ(v.kind, 2);
    EXPECT_FLOAT_EQ(v.values[1], 0.2f);
    EXPECT_EQ(v.values[3], 1.0f); // no alpha in the pixel: opaque

    const uint8_t alpha = 51;
    const ColorExchange plain = ColorExchange::FromPixel(PixelFormat(channelBit(kChAlpha), kTypeU8), {}, &alpha);
    EXPECT_EQ(plain.kind, 0);
    EXPECT_EQ(plain.channel, kChAlpha);
    EXPECT_FLOAT_EQ(plain.values[0], 0.2f);

    // A plain value into Gray + Alpha: the gray level and an opaque alpha.
    uint8_t ga[2] = {};
    plain.ConvertToPixel(PixelFormat(ChannelSet(kSetGray | channelBit(kChAlpha)), kTypeU8), {}, ga, {});
    EXPECT_EQ(ga[0], 51);
    EXPECT_EQ(ga[1], 255);

    EXPECT_EQ(ChannelSetFirstBit(0).second, 32);
    EXPECT_EQ(ChannelSetFirstBit(0x2002).second, 1);
}

// Conversions through the factory: a neutral Lab grey stays neutral in RGB
// (a* = b* = 0 on the scale the processors read), and back.
TEST_F(ColorValue, ConversionsKeepNeutralsNeutral)
{
    const ColorExchange grey = ColorExchange::FromLab(sCIELab{50.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(grey.values[1], 128.0f / 255.0f);
    ColorExchange rgb(2);
    grey.ConvertTo(rgb);
    EXPECT_NEAR(rgb.values[0], rgb.values[1], 1.0f / 255);
    EXPECT_NEAR(rgb.values[1], rgb.values[2], 1.0f / 255);
    EXPECT_EQ(rgb.values[3], 1.0f);

    ColorExchange lab(4);
    rgb.ConvertTo(lab);
    EXPECT_NEAR(lab.values[0], 0.5f, 0.01f);
    EXPECT_NEAR(lab.values[1], 128.0f / 255.0f, 1.0f / 255);
    EXPECT_NEAR(lab.values[2], 128.0f / 255.0f, 1.0f / 255);

    ColorExchange cmyk(3);
    ColorExchange::FromQColor(Qt::white).ConvertTo(cmyk);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(cmyk.values[i], 0.0f, 0.02f) << i;
}

TEST_F(ColorValue, Equality)
{
    ColorExchange a = ColorExchange::FromQColor(QColor(10, 20, 30, 40));
    ColorExchange b = ColorExchange::FromQColor(QColor(10, 20, 30, 200));
    EXPECT_FALSE(a.IsEqual(b, false));
    EXPECT_TRUE(a.IsEqual(b, true));
    b.profile = manager()->WorkingProfile(2);
    EXPECT_TRUE(a.IsEqual(b, true)); // null stands for the working profile
    b.profile = BuildSRGBProfile();
    EXPECT_FALSE(a.IsEqual(b, true));
    ColorExchange i1(5), i2(5);
    EXPECT_FALSE(i1.IsEqual(i1, false));
    EXPECT_FALSE(i1.IsEqual(i2, false));
    ColorExchange n = a;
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
    EXPECT_TRUE(loaded.IsEqual(lab, true));
    EXPECT_NEAR(loaded.values[3], 128.0f / 255.0f, 1e-6f);

    // Plain values, and what loads as the default.
    ColorExchange mask = ColorExchange::FromPixel(PixelFormat(channelBit(kChMask), kTypeFloat), {}, nullptr);
    mask.values[0] = 0.25f;
    ColorExchange::Save(root, "d", mask);
    EXPECT_TRUE(ColorExchange::Load(root, "d", ColorExchange(2)).IsEqual(mask, false));
    const ColorExchange fallback = ColorExchange::FromQColor(Qt::blue);
    ColorExchange::Save(root, "e", ColorExchange(5));
    EXPECT_EQ(ColorExchange::Load(root, "e", fallback).kind, 2);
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
    const ColorExchange* got = DragAndDropColorExchange::cast(&drag);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsEqual(v, false));
    QMimeData plain;
    EXPECT_EQ(DragAndDropColorExchange::cast(&plain), nullptr);

    RegisterColorExchangeMetaType();
    const QVariant carried = QVariant::fromValue(v);
    EXPECT_TRUE(carried.value<ColorExchange>().IsEqual(v, false));
}

} // namespace
