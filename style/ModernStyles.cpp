// The Modern and shadow theme classes: identity, widget and application
// polish, and the painting routines the Modern painters share.
#include "style/ModernStyles.h"

#include "style/ApplicationStyle.h"
#include "style/ClassicPainting.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QGroupBox>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QTreeView>
#include <QVariant>
#include <qdrawutil.h>
#include <cmath>

namespace Veltrin::Style {

namespace {

// The object name doubles as the theme's resource directory: "ModernGray" gives
// ":/Styles/ModernGray/". applicationImage() rebuilds the same path from the object name alone, so
// renaming a style object also changes where its images are looked up.
void setIdentity(QObject* style, const char* name)
{
    style->setObjectName(QString::fromLatin1(name));
    style->setProperty("ResourcePath", QStringLiteral(":/Styles/%1/").arg(QLatin1String(name)));
}

// Starts from the widget's effective font, so family and style survive and only the weight
// changes. The pixel size and the point size are both compared because a QFont reports -1 for
// whichever unit it was not specified in.
void setFontWeight(QWidget* widget, int weight)
{
    QFont font = widget->font();
    font.setWeight(weight);
    // Only the weight becomes the widget's own: a size it merely inherited
    // keeps following the application font, or a later theme at another
    // interface scale would find it fixed at this one.
    if (font.pixelSize() == QApplication::font().pixelSize() &&
        font.pointSizeF() == QApplication::font().pointSizeF())
        font.resolve(font.resolve() & ~uint(QFont::SizeResolved));
    widget->setFont(font);
}

// Window := Base in the three colour groups.
void windowFromBase(QWidget* widget)
{
    QPalette pal = widget->palette();
    // Base is read once, from the palette's current colour group, and that one brush goes into all
    // three groups, so the window colour stays put when the widget is disabled or its window loses
    // activation.
    const QBrush base(pal.color(QPalette::Base));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Window, base);
    widget->setPalette(pal);
    widget->update();
}

// File name suffixes of the drop-down arrow images. Both application polish methods loop over
// them, so a new entry needs an image under "components/" as well as "topbar/".
const char* const kArrowStates[] = {"checked", "normal", "disabled"};

} // namespace

ModernStyle::ModernStyle() { setIdentity(this, "ModernStyle"); }
ModernGray::ModernGray() { setIdentity(this, "ModernGray"); }
ModernDarkShadow::ModernDarkShadow() { setIdentity(this, "ModernDarkShadow"); }
// Base constructors run first and each sets its own identity, so here the name goes from
// "ModernStyle" to "ModernDarkShadow" to "ModernLightShadow". The most derived constructor runs
// last and its name stays.
ModernLightShadow::ModernLightShadow() { setIdentity(this, "ModernLightShadow"); }
ModernMidShadow::ModernMidShadow() { setIdentity(this, "ModernMidShadow"); }

// ---- Modern polish ------------------------------------------------------------

void ModernStyle::polish(QWidget* widget)
{
    // Goes straight to QCommonStyle, not through VeltrinStyle's widget polish, unlike the
    // application overload below, which does call VeltrinStyle.
    QCommonStyle::polish(widget);
    if (!widget)
        return;
    if (widgetShape(widget) == QLatin1String("TopBar")) {
        widget->setContentsMargins(0, 0, 0, 0);
        if (auto* frame = qobject_cast<QFrame*>(widget))
            frame->setFrameStyle(int(QFrame::NoFrame) | int(QFrame::Plain));
        QPalette pal = widget->palette();
        // A theme without a TopBarBackground colour falls back to the widget's present Window
        // colour, so the bar then keeps its look.
        const QBrush background(ext(ExtendedRole::TopBarBackground, pal.color(QPalette::Window)));
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setBrush(group, QPalette::Window, background);
        widget->setPalette(pal);
        // A child widget does not fill its own background by default, so without this the Window
        // brush set above would not be painted.
        widget->setAutoFillBackground(true);
    }
    polishButtonIcon(widget);
    const bool view = qobject_cast<QTreeView*>(widget) || qobject_cast<QListView*>(widget);
    if (isHoverClass(widget, true) || view)
        widget->setAttribute(Qt::WA_Hover);
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QPushButton*>(widget) || qobject_cast<QTabBar*>(widget) || view)
        setFontWeight(widget, QFont::Bold);
    // Must come after the bold step: both write the font weight and the later one wins, which is
    // how a button or view carrying this property ends up with normal weight.
    if (widget->property("unBoldFont").toBool())
        setFontWeight(widget, QFont::Normal);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setFlat(true);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Covers direct children of a tool bar as well as the bar itself. A widget without a parent is
    // fine here, since qobject_cast of a null pointer yields null. unpolish() puts these widgets
    // back on the Button role.
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget) ||
        qobject_cast<QToolBar*>(widget->parentWidget()))
        widget->setBackgroundRole(QPalette::Window);
    watchWidget(widget, true);
    scalePolishedWidget(widget);
}

