// Theme selection, the style factory, the interface scale and installing a theme.
#include "StyleTestSupport.h"
#include "resources/Resources.h"
#include "style/BaseStyle.h"
#include "style/ClassicVariants.h"
#include "style/ModernStyles.h"
#include "style/StyleServices.h"
#include "style/VeltrinOldStyle.h"
#include "style/VeltrinStyle.h"

#include <QComboBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleFactory>
#include <QTranslator>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

using namespace Veltrin::Style;

// Styles made here are never installed, so the test owns and deletes them. An installed style
// would belong to QApplication instead.
TEST_F(StyleAppTest, NamesAndTheFactory)
{
    // The order counts as well as the names. VeltrinOldStyle is not listed, although the factory
    // below can build it.
    EXPECT_EQ(styleNames(), QStringList({"VeltrinStyle", "MidStyle", "DarkStyle", "ModernStyle", "ModernGray",
                                         "ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"}));
    struct Case {
        const char* name;
        const char* object;
        const char* folder;
        int generation; // -1: not of the family's base
    };
    // The last three rows fix the fallback: an empty name, a name in the wrong case and a foreign
    // style's name each yield VeltrinStyle, never null. Matching is therefore case-sensitive.
    const Case cases[] = {
        {"VeltrinStyle", "VeltrinStyle", ":/Styles/VeltrinStyle/", 0},
        {"MidStyle", "MidStyle", ":/Styles/MidStyle/", 0},
        {"DarkStyle", "DarkStyle", ":/Styles/DarkStyle/", 0},
        {"VeltrinOldStyle", "VeltrinOldStyle", ":/OldStyle/", -1},
        {"ModernStyle", "ModernStyle", ":/Styles/ModernStyle/", 1},
        {"ModernGray", "ModernGray", ":/Styles/ModernGray/", 1},
        {"ModernDarkShadow", "ModernDarkShadow", ":/Styles/ModernDarkShadow/", 1},
        {"ModernLightShadow", "ModernLightShadow", ":/Styles/ModernLightShadow/", 1},
        {"ModernMidShadow", "ModernMidShadow", ":/Styles/ModernMidShadow/", 1},
        {"", "VeltrinStyle", ":/Styles/VeltrinStyle/", 0},
        {"modernstyle", "VeltrinStyle", ":/Styles/VeltrinStyle/", 0},
        {"Fusion", "VeltrinStyle", ":/Styles/VeltrinStyle/", 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QStyle> style(createStyle(QString::fromLatin1(c.name)));
        EXPECT_EQ(style->objectName(), QLatin1String(c.object)) << c.name;
        EXPECT_EQ(style->property("ResourcePath").toString(), QLatin1String(c.folder)) << c.name;
        const auto* base = dynamic_cast<const BaseStyle*>(style.get());
        // The legacy style is no BaseStyle, so the cast gives null and the expected value is -1.
        EXPECT_EQ(base ? base->styleGeneration() : -1, c.generation) << c.name;
        // The Modern themes derive from VeltrinStyle too, so generation 0 or 1 goes with a
        // successful cast and -1 with a failed one.
        EXPECT_EQ(qobject_cast<VeltrinStyle*>(style.get()) != nullptr, c.generation >= 0) << c.name;
    }
    std::unique_ptr<QStyle> old(createStyle(QStringLiteral("VeltrinOldStyle")));
    EXPECT_NE(dynamic_cast<VeltrinOldStyle*>(old.get()), nullptr);
    std::unique_ptr<QStyle> light(createStyle(QStringLiteral("ModernLightShadow")));
    // The light shadow theme inherits from the dark one and not from ModernGray; code that casts
    // to ModernDarkShadow also catches it.
    EXPECT_NE(qobject_cast<ModernDarkShadow*>(light.get()), nullptr);
    EXPECT_EQ(qobject_cast<ModernGray*>(light.get()), nullptr);
}

TEST_F(StyleAppTest, StoredNamesMapToSelectableThemes)
{
    // The shadow themes map to themselves. MidStyle goes to the mid shadow, VeltrinStyle and
    // ModernStyle go to the light one, and the rest, including ModernGray and a name in the wrong
    // case, end at the default.
    const std::pair<const char*, const char*> cases[] = {{"", "ModernDarkShadow"},
                                                         {"Unknown", "ModernDarkShadow"},
                                                         {"VeltrinOldStyle", "ModernDarkShadow"},
                                                         {"ModernMidShadow", "ModernMidShadow"},
                                                         {"ModernLightShadow", "ModernLightShadow"},
                                                         {"ModernGray", "ModernDarkShadow"},
                                                         {"DarkStyle", "ModernDarkShadow"},
                                                         {"MidStyle", "ModernMidShadow"},
                                                         {"VeltrinStyle", "ModernLightShadow"},
                                                         {"ModernStyle", "ModernLightShadow"},
                                                         {"modernmidshadow", "ModernDarkShadow"}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(modernStyleName(QString::fromLatin1(stored)), shown) << stored;
    EXPECT_EQ(defaultStyleName(), "ModernDarkShadow");
    EXPECT_TRUE(isSelectableStyle(QStringLiteral("ModernLightShadow")));
    EXPECT_FALSE(isSelectableStyle(QStringLiteral("ModernGray")));
    // Switching the old styles on changes the answer of showOldStyles, but does not make them
    // selectable.
    app->settings["Preferences/ShowOldStyle"] = true;
    EXPECT_TRUE(showOldStyles());
    EXPECT_FALSE(
        isSelectableStyle(QStringLiteral("VeltrinStyle"))); // the modern design offers only the shadow themes
    EXPECT_FALSE(isSelectableStyle(QString()));
    EXPECT_TRUE(isModernDesignProduct());
    // With CustomizeWindowHint Qt adds no default decorations, so the dialog asks for a title bar
    // and no close button or system menu.
    EXPECT_EQ(dialogWindowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
}

TEST(ScreenScale, LimitsOfScreenSizes)
{
    // Height alone does not decide: 1600 x 1200 is taller than 1920 x 1080 yet gets 1.75 and not
    // 2.0. Limits stay between 1.0 and 3.0, and an invalid or empty size counts as the smallest
    // screen.
    const std::pair<QSize, double> cases[] = {{QSize(800, 600), 1.0},
                                              {QSize(1024, 768), 1.25},
                                              {QSize(1280, 800), 1.5},
                                              {QSize(1440, 900), 1.5},
                                              {QSize(1680, 1050), 1.75},
                                              {QSize(1920, 1080), 2.0},
                                              {QSize(1600, 1200), 1.75},
                                              {QSize(2560, 1440), 3.0},
                                              {QSize(640, 480), 1.0},
                                              {QSize(7680, 4320), 3.0},
                                              {QSize(), 1.0},
                                              {QSize(0, 0), 1.0}};
    for (const auto& [size, limit] : cases)
        EXPECT_EQ(screenScaleLimit(size), limit) << size.width() << "x" << size.height();
}

// The cache is passed by reference and carries the result from call to call; -1 means that nothing
// has been worked out yet, so each independent case resets it first.
TEST(ScreenScale, AutomaticScaleNeverGrows)
{
    // The maker's platform draws at 72 dpi: a 72-dpi screen gives 1.0, a
    // 96-dpi 1920 x 1080 screen 1.25 with 96/72 kept in the cache.
    double cache = -1;
    EXPECT_EQ(autoScaleStep(cache, 72, 72, 2.0), 1.0);
    cache = -1;
    // 96 / 72 is 1.333, below the limit of 2.0, and is stepped down to 1.25. The cache holds the
    // ratio before stepping.
    EXPECT_EQ(autoScaleStep(cache, 96, 72, screenScaleLimit(QSize(1920, 1080))), 1.25);
    EXPECT_DOUBLE_EQ(cache, 96.0 / 72.0);
    // Later calls start from the cache: a larger screen or resolution changes nothing...
    EXPECT_EQ(autoScaleStep(cache, 300, 72, 3.0), 1.25);
    // ...a smaller limit makes it smaller, for good.
    EXPECT_EQ(autoScaleStep(cache, 96, 72, 1.0), 1.0);
    // The previous call lowered the cache to its limit of 1.0, so a limit of 3.0 does not bring
    // 1.25 back.
    EXPECT_EQ(autoScaleStep(cache, 96, 72, 3.0), 1.0);
    // On this platform the standard resolution is 96: a usual screen gets 100 %.
    cache = -1;
    // 96.7 / 96 is about 1.007, which steps down to 1.0, so a slightly odd resolution does not
    // enlarge anything.
    EXPECT_EQ(autoScaleStep(cache, 96.7, 96, 2.0), 1.0);
    cache = -1;
    EXPECT_EQ(autoScaleStep(cache, 192, 96, 3.0), 2.0);
    cache = -1;
    EXPECT_EQ(autoScaleStep(cache, 288, 96, 3.0), 3.0);
    cache = -1;
    // NaN fails every ordered comparison, so a plain clamp could let it through; the result has to
    // be a usable 1.0.
    EXPECT_EQ(autoScaleStep(cache, std::numeric_limits<double>::quiet_NaN(), 96, 3.0), 1.0);
}

TEST_F(StyleAppTest, ApplyStyleStepsInOrder)
{
    QWidget top;
    top.setMinimumSize(100, 20);
    auto* child = new QPushButton(&top);
    child->setMinimumSize(40, 10);
    auto* layout = new QVBoxLayout(&top);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->addWidget(child);
    // These are leftovers from an earlier theme: a disabled mark, a fake palette and a cached
    // pixmap. Installing a theme has to clear them, or old colours and images would show under the
    // new one.
    top.setProperty("FakeDisabled", 1);
    child->setProperty("FakePalette", 1);
    child->setPalette(QPalette(Qt::red));
    QPixmapCache::insert(QStringLiteral("probe"), QPixmap(4, 4));

    QStyle* dark = createStyle(QStringLiteral("DarkStyle"));
    // QApplication takes over the style, so the raw pointer is used only for comparing and is not
    // deleted here.
    applyStyle(dark, 1.5);
    EXPECT_EQ(QApplication::style(), dark);
    EXPECT_EQ(qobject_cast<VeltrinStyle*>(dark)->scale(), 1.5);
    EXPECT_EQ(styleScale(), 1.5);
    EXPECT_FALSE(top.property("FakeDisabled").isValid());
    EXPECT_FALSE(child->property("FakePalette").isValid());
    EXPECT_FALSE(child->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(45, 45, 45));
    QPixmap found;
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("probe"), &found));
    // Widgets that already exist are scaled at once, children and layouts included, without being
    // shown. The margins give 9 * 1.5 = 13.5, applied as 13.
    EXPECT_EQ(top.minimumSize(), QSize(150, 30));
    EXPECT_EQ(child->minimumSize(), QSize(60, 15));
    EXPECT_EQ(layout->contentsMargins(), QMargins(13, 13, 13, 13));
    // The application hears of the scale, then of the change, with the new style in place.
    EXPECT_EQ(app->calls, QStringList({"setStyleScale 1.5 under DarkStyle", "styleChanged under DarkStyle"}));

    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    // The second theme works from the stored design values: dividing the applied margin of 13 by
    // 1.5 would give 8 and not 9.
    EXPECT_EQ(top.minimumSize(), QSize(100, 20));
    EXPECT_EQ(layout->contentsMargins(), QMargins(9, 9, 9, 9));
    applyStyle(nullptr, 2.0); // nothing happens
    EXPECT_EQ(styleScale(), 1.0);
}

TEST_F(StyleAppTest, StoredScalesAreBounded)
{
    setScreenSizeOverride(QSize(1920, 1080)); // limit 2
    // Taken after the override, so that it is bounded by the same screen as the cases. Asking
    // again on an unchanged screen gives the same value, so it can serve as the expected result.
    const double automatic = autoStyleScale();
    EXPECT_GE(automatic, 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Finite values other than 0 are clamped to 1.0 and the screen's limit: 0.3 becomes 1.0 and
    // 2.5 becomes 2.0. Zero and non-finite values mean automatic, and this goes before clamping:
    // minus infinity is automatic, while -1 gives 1.0.
    const std::pair<double, double> cases[] = {{1.0, 1.0},       {1.5, 1.5},       {2.5, 2.0},     {-1, 1.0},
                                               {0.3, 1.0},       {1e9, 2.0},       {0, automatic}, {nan, automatic},
                                               {inf, automatic}, {-inf, automatic}};
    for (const auto& [stored, installed] : cases) {
        applyStyle(createStyle(QStringLiteral("VeltrinStyle")), stored);
        EXPECT_EQ(styleScale(), installed) << stored;
        // The application must be told the bounded value, not the stored one.
        EXPECT_EQ(app->scale, installed) << stored;
    }
    // The limit follows the current screen: the same 2.5 that gave 2.0 above is cut to 1.5 here.
    setScreenSizeOverride(QSize(1440, 900));
    applyStyle(createStyle(QStringLiteral("ModernGray")), 2.5);
    EXPECT_EQ(styleScale(), 1.5);
    setScreenSizeOverride(QSize(800, 600));
    // On this screen the limit is 1.0, so the automatic scale is 1.0 whatever the resolution.
    applyStyle(createStyle(QStringLiteral("ModernGray")), 0);
    EXPECT_EQ(styleScale(), 1.0);
}

TEST_F(StyleAppTest, QuestionsAboutTheCurrentTheme)
{
    struct Case {
        const char* theme;
        bool modern, shadow;
    };
    // A shadow theme is also modern, but ModernStyle and ModernGray are modern without being
    // shadow themes.
    const Case cases[] = {{"VeltrinStyle", false, false},    {"DarkStyle", false, false},
                          {"VeltrinOldStyle", false, false}, {"ModernStyle", true, false},
                          {"ModernGray", true, false},       {"ModernDarkShadow", true, true},
                          {"ModernLightShadow", true, true}, {"ModernMidShadow", true, true}};
    for (const Case& c : cases) {
        applyStyle(createStyle(QString::fromLatin1(c.theme)), 1.25);
        EXPECT_EQ(isModernStyle(), c.modern) << c.theme;
        EXPECT_EQ(isShadowTheme(), c.shadow) << c.theme;
        EXPECT_EQ(styleScale(), 1.25) << c.theme; // the legacy style scales too
    }
    // A style from outside the family has no scale, so 1.0 is reported although 2.0 was asked for.
    // Extended colours then come from the caller's fallback, here green.
    applyStyle(QStyleFactory::create(QStringLiteral("Fusion")), 2.0);
    EXPECT_EQ(styleScale(), 1.0);
    EXPECT_FALSE(isModernStyle());
    EXPECT_FALSE(isShadowTheme());
    EXPECT_EQ(extendedColor(ExtendedRole::SliderFrame, Qt::green), QColor(Qt::green));
}

TEST_F(StyleAppTest, ThemeComboOffersTheShadowThemes)
{
    QComboBox box;
    // MidStyle is not among the entries, so the selection has to go through the same name mapping
    // as stored names.
    applyStyle(createStyle(QStringLiteral("MidStyle")), 1.0);
    fillThemeCombo(&box);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemData(0).toString(), "ModernDarkShadow");
    EXPECT_EQ(box.itemData(1).toString(), "ModernLightShadow");
    EXPECT_EQ(box.itemData(2).toString(), "ModernMidShadow");
    EXPECT_EQ(box.currentData().toString(), "ModernMidShadow"); // where MidStyle maps to
    EXPECT_EQ(box.iconSize(), QSize(0, 0));
    applyStyle(createStyle(QStringLiteral("ModernLightShadow")), 1.0);
    fillThemeCombo(&box);
    // Filling again replaces the entries instead of adding to them, so the count stays at three.
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentData().toString(), "ModernLightShadow");
    fillThemeCombo(nullptr);
}

