/*
 * Decides which theme and which interface scale the application uses, and installs them. Names
 * lead to style objects through createStyle, and applyStyle bounds the scale, installs the style
 * and informs the application object. The scale in use is kept in the installed style, where
 * styleScale reads it back; this code itself keeps only the automatic scale and a screen size
 * override. Settings and notifications reach the application object by method name, so an
 * application without those methods works with the defaults. The two combo functions offer the
 * choices that the same rules and limits allow.
 */
#include "style/StyleServices.h"

#include "platform/DisplayMetrics.h"
#include "style/ApplicationStyle.h"
#include "style/ClassicVariants.h"
#include "style/ModernStyles.h"
#include "style/VeltrinOldStyle.h"
#include "style/VeltrinStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Veltrin::Style {

namespace {

// The automatic scale of this run; negative until first computed.
double g_autoScaleCache = -1.0;
// A stand-in primary-screen size for tests (invalid: the real screen).
QSize g_screenSizeOverride;

// The names double as keys and as texts to translate in the context "StyleName", which
// fillThemeCombo has to use as well. createStyle also knows "VeltrinOldStyle", but as it is not
// listed here, isSelectableStyle refuses it.
const char* const kStyleNames[] = {
    QT_TRANSLATE_NOOP("StyleName", "VeltrinStyle"),      QT_TRANSLATE_NOOP("StyleName", "MidStyle"),
    QT_TRANSLATE_NOOP("StyleName", "DarkStyle"),         QT_TRANSLATE_NOOP("StyleName", "ModernStyle"),
    QT_TRANSLATE_NOOP("StyleName", "ModernGray"),        QT_TRANSLATE_NOOP("StyleName", "ModernDarkShadow"),
    QT_TRANSLATE_NOOP("StyleName", "ModernLightShadow"), QT_TRANSLATE_NOOP("StyleName", "ModernMidShadow"),
};
const char* const kAutoScale = QT_TRANSLATE_NOOP("QApplication", "Auto");

QApplication* guiApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

// A setting of the application's store (the application object answers
// through its settings view); the default without one.
QVariant appSetting(const QString& key, const QVariant& defaultValue)
{
    QObject* app = QCoreApplication::instance();
    QVariant value = defaultValue;
    // Asked first because invokeMethod prints a warning for a method that does not exist.
    if (!app || app->metaObject()->indexOfMethod("settingValue(QString,QVariant)") < 0)
        return defaultValue;
    // A direct call is needed to have the return value at once. `value` already holds the default,
    // so a failed call returns that.
    QMetaObject::invokeMethod(app, "settingValue", Qt::DirectConnection, Q_RETURN_ARG(QVariant, value),
                              Q_ARG(QString, key), Q_ARG(QVariant, defaultValue));
    return value;
}

QSize primaryScreenSize()
{
    if (g_screenSizeOverride.isValid())
        return g_screenSizeOverride;
    QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->virtualSize() : QSize();
}

double roundedScale(double value)
{
    return value > 2 ? std::trunc(value * 2 + 0.5) * 0.5 : std::trunc(value * 4 + 0.5) * 0.25;
}

} // namespace

QStringList styleNames()
{
    QStringList names;
    for (const char* n : kStyleNames)
        names << QString::fromLatin1(n);
    return names;
}

// The caller owns the new style until it hands it to applyStyle. An unknown name gives a
// VeltrinStyle, never null.
QStyle* createStyle(const QString& name)
{
    if (name == QLatin1String("VeltrinStyle"))
        return new VeltrinStyle;
    if (name == QLatin1String("MidStyle"))
        return new MidStyle;
    if (name == QLatin1String("DarkStyle"))
        return new DarkStyle;
    if (name == QLatin1String("VeltrinOldStyle"))
        return new VeltrinOldStyle;
    if (name == QLatin1String("ModernStyle"))
        return new ModernStyle;
    if (name == QLatin1String("ModernGray"))
        return new ModernGray;
    if (name == QLatin1String("ModernDarkShadow"))
        return new ModernDarkShadow;
    if (name == QLatin1String("ModernLightShadow"))
        return new ModernLightShadow;
    if (name == QLatin1String("ModernMidShadow"))
        return new ModernMidShadow;
    return new VeltrinStyle;
}

QString defaultStyleName()
{
    return isModernDesignProduct() ? QStringLiteral("ModernDarkShadow") : QStringLiteral("ModernGray");
}