// Puts fixed defaults back instead of remembered values: normal weight, left alignment, non-flat
// group boxes. A weight or alignment the widget had before polish() is not recovered.
void ModernStyle::unpolish(QWidget* widget)
{
    if (!widget)
        return;
    if (isHoverClass(widget, false))
        widget->setAttribute(Qt::WA_Hover, false);
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QPushButton*>(widget) || qobject_cast<QTabBar*>(widget))
        setFontWeight(widget, QFont::Normal);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setFlat(false);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBox*>(widget) || qobject_cast<QToolBar*>(widget) ||
        qobject_cast<QToolBar*>(widget->parentWidget()))
        widget->setBackgroundRole(QPalette::Button);
    // Counterpart of the watchWidget(widget, true) call in polish(); keep the two paired when
    // changing either method.
    watchWidget(widget, false);
    QCommonStyle::unpolish(widget);
}

void ModernStyle::polish(QApplication* app)
{
    VeltrinStyle::polish(app);
    // Loads the arrows ahead of the first paint. The result is ignored, so an image that cannot be
    // loaded does not stop the polish.
    for (const char* state : kArrowStates)
        cachePixmap(applicationImage(QStringLiteral("components/arrow_down-%1.svg").arg(QLatin1String(state))));
}

// ---- Shadow polish ------------------------------------------------------------

void ModernDarkShadow::polish(QWidget* widget)
{
    // These changes come before ModernStyle::polish() on purpose, because the base builds on them.
    // For example, a "TopBar" widget that also has ContextUI set gets Window from Base here and
    // then the top bar colour from the base class, which wins.
    if (widget) {
        if (qobject_cast<QTabWidget*>(widget))
            windowFromBase(widget);
        if (widget->property("ContextUI").toBool())
            windowFromBase(widget);
        if (auto* edit = qobject_cast<QTextEdit*>(widget); edit && !edit->property("FrameNEED").toBool())
            edit->setFrameShape(QFrame::NoFrame);
        // Names only the family; the -1 arguments leave point size and weight unspecified. The
        // base polish then reads this font and makes it bold. Setting it after the base call would
        // replace the font and lose that weight.
        if (qobject_cast<QAbstractSpinBox*>(widget))
            widget->setFont(QFont(QStringLiteral("Roboto Medium"), -1, -1, false));
    }
    ModernStyle::polish(widget);
}

void ModernDarkShadow::unpolish(QWidget* widget)
{
    if (widget) {
        if (auto* edit = qobject_cast<QTextEdit*>(widget))
            edit->setFrameShape(QFrame::Panel);
        // The application font goes in first, and ModernStyle::unpolish() then sets normal weight
        // on top of it. In the opposite order this call would overwrite the weight.
        if (qobject_cast<QAbstractSpinBox*>(widget))
            widget->setFont(QApplication::font());
    }
    ModernStyle::unpolish(widget);
}

void ModernDarkShadow::polish(QApplication* app)
{
    ModernStyle::polish(app);
    // The base call has already cached the "components/" arrows, so the shadow themes hold both
    // sets, six images when all of them load.
    for (const char* state : kArrowStates)
        cachePixmap(applicationImage(QStringLiteral("topbar/arrow_down-%1.svg").arg(QLatin1String(state))));
}

// ---- Shared painting routines --------------------------------------------------

QString ModernStyle::applicationImage(const QString& relative)
{
    // Uses the style installed on the application, not the object being painted with, which is why
    // the method can be static. With "ModernGray" installed, "topbar/arrow_down-normal.svg"
    // becomes ":/Styles/ModernGray/topbar/arrow_down-normal.svg". Without an application style the
    // name part is empty.
    const QStyle* app = applicationStyle();
    return QLatin1String(":/Styles/") + (app ? app->objectName() : QString()) + QLatin1Char('/') + relative;
}

bool ModernStyle::cachePixmap(const QString& path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return true;
    if (!loadScaledPixmap(pixmap, path))
        return false;
    QPixmapCache::insert(path, pixmap);
    return true;
}