TEST_F(StyleAppTest, ScaleComboFollowsTheScreen)
{
    QComboBox box;
    setScreenSizeOverride(QSize(1920, 1080));
    app->settings["UIScale"] = 1.5;
    fillScaleCombo(&box);
    ASSERT_EQ(box.count(), 2 + 5); // Auto, separator, 100 % to 200 %
    EXPECT_EQ(box.itemText(0), "Auto");
    // Auto carries 0 as its data, the value that applyStyle takes as a request for the automatic
    // scale.
    EXPECT_EQ(box.itemData(0).toDouble(), 0.0);
    QStringList texts;
    // Starts at 2 to skip Auto and the separator.
    for (int i = 2; i < box.count(); ++i)
        texts << box.itemText(i);
    EXPECT_EQ(texts, QStringList({"100%", "125%", "150%", "175%", "200%"}));
    EXPECT_EQ(box.currentData().toDouble(), 1.5);
    app->settings["UIScale"] = 2.5; // beyond this screen's limit
    fillScaleCombo(&box);
    // A stored scale that the list does not offer selects Auto, not the nearest entry, which would
    // be 200%.
    EXPECT_EQ(box.currentIndex(), 0);
    setScreenSizeOverride(QSize(2560, 1440));
    fillScaleCombo(&box);
    // A limit of 3.0 adds two entries above 200%, one of them 250%. The stored 2.5, refused
    // before, is now found.
    EXPECT_EQ(box.count(), 2 + 7);
    EXPECT_EQ(box.currentText(), "250%");
    app->settings.clear();
    fillScaleCombo(&box);
    // With no stored scale the selection is Auto as well.
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(StyleAppTest, ThemeNamesAndAutoAreTranslated)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/veltrinlib_de.qm")));
    // The texts are translated when the boxes are filled and then stay as they are. The translator
    // can therefore be removed before the checks, so that it does not affect later code.
    QApplication::installTranslator(&german);
    QComboBox themes, scales;
    fillThemeCombo(&themes);
    fillScaleCombo(&scales);
    QApplication::removeTranslator(&german);
    EXPECT_EQ(themes.itemText(0), QString::fromUtf8("Dunkel"));
    EXPECT_EQ(themes.itemText(1), QString::fromUtf8("Hell"));
    EXPECT_EQ(scales.itemText(0), QString::fromUtf8("Automatisch"));
    // Every language names every theme.
    for (const char* language : {"en", "de", "fr", "es", "ru", "it", "pt", "jp"}) {
        // Loaded but not installed: translate is asked directly and returns an empty string for a
        // missing entry, so no fallback to the source text can hide a gap.
        QTranslator translator;
        ASSERT_TRUE(translator.load(
            QStringLiteral(":/translate/Translations/veltrinlib_%1.qm").arg(QLatin1String(language))));
        for (const QString& name : styleNames())
            EXPECT_FALSE(translator.translate("StyleName", name.toUtf8().constData()).isEmpty())
                << language << " " << name.toStdString();
        EXPECT_FALSE(translator.translate("QApplication", "Auto").isEmpty()) << language;
    }
}

// The helper has to switch the same box both ways, and a null box must be accepted.
TEST_F(StyleAppTest, EditableComboHelper)
{
    QComboBox box;
    setComboBoxEditableEx(&box, true, true);
    EXPECT_TRUE(box.isEditable());
    setComboBoxEditableEx(&box, false, true);
    EXPECT_FALSE(box.isEditable());
    setComboBoxEditableEx(nullptr, true, false);
}