bool showOldStyles() { return appSetting(QStringLiteral("Preferences/ShowOldStyle"), false).toBool(); }

bool isSelectableStyle(const QString& name)
{
    if (name.isEmpty() || !styleNames().contains(name))
        return false;
    if (isModernDesignProduct())
        return name.endsWith(QLatin1String("Shadow"));
    return name.startsWith(QLatin1String("Modern")) || showOldStyles();
}

// Maps any name to a selectable one. Under the modern design MidStyle becomes ModernMidShadow,
// DarkStyle and ModernGray become ModernDarkShadow, and VeltrinStyle and ModernStyle become
// ModernLightShadow; unknown names give the default.
QString modernStyleName(const QString& name)
{
    if (name.isEmpty() || !styleNames().contains(name))
        return defaultStyleName();
    if (isSelectableStyle(name))
        return name;
    if (isModernDesignProduct()) {
        if (name.contains(QLatin1String("Gray")) || name.contains(QLatin1String("Dark")))
            return QStringLiteral("ModernDarkShadow");
        if (name.contains(QLatin1String("Mid")))
            return QStringLiteral("ModernMidShadow");
        return QStringLiteral("ModernLightShadow");
    }
    if (name.contains(QLatin1String("Dark")) || name.contains(QLatin1String("Mid")))
        return QStringLiteral("ModernGray");
    return QStringLiteral("ModernStyle");
}

double screenScaleLimit(const QSize& size)
{
    if (!size.isValid() || size.isEmpty())
        return 1.0;
    // The tighter side decides: 1920 x 1080 gives min(2.16, 2.13) = 2.13, rounded to 2.0. The
    // bounds keep the limit between 1 and 3 on every screen.
    const double r = std::clamp(std::min(size.height() / 500.0, size.width() / 900.0), 1.0, 3.0);
    return roundedScale(r);
}

double screenScaleLimit() { return screenScaleLimit(primaryScreenSize()); }

// The DPI counts only while the cache is negative; later calls reuse the stored ratio. 144 DPI
// against a standard of 96 gives 1.5, and a DPI that is zero, negative or not finite gives 1.0.
// The cache keeps the value before rounding, so rounding errors do not add up.
double autoScaleStep(double& cache, double logicalDpi, double standardDpi, double limit)
{
    if (cache < 0) {
        const double dpi = std::isfinite(logicalDpi) && logicalDpi > 0 ? std::trunc(logicalDpi) : standardDpi;
        cache = dpi / standardDpi;
    }
    const double value = std::min(limit, std::max(1.0, cache));
    cache = value;
    return roundedScale(value);
}

double autoStyleScale()
{
    QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    // Leaves before the cache is touched, so a later call with a screen can still compute the
    // scale.
    if (!screen)
        return 1.0;
    return autoScaleStep(g_autoScaleCache, screen->logicalDotsPerInch(), Platform::standardLogicalDpi(),
                         screenScaleLimit());
}

void setScreenSizeOverride(const QSize& size) { g_screenSizeOverride = size; }

// Takes ownership of the style in every case: it goes to QApplication, or is deleted when there is
// none. The caller must not delete it afterwards.
void applyStyle(QStyle* style, double scale)
{
    if (!style)
        return;
    if (!guiApplication()) {
        delete style;
        return;
    }
    // A stored scale may be anything: 0 and non-finite values mean automatic,
    // the rest is bounded to what the screen allows.
    if (scale == 0 || !std::isfinite(scale))
        scale = autoStyleScale();
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max. A stored
    // 2.5 on a screen that allows 2.0 becomes 2.0.
    scale = std::clamp(scale, 1.0, std::max(1.0, screenScaleLimit()));
    QGuiApplication::setDesktopSettingsAware(false);
    // Set before the style is installed, because styleScale() reads the scale from the installed
    // style while widgets are being polished.
    if (auto* ours = qobject_cast<VeltrinStyle*>(style))
        ours->setScale(scale);
    else if (auto* legacy = dynamic_cast<VeltrinOldStyle*>(style))
        legacy->setScale(scale);
    for (QWidget* w : QApplication::allWidgets()) {
        // Setting an invalid QVariant removes a dynamic property.
        w->setProperty("FakeDisabled", QVariant());
        restoreFakePalette(w, false);
    }
    QApplication::setPalette(style->standardPalette());
    // Cached pixmaps may come from the old style; the keys of textGlowPixmap, for one, do not name
    // it.
    QPixmapCache::clear();
    QApplication::setStyle(style);
    for (QWidget* w : QApplication::topLevelWidgets())
        scaleWidget(w, true, scale);
    // Both methods are optional. The scale is handed over first, so that code reacting to the
    // style change finds the new one.
    QObject* app = QCoreApplication::instance();
    if (app->metaObject()->indexOfMethod("setStyleScale(double)") >= 0)
        QMetaObject::invokeMethod(app, "setStyleScale", Qt::DirectConnection, Q_ARG(double, scale));
    if (app->metaObject()->indexOfMethod("emitStyleChanged()") >= 0)
        QMetaObject::invokeMethod(app, "emitStyleChanged", Qt::DirectConnection);
}

