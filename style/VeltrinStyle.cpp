/*
 * Feeds the classic theme's painters with palettes, skin images, a checkerboard, icon pixmaps and
 * tab geometry. Files are found through the "ResourcePath" property as it stands at the time of
 * the call, so a subclass can point it elsewhere in its constructor, before anything is loaded.
 * The two palettes are read on first use and then kept in the object, even if the property changes
 * later. Images go into the application-wide QPixmapCache under keys that begin with the theme
 * folder, which keeps the themes' entries apart.
 */
#include "style/VeltrinStyle.h"

#include "resources/Resources.h"
#include "style/ApplicationStyle.h"
#include "style/ClassicPainting.h"
#include "style/PaletteLoading.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QImage>
#include <QPixmapCache>
#include <QProgressBar>
#include <QStyleOptionTab>
#include <cmath>

namespace Veltrin::Style {

VeltrinStyle::VeltrinStyle()
{
    registerStyleResources();
    setObjectName(QStringLiteral("VeltrinStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/VeltrinStyle/"));
}

VeltrinStyle::~VeltrinStyle()
{
    if (m_animationTimerId)
        killTimer(m_animationTimerId);
}

QString VeltrinStyle::resourcePath() const { return property("ResourcePath").toString(); }

ExtendedPalette* VeltrinStyle::extendedPalette() const
{
    if (!m_extended)
        m_extended = std::make_unique<ExtendedPalette>(
            loadExtendedPaletteFile(resourcePath() + QLatin1String("Extended.palette")));
    return m_extended.get();
}

QPalette VeltrinStyle::standardPalette() const
{
    if (!m_cachedPalette)
        m_cachedPalette =
            std::make_unique<QPalette>(loadStandardPaletteFile(resourcePath() + QLatin1String("Standard.palette")));
    return *m_cachedPalette;
}

bool VeltrinStyle::loadPixmap(const char* name, QPixmap* out) const
{
    if (!out)
        return false;
    const QString relative = QString::fromUtf8(name);
    // The key is the path in this theme's own folder even when a fallback folder supplies the
    // image, so the next call finds it without trying the folders again.
    const QString key = resourcePath() + relative;
    if (QPixmapCache::find(key, out))
        return true;
    bool loaded = loadScaledPixmap(*out, key);
    if (!loaded) {
        // The application's current style, not this object, decides whether the dark folder is
        // tried before the classic one.
        const QStyle* app = applicationStyle();
        const QString current = app ? app->objectName() : QString();
        if (current == QLatin1String("ModernGray") || current == QLatin1String("MidStyle") ||
            current == QLatin1String("ModernDarkShadow"))
            loaded = loadScaledPixmap(*out, QStringLiteral(":/Styles/DarkStyle/") + relative);
        if (!loaded)
            loaded = loadScaledPixmap(*out, QStringLiteral(":/Styles/VeltrinStyle/") + relative);
    }
    if (!loaded) {
        *out = QPixmap();
        return false;
    }
    // Only a loaded image is cached; a name that was not found is searched for again next time.
    QPixmapCache::insert(key, *out);
    return true;
}

QPixmap VeltrinStyle::patternPixmap(int cellSize) const
{
    const QString key = resourcePath() + QLatin1String("emptyPattern_") + QString::number(cellSize);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    int cell = cellSize;
    if (cell <= 0)
        cell = qRound(3 * m_scale);
    cell = std::max(1, cell);
    // Two cells each way is the smallest tile that repeats without a seam. With a cell of 3, pixel
    // (0,0) has equal parities and is white, (3,0) differs and is grey, and (3,3) is white again.
    QImage image(2 * cell, 2 * cell, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = ((y / cell) & 1) != ((x / cell) & 1) ? 0xFFCCCCCCu : 0xFFFFFFFFu;
    }
    cached = QPixmap::fromImage(image);
    QPixmapCache::insert(key, cached);
    return cached;
}

QPixmap VeltrinStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
    // A palette that shows disabled widgets like enabled ones gets the icon unchanged.
    if (mode == QIcon::Disabled && option &&
        option->palette.color(QPalette::Disabled, QPalette::WindowText) ==
            option->palette.color(QPalette::Active, QPalette::WindowText))
        mode = QIcon::Active;
    if (mode == QIcon::Disabled && !option) {
        // Without an option the application palette decides the same way.
        QStyleOption fallback;
        fallback.palette = QGuiApplication::palette();
        return generatedIconPixmap(mode, pixmap, &fallback);
    }
    return QCommonStyle::generatedIconPixmap(mode, pixmap, option);
}