void ModernStyle::drawLightenedPixmap(QPainter* painter, const QString& path, int lightness, double cx, double cy)
{
    if (!painter || !cachePixmap(path))
        return;
    QPixmap pixmap;
    // Each brightness has its own cache entry: 120 is stored under the path plus "@lighter120". At
    // 100 the colours would not change, so the plain entry is used and the pixel loop is skipped.
    const QString key = lightness == 100 ? path : path + QStringLiteral("@lighter") + QString::number(lightness);
    if (!QPixmapCache::find(key, &pixmap)) {
        QPixmap source;
        // A successful cachePixmap() does not guarantee a hit here, since QPixmapCache has a size
        // limit and may refuse or evict entries. Nothing is drawn in that case.
        if (!QPixmapCache::find(path, &source))
            return;
        // ARGB32 stores colours not multiplied by alpha, so the loop can brighten a
        // half-transparent pixel directly and read and write each scan line as plain QRgb values.
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                QColor c = QColor::fromRgba(line[x]).lighter(lightness);
                c.setAlpha(qAlpha(line[x]));
                line[x] = c.rgba();
            }
        }
        pixmap = QPixmap::fromImage(image);
        // The copy needs the source's ratio because the size below is divided by it. A 32-pixel
        // image at ratio 2 counts as 16 units wide, so with cx = 20 it is drawn from x = 12.
        pixmap.setDevicePixelRatio(source.devicePixelRatio());
        QPixmapCache::insert(key, pixmap);
    }
    const double w = pixmap.width() / pixmap.devicePixelRatio(), h = pixmap.height() / pixmap.devicePixelRatio();
    painter->drawPixmap(qRound(cx - w / 2), qRound(cy - h / 2), pixmap);
}

void ModernStyle::qDrawStylePanel(QPainter* painter, const QRect& rect, const QPalette& palette,
                                  QFrame::Shadow shadow, int lineWidth, const QBrush* fill, double radius)
{
    if (!painter || rect.width() == 0 || rect.height() == 0)
        return;
    if (radius == 0) {
        if (shadow == QFrame::Plain)
            qDrawPlainRect(painter, rect, palette.color(QPalette::Midlight), lineWidth, fill);
        else
            qDrawShadePanel(painter, rect, palette, shadow == QFrame::Sunken, lineWidth, fill);
        return;
    }
    if (rect.width() < 0 || rect.height() < 0 || lineWidth < 0)
        qWarning("qDrawStylePanel: Invalid parameters");

    QRect r = rect;
    double lw = lineWidth, rad = radius;
    PainterStateGuard guard(painter, true);
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (!qFuzzyCompare(ratio, 1.0)) {
        // Lines fall on device pixels.
        painter->scale(1 / ratio, 1 / ratio);
        // The painter is scaled down by the ratio and the geometry up by it, so one unit is now
        // one device pixel. At ratio 1.5, x = 10 becomes 15 and a line width of 1 becomes 1.5,
        // rounded to 2. The radius is scaled but not rounded.
        r = QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                  qRound(r.height() * ratio));
        lw = qRound(lw * ratio);
        rad *= ratio;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A pen is centred on its path, so the path is inset by half the line width to keep the stroke
    // inside the rectangle. For x = 10, width 20 and line width 1, it runs from 10.5 to 29.5 and
    // the stroke covers 10 to 30.
    const double left = r.x() + lw / 2, top = r.y() + lw / 2;
    const double width = r.width() - lw, height = r.height() - lw;
    const double right = left + width, bottom = top + height;
    const QRectF line(left, top, width, height);
    painter->setBrush(fill ? *fill : QBrush(Qt::NoBrush));
    auto pen = [lw](const QBrush& brush) { return QPen(brush, lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin); };
    if (shadow == QFrame::Plain) {
        painter->setPen(pen(palette.color(QPalette::Midlight)));
        painter->drawRoundedRect(line, rad, rad, Qt::AbsoluteSize);
        return;
    }
    // "first" colours the top and left edges, "second" the bottom and right. Sunken panels are
    // dark at the top left; any other shadow reaching this point is treated as raised and swaps
    // the two.
    QColor first = palette.color(QPalette::Dark), second = palette.color(QPalette::Light);
    if (shadow != QFrame::Sunken)
        std::swap(first, second);
    // The fill has to precede the edges, which are drawn over it; done afterwards it would cover
    // their inner half.
    if (fill) {
        painter->setPen(QPen());
        painter->drawRoundedRect(line, rad, rad, Qt::AbsoluteSize);
        painter->setBrush(Qt::NoBrush);
    }
    // Straight edges stop a whole number of units from the corner while the arcs use the exact
    // radius. With a radius of 4.5, t is 4 and d is 9, so line and arc overlap by half a unit and
    // leave no gap.
    const double t = std::trunc(rad), d = 2 * rad;
    painter->setPen(pen(first));
    painter->drawLine(QPointF(left + t, top), QPointF(right - t, top));
    painter->drawLine(QPointF(left, top + t), QPointF(left, bottom - t));
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // arc starts at twelve o'clock and sweeps to nine, which is the top left corner.
    painter->drawArc(QRectF(left, top, d, d), 90 * 16, 90 * 16);
    painter->setPen(pen(second));
    painter->drawLine(QPointF(left + t, bottom), QPointF(right - t, bottom));
    painter->drawLine(QPointF(right, top + t), QPointF(right, bottom - t));
    painter->drawArc(QRectF(right - d, bottom - d, d, d), 270 * 16, 90 * 16);
    // The top right and bottom left corners join edges of different colours, so their pens blend
    // from "first" to "second" along the diagonal between the two line ends.
    QLinearGradient topRight(QPointF(right - t, top), QPointF(right, top + t));
    topRight.setColorAt(0, first);
    topRight.setColorAt(1, second);
    painter->setPen(pen(topRight));
    painter->drawArc(QRectF(right - d, top, d, d), 0, 90 * 16);
    QLinearGradient bottomLeft(QPointF(left, bottom - t), QPointF(left + t, bottom));
    bottomLeft.setColorAt(0, first);
    bottomLeft.setColorAt(1, second);
    painter->setPen(pen(bottomLeft));
    painter->drawArc(QRectF(left, bottom - d, d, d), 180 * 16, 90 * 16);
}

