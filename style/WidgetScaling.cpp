/*
 * Multiplies widget limits, margins, spacings and the application font by the interface scale, and
 * can make disabled widgets look enabled. State lives in dynamic properties on the objects: for
 * limits, margins and spacings the first scaling by a factor other than 1 stores the unscaled
 * value and later ones start from it, so a return to scale 1 restores the original numbers.
 * scaleWidget walks the widget tree and hands layouts to scaleLayout; "IgnoreScale" exempts an
 * object but not its children. The fake-disabled functions mark the widget with one property and a
 * palette they set with another.
 */
#include "style/WidgetScaling.h"

#include "style/ApplicationStyle.h"
#include "style/StyleServices.h"
#include "style/VeltrinOldStyle.h"
#include "style/VeltrinStyle.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLayout>
#include <QStringList>
#include <QWidget>

namespace Veltrin::Style {

namespace {

constexpr int kUnlimited = QWIDGETSIZE_MAX;

bool ignoresScale(const QObject* object) { return object->property("IgnoreScale").toBool(); }

// Truncates toward zero: 5 at 1.5 gives 7. Scaling has to start from the stored unscaled value,
// since dividing 7 by 1.5 would lead back to 4.
int scaledInt(double value, double scale) { return int(value * scale); }

QSize scaledSize(const QSize& s, double scale)
{
    return QSize(scaledInt(s.width(), scale), scaledInt(s.height(), scale));
}

// Spacing kept unscaled in `key`; stored on first use with a factor other than 1.
template <class Get, class Set>
void scaleSpacing(QLayout* layout, const char* key, double scale, bool storeZero, Get get, Set set)
{
    // The stored value is tried before the test for scale 1, because that scale must also undo an
    // earlier one: a spacing of 6 shown as 9 goes back to 6.
    const QVariant stored = layout->property(key);
    if (stored.isValid()) {
        set(scaledInt(stored.toInt(), scale));
        return;
    }
    if (scale == 1.0)
        return;
    const int value = get();
    if (!storeZero && value == 0)
        return;
    layout->setProperty(key, value);
    set(scaledInt(value, scale));
}

// Row heights or column widths of a grid kept unscaled as "a,b,c".
template <class Get, class Set>
void scaleGridLines(QGridLayout* grid, const char* key, int count, double scale, Get get, Set set)
{
    const QVariant stored = grid->property(key);
    if (stored.isValid()) {
        const QStringList parts = stored.toString().split(QLatin1Char(','));
        if (count == 0 && parts == QStringList{QString()})
            return;
        if (parts.size() != count)
            return;
        for (int i = 0; i < count; ++i)
            set(i, scaledInt(parts[i].toInt(), scale));
        return;
    }
    if (scale == 1.0)
        return;
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        const int v = get(i);
        parts << QString::number(v);
        set(i, scaledInt(v, scale));
    }
    grid->setProperty(key, parts.join(QLatin1Char(',')));
}

} // namespace

void scaleWidget(QWidget* widget, bool recursive, double scale)
{
    if (!widget)
        return;
    if (!ignoresScale(widget)) {
        // A layout with one of these constraints sets the widget's minimum or maximum by itself,
        // from its contents, so that limit is left to it.
        const QLayout::SizeConstraint constraint =
            widget->layout() ? widget->layout()->sizeConstraint() : QLayout::SetDefaultConstraint;
        const bool keepMin = constraint == QLayout::SetMinimumSize || constraint == QLayout::SetMinAndMaxSize;
        const bool keepMax = constraint == QLayout::SetMaximumSize || constraint == QLayout::SetMinAndMaxSize;
        if (!keepMin) {
            const QVariant stored = widget->property("MinSizeScaled");
            if (stored.isValid()) {
                widget->setMinimumSize(scaledSize(stored.toSize(), scale));
            } else if (scale != 1.0 && widget->minimumSize() != QSize(0, 0)) {
                // A larger minimum widens a window at once: its polish must
                // still see the size its code gave it, not that one.
                if (widget->isWindow() && widget->testAttribute(Qt::WA_Resized) && !widget->isVisible())
                    widget->setProperty("DesignSize", widget->size());
                // The base is stored before the minimum changes. A minimum of 100 by 30 becomes
                // 150 by 45 at 1.5, and a later scale of 2 gives 200 by 60, not 300 by 90.
                widget->setProperty("MinSizeScaled", widget->minimumSize());
                widget->setMinimumSize(scaledSize(widget->minimumSize(), scale));
            }
        }
        if (!keepMax) {
            // A maximum may be limited in one direction only: (kUnlimited, 200) at 1.5 must become
            // (kUnlimited, 300), since Qt accepts no larger maximum.
            auto clamped = [&](const QSize& s) {
                const QSize v = scaledSize(s, scale);
                return QSize(std::min(v.width(), kUnlimited), std::min(v.height(), kUnlimited));
            };
            const QVariant stored = widget->property("MaxSizeScaled");
            if (stored.isValid()) {
                widget->setMaximumSize(clamped(stored.toSize()));
            } else if (scale != 1.0 && widget->maximumSize() != QSize(kUnlimited, kUnlimited)) {
                widget->setProperty("MaxSizeScaled", widget->maximumSize());
                widget->setMaximumSize(clamped(widget->maximumSize()));
            }
        }
    }
    // Layouts are QObject children of the widget too. They are scaled even when `recursive` is
    // false, which holds back only the descent into child widgets.
    for (QObject* child : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            if (recursive)
                scaleWidget(w, true, scale);
        } else if (auto* l = qobject_cast<QLayout*>(child)) {
            scaleLayout(l, scale);
        }
    }
}