void VeltrinStyle::classicTabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect,
                                    QRect* iconRect) const
{
    if (!option || !textRect || !iconRect)
        return;
    QRect r = option->rect;
    const QTabBar::Shape shape = option->shape;
    // A vertical tab is laid out as if lying flat: a 30 by 120 tab becomes (0, 0, 120, 30). Both
    // results are then in the tab's own turned coordinates and are not mirrored for right-to-left.
    const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast ||
                          shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
    const bool triangular = isTriangularShape(shape);
    if (vertical)
        r.setRect(0, 0, r.height(), r.width());

    int verticalShift = pixelMetric(PM_TabBarTabShiftVertical, option, widget);
    const int horizontalShift = pixelMetric(PM_TabBarTabShiftHorizontal, option, widget);
    const int hSpace = pixelMetric(PM_TabBarTabHSpace, option, widget);
    const int vSpace = pixelMetric(PM_TabBarTabVSpace, option, widget);
    const int hPadding = triangular ? 2 : hSpace / 2;
    if (shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularSouth)
        verticalShift = -verticalShift;

    // The padding grows the rectangle equally at both ends, so only the shift moves its centre.
    // With rows 0 to 29, a vSpace of 8 and a shift of 2, the top becomes -2 and the bottom 33; a
    // selected rounded tab gets -4 and 33.
    const int top = r.top();
    r.setTop(top - vSpace / 2 + verticalShift);
    r.setBottom(r.bottom() + vSpace / 2);
    if ((option->state & State_Selected) && !triangular) {
        r.setTop(top - vSpace / 2); // a selected rounded tab does not shift
        r.setRight(r.right() - horizontalShift);
    }

    const int m = int(4 * styleScale());
    int leftMargin = m, rightMargin = m;
    // A button takes its extent along the tab plus a margin on both sides: 16 pixels at scale 1
    // give 16 + 2 * 4 = 24.
    const QSize left = option->leftButtonSize, right = option->rightButtonSize;
    if (left.width() >= 1 && left.height() >= 1)
        leftMargin = (vertical ? left.height() : left.width()) + 2 * m;
    if (right.width() >= 1 && right.height() >= 1)
        rightMargin = (vertical ? right.height() : right.width()) + 2 * m;

    *iconRect = QRect();
    if (!option->icon.isNull()) {
        QSize iconSize = option->iconSize;
        if (iconSize.width() < 0 || iconSize.height() < 0) {
            const int e = pixelMetric(PM_SmallIconSize, option, widget);
            iconSize = QSize(e, e);
        }
        const QSize actual =
            option->icon.actualSize(iconSize, (option->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                    (option->state & State_Selected) ? QIcon::On : QIcon::Off);
        QRect ir(r.left() + leftMargin, (r.top() + r.bottom()) / 2 - actual.height() / 2 + 1, actual.width(),
                 actual.height());
        if (!vertical)
            ir = visualRect(option->direction, option->rect, ir);
        *iconRect = ir;
        // The margin counts in left-to-right terms, whichever side the icon was mirrored to,
        // because the text rectangle is mirrored on its own below. A 16 pixel icon at scale 1
        // moves the text's start from 4 to 24.
        leftMargin += m + ir.width();
    }

    QRect tr = r;
    tr.setLeft(r.left() + std::max(leftMargin, hPadding));
    tr.setRight(r.right() - std::max(rightMargin, hPadding));
    if (!vertical)
        tr = visualRect(option->direction, option->rect, tr);
    *textRect = tr;
}

} // namespace Veltrin::Style