QRegion ModernStyle::roundedWindowMask(const QRect& rect)
{
    if (!rect.isValid())
        return QRegion();
    QBitmap bitmap(rect.size());
    bitmap.fill(Qt::color0);
    const auto* family = qobject_cast<const VeltrinStyle*>(applicationStyle());
    const double radius = 9 * (family ? family->scale() : 1.0);
    {
        // The inner block ends the painter before the bitmap is turned into a region; the bitmap
        // must not be read while it is still being painted on.
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // In the bitmap's own coordinates; the region is moved to the rectangle below.
        path.addRoundedRect(QRectF(-0.5, -0.5, rect.width() + 1, rect.height() + 1), radius, radius,
                            Qt::AbsoluteSize);
        p.fillPath(path, Qt::color1);
    }
    return QRegion(bitmap).translated(rect.topLeft());
}

void ModernStyle::drawFocusRing(const QStyle* style, const QStyleOption* option, QPainter* painter)
{
    if (!option || !painter || !(option->state & State_HasFocus))
        return;
    const auto* family = qobject_cast<const VeltrinStyle*>(style);
    // A style of the Veltrin family supplies its own palette and scale. For any other style the
    // colour comes from the extendedColor() lookup and the radius stays at 4.
    const QColor colour = family ? family->extendedPalette()->color(ExtendedRole::OnKeyBoardFocusColor, QColor())
                                 : extendedColor(ExtendedRole::OnKeyBoardFocusColor, QColor());
    const double radius = 4 * (family ? family->scale() : 1.0);
    const QRect& r = option->rect;
    // The frame is pulled in by one unit on each side: an option of 20 by 20 at the origin gives a
    // frame of 18 by 18 at (1, 1).
    drawFocusFrame(painter, QRectF(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2), colour, radius, 0.7,
                   Qt::BevelJoin);
}

void ModernStyle::drawHalfDiscHandle(QPainter* painter, const QRectF& rect, bool left)
{
    if (!painter)
        return;
    PainterStateGuard guard(painter, true);
    painter->setPen(extendedColor(ExtendedRole::SliderHandleFrameColor, QColor()));
    painter->setBrush(extendedColor(ExtendedRole::SliderHandleColor, QColor()));
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The path starts at the centre, and arcTo() first draws a line from there to the top of the
    // ellipse. It then sweeps 180 degrees, counter-clockwise for the left half and clockwise for
    // the right. Closing it returns to the centre, so the flat side is the vertical diameter and
    // is outlined too.
    QPainterPath path(rect.center());
    path.arcTo(rect, 90, left ? 180 : -180);
    path.closeSubpath();
    painter->drawPath(path);
}

} // namespace Veltrin::Style