// Clearing and filling the box can emit its index signals, so a caller that applies themes from
// them should connect or unblock them afterwards.
void fillThemeCombo(QComboBox* box)
{
    if (!box)
        return;
    box->clear();
    box->setIconSize(QSize(0, 0));
    QStyle* style = applicationStyle();
    QString current = style ? style->objectName() : QString();
    if (!isSelectableStyle(current))
        current = modernStyleName(current);
    QStringList names = styleNames();
    if (!showOldStyles())
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const QString& n) { return !n.contains(QLatin1String("Modern")); }),
                    names.end());
    const QStringList shadows{QStringLiteral("ModernDarkShadow"), QStringLiteral("ModernLightShadow"),
                              QStringLiteral("ModernMidShadow")};
    if (isModernDesignProduct())
        names = shadows;
    else
        for (const QString& s : shadows)
            names.removeAll(s);
    // The item shows the translated name and carries the plain one as data, which is what
    // createStyle and the lookup below expect.
    for (const QString& name : names)
        box->addItem(QCoreApplication::translate("StyleName", name.toUtf8().constData()), name);
    const int index = box->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

void fillScaleCombo(QComboBox* box)
{
    if (!box)
        return;
    box->clear();
    box->setIconSize(QSize(0, 0));
    const double stored = appSetting(QStringLiteral("UIScale"), 0.0).toDouble();
    box->addItem(QCoreApplication::translate("QApplication", kAutoScale), 0.0);
    // The separator takes index 1, so the percentages begin at index 2. With a limit of 1.5 the
    // list ends at 150 %.
    box->insertSeparator(1);
    const double limit = screenScaleLimit();
    for (double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        if (factor > limit)
            break;
        box->addItem(QString::number(int(factor * 100)) + QLatin1Char('%'), factor);
    }
    // The stored 0 matches the automatic entry. A scale that is not listed, such as 1.1 or one
    // above the limit, shows as automatic too.
    const int index = box->findData(stored, Qt::UserRole, Qt::MatchExactly);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

double styleScale()
{
    const QStyle* style = applicationStyle();
    if (const auto* ours = qobject_cast<const VeltrinStyle*>(style))
        return ours->scale();
    // The legacy style is scaled too, or its 200 % would be its 100 %.
    if (const auto* legacy = dynamic_cast<const VeltrinOldStyle*>(style))
        return legacy->scale();
    return 1.0;
}

// The fraction is dropped: 5 pixels at 1.25 are 6. The maximum keeps the result from falling below
// the input, so a negative value stays as it is.
int scaledPixels(int pixels) { return std::max(pixels, int(pixels * styleScale())); }

bool isModernStyle()
{
    const auto* base = dynamic_cast<const BaseStyle*>(applicationStyle());
    return base && base->styleGeneration() == 1;
}

bool isShadowTheme() { return qobject_cast<const ModernDarkShadow*>(applicationStyle()) && isModernDesignProduct(); }

// The default theme, the selectable names and the theme list all follow this answer, so a change
// here shifts them together.
bool isModernDesignProduct()
{
    // Decided by the product identifier; every product built from this tree
    // uses the modern design.
    return true;
}

// CustomizeWindowHint turns off the default window decorations, leaving only the title bar asked
// for here.
Qt::WindowFlags dialogWindowFlags() { return Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint; }

void setComboBoxEditableEx(QComboBox* box, bool editable, bool /*secondFlag*/)
{
    if (box)
        box->setEditable(editable);
}

} // namespace Veltrin::Style