void scaleWidgetToStyle(QWidget* widget, bool recursive)
{
    const QStyle* style = applicationStyle();
    // VeltrinOldStyle declares no Q_OBJECT, so qobject_cast cannot be used for it and dynamic_cast
    // takes its place. Under any other style nothing is scaled.
    if (qobject_cast<const VeltrinStyle*>(style) || dynamic_cast<const VeltrinOldStyle*>(style))
        scaleWidget(widget, recursive, styleScale());
}

void scalePolishedWidget(QWidget* widget)
{
    if (!widget || !qobject_cast<const VeltrinStyle*>(applicationStyle()))
        return;
    // The design size is read before the minimum grows: a larger minimum
    // widens the window at once, and scaling that size would scale twice.
    const QVariant stored = widget->property("DesignSize");
    // An earlier scaleWidget may have widened the window already and left its first size in the
    // property. A 400 by 300 window with a minimum of 350 by 200 is forced to 525 by 300 at 1.5;
    // the design size still leads to 600 by 450.
    const QSize designSize = stored.isValid() ? stored.toSize() : widget->size();
    scaleWidget(widget, false, styleScale());
    const double scale = styleScale();
    // A window that was also placed had its geometry restored or computed
    // for this screen: it keeps it, or it would grow with every restore.
    if (scale == 1.0 || !widget->isWindow() || widget->isVisible() || !widget->testAttribute(Qt::WA_Resized) ||
        widget->testAttribute(Qt::WA_Moved) || ignoresScale(widget) || widget->property("SizeScaled").isValid())
        return;
    // Marks the window as done, so a second polish leaves its size alone, even one chosen by the
    // user since.
    widget->setProperty("SizeScaled", designSize);
    widget->resize(scaledSize(designSize, scale).expandedTo(widget->minimumSize()));
}

void scaleLayout(QLayout* layout, double scale)
{
    if (!layout)
        return;
    if (!ignoresScale(layout)) {
        const QVariant stored = layout->property("MarginsScaled");
        if (stored.isValid()) {
            // The rectangle is only a holder for four numbers: x, y, width and height carry left,
            // top, right and bottom. Margins of 9 become 13 at 1.5.
            const QRect m = stored.toRect();
            layout->setContentsMargins(scaledInt(m.x(), scale), scaledInt(m.y(), scale), scaledInt(m.width(), scale),
                                       scaledInt(m.height(), scale));
        } else if (scale != 1.0) {
            int l, t, r, b;
            layout->getContentsMargins(&l, &t, &r, &b);
            if (l || t || r || b) {
                layout->setProperty("MarginsScaled", QRect(l, t, r, b));
                layout->setContentsMargins(scaledInt(l, scale), scaledInt(t, scale), scaledInt(r, scale),
                                           scaledInt(b, scale));
            }
        }
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            scaleSpacing(
                layout, "VSpacingScaled", scale, true, [&] { return grid->verticalSpacing(); },
                [&](int v) { grid->setVerticalSpacing(v); });
            scaleSpacing(
                layout, "HSpacingScaled", scale, true, [&] { return grid->horizontalSpacing(); },
                [&](int v) { grid->setHorizontalSpacing(v); });
            scaleGridLines(
                grid, "MinRowScaled", grid->rowCount(), scale, [&](int i) { return grid->rowMinimumHeight(i); },
                [&](int i, int v) { grid->setRowMinimumHeight(i, v); });
            scaleGridLines(
                grid, "MinColumnScaled", grid->columnCount(), scale,
                [&](int i) { return grid->columnMinimumWidth(i); },
                [&](int i, int v) { grid->setColumnMinimumWidth(i, v); });
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            scaleSpacing(
                layout, "VSpacingScaled", scale, true, [&] { return form->verticalSpacing(); },
                [&](int v) { form->setVerticalSpacing(v); });
            scaleSpacing(
                layout, "HSpacingScaled", scale, true, [&] { return form->horizontalSpacing(); },
                [&](int v) { form->setHorizontalSpacing(v); });
        } else {
            scaleSpacing(
                layout, "SpacingScaled", scale, false, [&] { return layout->spacing(); },
                [&](int v) { layout->setSpacing(v); });
        }
    }
    for (QObject* child : layout->children())
        if (auto* nested = qobject_cast<QLayout*>(child))
            scaleLayout(nested, scale);
    layout->invalidate();
}

