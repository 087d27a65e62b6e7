// The shared colour set over the application's settings, with the
// application object made and ended around each step as the host bridge
// does: one instance while held, the saved colours read back by the next
// one (RGB, CMYK, Lab, with alpha), the custom-slot rules, and a holder that
// outlives the application object.
#include "AppFixture.h"
#include "gui/ColorSet.h"

#include <QSignalSpy>

using namespace Veltrin;
using namespace Veltrin::GUI;
using Veltrin::DataStorage::ColorExchange;

namespace {

class ColourSetTest : public VeltrinTest::AppTest {
protected:
    void SetUp() override
    {
        DataStorage::RegisterColorExchangeMetaType();
        QSettings(VeltrinTest::userSettingsFile(), QSettings::NativeFormat).clear();
    }
    SettingsGroupRW group() { return app->settings(QStringLiteral("Components/SharedColorSet")); }
};

ColorExchange rgb(const QColor& c) { return ColorExchange::FromQColor(c); }

ColorExchange make(int kind, std::initializer_list<float> values)
{
    ColorExchange c(kind);
    int i = 0;
    for (float v : values)
        c.values[i++] = v;
    return c;
}

} // namespace

TEST_F(ColourSetTest, OneInstanceWhileHeldAndTheSavedColoursComeBack)
{
    startApp();
    const ColorExchange lab = make(4, {0.5f, 0.25f, 0.75f, 0.5f});
    const ColorExchange cmyk = make(3, {0.1f, 0.2f, 0.3f, 0.4f, 1.0f});
    const ColorExchange translucent = rgb(QColor(10, 200, 30, 128));
    {
        std::shared_ptr<ColorSet> a = ColorSet::shared(), b = ColorSet::shared();
        EXPECT_EQ(a, b);
        EXPECT_EQ(a->foreground().ToQColor({}), QColor(Qt::black));
        EXPECT_EQ(a->background().ToQColor({}), QColor(Qt::white));
        EXPECT_EQ(a->colorSource(), nullptr);
        QStringList order;
        QObject::connect(a.get(), &ColorSet::foregroundChanged, [&] { order << "changed"; });
        QObject::connect(a.get(), &ColorSet::foregroundInstalled, [&] { order << "installed"; });
        a->setForegroundColor(lab);
        a->setForegroundColor(lab);
        EXPECT_EQ(order, QStringList({"changed", "installed", "installed"}));
        b->setBackgroundColor(cmyk);
        a->setCustomColor(0, translucent);
        a->setCustomColor(24, rgb(Qt::red));
    }
    std::shared_ptr<ColorSet> c = ColorSet::shared();
    EXPECT_TRUE(c->foreground().IsEqual(lab, false));
    EXPECT_TRUE(c->background().IsEqual(cmyk, false));
    EXPECT_TRUE(c->custom()[0].color.IsEqual(translucent, false));
    EXPECT_EQ(qAlpha(c->custom()[0].drawn), 128);
    EXPECT_TRUE(c->custom()[24].color.IsEqual(rgb(Qt::red), false));
    EXPECT_EQ(c->custom()[1].drawn, 0u);
    // Stored as the settings name them; an empty slot keeps only "drawed".
    c.reset();
    EXPECT_EQ(group().value("ForegroundColor/colorSpace").toInt(), 4);
    EXPECT_EQ(group().value("BackgroundColor/colorSpace").toInt(), 3);
    EXPECT_EQ(group().value("customColors/1/drawed").toUInt(), QColor(10, 200, 30, 128).rgba());
    EXPECT_TRUE(group().contains("customColors/1/name"));
    EXPECT_EQ(SettingsGroupRO(group(), "customColors/2").allKeys(), QStringList({"drawed"}));
}

TEST_F(ColourSetTest, CustomSlotRules)
{
    startApp();
    std::shared_ptr<ColorSet> set = ColorSet::shared();
    QSignalSpy changed(set.get(), &ColorSet::customChanged);
    set->setCustomColor(25, rgb(Qt::red));
    set->setCustomColor(-1, rgb(Qt::red));
    EXPECT_TRUE(changed.isEmpty());
    set->setCustomColor(3, rgb(Qt::transparent)); // already empty
    EXPECT_TRUE(changed.isEmpty());
    set->setCustomColor(3, rgb(QColor(1, 2, 3)));
    set->setCustomColor(3, rgb(QColor(1, 2, 3))); // the same colour
    ASSERT_EQ(changed.count(), 1);
    set->setCustomColor(3, rgb(QColor(4, 5, 6))); // same alpha, other colour
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(set->custom()[3].drawn, QColor(4, 5, 6).rgba());
    set->setCustomColor(3, rgb(Qt::transparent)); // empties, the colour stays
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed[2][0].toInt(), 3);
    EXPECT_EQ(set->custom()[3].drawn, 0u);
    EXPECT_TRUE(set->custom()[3].color.IsEqual(rgb(QColor(4, 5, 6)), false));
    set->setCustomColor(3, rgb(Qt::transparent));
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(ColourSetTest, HolderOutlivesTheApplication)
{
    startApp();
    std::shared_ptr<ColorSet> holder = ColorSet::shared();
    holder->setForegroundColor(rgb(QColor(11, 22, 33)));
    stopApp();                                           // the set writes itself as the application ends
    holder->setBackgroundColor(rgb(QColor(44, 55, 66))); // no application now
    EXPECT_TRUE(holder->foreground().IsEqual(rgb(QColor(11, 22, 33)), false));
    holder.reset(); // nothing to write to: kept for the next set

    startApp();
    EXPECT_EQ(group().value("ForegroundColor/R").toDouble(), 11 / 255.0f);
    std::shared_ptr<ColorSet> next = ColorSet::shared();
    EXPECT_TRUE(next->foreground().IsEqual(rgb(QColor(11, 22, 33)), false));
    EXPECT_TRUE(next->background().IsEqual(rgb(QColor(44, 55, 66)), false));
    next.reset();
    stopApp();

    // A set made while no application exists reads the settings once one does
    // and never overwrites them with its defaults.
    std::shared_ptr<ColorSet> early = ColorSet::shared();
    EXPECT_EQ(early->background().ToQColor({}), QColor(Qt::white));
    startApp();
    EXPECT_EQ(ColorSet::shared()->background().ToQColor({}), QColor(44, 55, 66));
    early.reset();
    stopApp();
    startApp();
    EXPECT_EQ(ColorSet::shared()->background().ToQColor({}), QColor(44, 55, 66));
}