void setIgnoreScale(QObject* object, bool ignore, bool recursive)
{
    if (!object)
        return;
    // An invalid QVariant removes the dynamic property. Sizes already scaled are not changed back;
    // the mark counts from the next scaling.
    object->setProperty("IgnoreScale", ignore ? QVariant(true) : QVariant());
    if (!recursive)
        return;
    for (QObject* child : object->children())
        if (qobject_cast<QWidget*>(child) || qobject_cast<QLayout*>(child))
            setIgnoreScale(child, ignore, true);
}

void makeSeparatorLine(QFrame* frame, bool ignoreScale)
{
    if (!frame)
        return;
    const int shape = frame->frameStyle() & QFrame::Shape_Mask;
    frame->setFrameStyle(shape | int(QFrame::Plain));
    if (shape == QFrame::HLine)
        frame->setFixedHeight(1);
    else if (shape == QFrame::VLine)
        frame->setFixedWidth(1);
    // A fixed height is a minimum and a maximum of 1, which scale 2 would turn into a 2 pixel
    // line; the mark keeps it thin.
    if (ignoreScale)
        frame->setProperty("IgnoreScale", true);
}

void relayoutLayout(QLayout* layout)
{
    if (!layout)
        return;
    // Works from the inside out: nested layouts are recomputed and items drop their cached size
    // hints before activate() asks for them.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item)
            continue;
        if (QLayout* nested = item->layout())
            relayoutLayout(nested);
        else
            item->invalidate();
    }
    layout->invalidate();
    layout->activate();
}

void relayoutWidget(QWidget* widget)
{
    if (!widget)
        return;
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            relayoutWidget(w);
    widget->updateGeometry();
    relayoutLayout(widget->layout());
}

void scaleApplicationFont(QObject* app)
{
    if (!app || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The base is the stored pixel size, 12 unless the property was set before, and not the
    // current font's size, which may already be scaled. At 1.5 the font gets 18. QFont rejects a
    // pixel size of zero, hence the lower bound.
    QVariant n = app->property("FontSizeScaled");
    if (!n.isValid()) {
        n = 12;
        app->setProperty("FontSizeScaled", 12);
    }
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, int(n.toInt() * styleScale())));
    QApplication::setFont(font);
}

bool isFakeDisabled(const QWidget* widget)
{
    bool marked = false;
    // Looks for a mark from the widget up to its window, the window included. A widget on the way
    // that was disabled explicitly and carries no mark is really disabled, which overrides marks
    // both below and above it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const bool carries = w->property("FakeDisabled").isValid();
        if (w->testAttribute(Qt::WA_ForceDisabled) && !carries)
            return false;
        marked = marked || carries;
        if (w->isWindow())
            break;
    }
    return marked;
}

void setFakeDisabled(QWidget* widget, int mode, bool recursive)
{
    if (!widget)
        return;
    // The mark is set before the palette is applied, because applyFakePalette tests it. Copying
    // the Active colours into the Disabled group makes the disabled widget look enabled, and such
    // a palette also makes VeltrinStyle::generatedIconPixmap leave icons unchanged. Modes other
    // than 1 and -1 do nothing.
    if (mode == 1) {
        widget->setProperty("FakeDisabled", 1);
        QPalette palette = QApplication::style()->standardPalette();
        for (int role = QPalette::WindowText; role <= QPalette::ToolTipText; ++role) {
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(QPalette::Disabled, r, QBrush(palette.color(QPalette::Active, r)));
        }
        applyFakePalette(widget, palette, recursive);
    } else if (mode == -1) {
        widget->setProperty("FakeDisabled", QVariant());
        restoreFakePalette(widget, recursive);
    }
}

void applyFakePalette(QWidget* widget, const QPalette& palette, bool recursive)
{
    // A widget with a palette of its own is left alone, and the walk does not enter its children.
    if (!widget || widget->testAttribute(Qt::WA_SetPalette))
        return;
    if (widget->property("FakeDisabled").isValid()) {
        widget->setPalette(palette);
        widget->setProperty("FakePalette", 1);
    } else if (widget->testAttribute(Qt::WA_ForceDisabled)) {
        // Without this a really disabled child would inherit the enabled-looking colours of its
        // parent. Its own children inherit the standard palette in turn, so the walk ends here.
        widget->setPalette(QApplication::style()->standardPalette());
        widget->setProperty("FakePalette", 1);
        return;
    }
    if (!recursive)
        return;
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            applyFakePalette(w, palette, true);
}

void restoreFakePalette(QWidget* widget, bool recursive)
{
    if (!widget)
        return;
    if (widget->property("FakePalette").isValid()) {
        // An empty palette makes the widget inherit again. Only widgets marked "FakePalette" are
        // reset, so a palette the program set itself survives.
        widget->setPalette(QPalette());
        widget->setProperty("FakePalette", QVariant());
    }
    if (!recursive)
        return;
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            restoreFakePalette(w, true);
}

} // namespace Veltrin::Style
