// Classic painting of primitive elements; the last resort of every theme.
#include "style/ClassicPainting.h"
#include "style/StyleElements.h"
#include "style/StyleIcons.h"
#include "style/StyleOptions.h"
#include "style/VeltrinStyle.h"

#include <QAbstractSpinBox>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <qdrawutil.h>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>

namespace Veltrin::Style {

namespace {

// Picks the skin file from a table by state (the column) and by kind and check state (the row).
// The strings are static, so the pointer stays valid.
const char* checkBoxSkin(QStyle::State state, bool radio)
{
    const bool enabled = state & QStyle::State_Enabled;
    // The order of the tests sets which state wins: disabled, then pressed, then hovered. An
    // enabled box both pressed and under the mouse takes column 0. Each table below must list its
    // files in the order clicked, hovered, normal, disabled.
    const int column = !enabled ? 3 : (state & QStyle::State_Sunken) ? 0 : (state & QStyle::State_MouseOver) ? 1 : 2;
    static const char* const partial[] = {"skin/checkbox-partial-clicked.svg", "skin/checkbox-partial-hovered.svg",
                                          "skin/checkbox-partial.svg", "skin/checkbox-partial-disabled.svg"};
    static const char* const checked[] = {"skin/checkbox-checked-clicked.svg", "skin/checkbox-checked-hovered.svg",
                                          "skin/checkbox-checked.svg", "skin/checkbox-checked-disabled.svg"};
    static const char* const normal[] = {"skin/checkbox-normal-clicked.svg", "skin/checkbox-normal-hovered.svg",
                                         "skin/checkbox-normal.svg", "skin/checkbox-normal-disabled.svg"};
    static const char* const radioOn[] = {"skin/radiobutton-checked-clicked.svg",
                                          "skin/radiobutton-checked-hovered.svg", "skin/radiobutton-checked.svg",
                                          "skin/radiobutton-checked-disabled.svg"};
    static const char* const radioOff[] = {"skin/radiobutton-normal-clicked.svg",
                                           "skin/radiobutton-normal-hovered.svg", "skin/radiobutton-normal.svg",
                                           "skin/radiobutton-normal-disabled.svg"};
    // Radio buttons have no partial skin, so State_NoChange is never looked at for them.
    if (radio)
        return (state & QStyle::State_On) ? radioOn[column] : radioOff[column];
    // Tested before State_On, so a box with both flags shows as partial.
    if (state & QStyle::State_NoChange)
        return partial[column];
    return (state & QStyle::State_On) ? checked[column] : normal[column];
}

// An indexed skin image from the application theme's folder, else the classic one.
QImage indexedSkin(const char* name)
{
    // The result is null when neither place holds a readable image, so the caller has to test it.
    QImage image(Veltrin::Style::resourcePath(QString::fromLatin1(name)));
    if (image.isNull())
        image = QImage(QStringLiteral(":/Styles/VeltrinStyle/") + QLatin1String(name));
    return image;
}

} // namespace

// Paints the elements it knows and hands the others to QCommonStyle. Several cases call this
// method again with the same option; the fake-enabled scope of such an inner call does nothing,
// because the outer one has already set State_Enabled.
void VeltrinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // Has to come before anything reads the state or the palette, since it changes the option in
    // place for the length of the call. It copes with a null option, so it can stand ahead of the
    // check below.
    FakeEnabledScope fake(option, widget);
    if (!option || !painter)
        return;
    // References into the option, so they show the state that the scope above has set up.
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const ClassicColors c = classicColors(option, widget);
    // For a fake-disabled widget this is already true, so the cases below need no special
    // treatment for it.
    const bool enabled = option->state & State_Enabled;
    // Taken from the Active group, so outlines in this colour look the same in an inactive window
    // or on a disabled control.
    const QColor midlightActive = pal.color(QPalette::Active, QPalette::Midlight);
    auto ext = [&](int role, const QColor& fallback) { return extendedPalette()->color(role, fallback); };

    // Switched as a plain number because some labels, such as PE_PanelNewsItem, are elements that
    // Qt's own enum does not have.
    switch (unsigned(element)) {
    case PE_Frame:
        // The width is tested before scaling, so a frame given as 0 stays away at every scale. A
        // width of 1 at scale 1.5 is drawn 2 wide.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth >= 1)
            drawPlainFrame(painter, r, pal.color(QPalette::Midlight), qRound(frame->lineWidth * m_scale));
        return;
    case PE_FrameDefaultButton:
    case PE_FrameFocusRect:
    case PE_FrameTabBarBase:
    // These are left blank on purpose by returning here; in the default case QCommonStyle would
    // get to paint them.
    case PE_PanelMenuBar: return;
    case PE_FrameDockWidget: {
        PainterStateGuard guard(painter);
        painter->setPen(midlightActive);
        painter->setBrush(Qt::NoBrush);
        // The stroke falls one pixel inside the rectangle on every side: for 0 to 19 the corners
        // are 1 and 17, and drawRect puts its last line on 18.
        painter->drawRect(cornerRect(x1 + 1, y1 + 1, x2 - 2, y2 - 2));
        return;
    }
    case PE_FrameGroupBox: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame)
            return;
        // A flat group box gets a single line along its top edge. Otherwise PE_Frame draws all
        // four sides from the same option, with the same scaled width.
        if (frame->features & QStyleOptionFrame::Flat) {
            PainterStateGuard guard(painter);
            painter->setPen(QPen(pal.color(QPalette::Midlight), qRound(frame->lineWidth * m_scale), Qt::SolidLine,
                                 Qt::SquareCap, Qt::BevelJoin));
            painter->drawLine(x1, y1, x2, y1);
        } else {
            drawPrimitive(PE_Frame, option, painter, widget);
        }
        return;
    }
    case PE_FrameLineEdit: {
        // The cast only checks the option's kind. The outline is one pixel whatever line width the
        // option gives.
        if (!qstyleoption_cast<const QStyleOptionFrame*>(option))
            return;
        PainterStateGuard guard(painter);
        painter->setPen(midlightActive);
        painter->setBrush(pal.base());
        drawOutline(painter, r);
        return;
    }
    case PE_FrameMenu: {
        PainterStateGuard guard(painter);
        painter->setBrush(Qt::NoBrush);
        // Two nested outlines, Dark on the edge and Light one pixel further in. They do not
        // overlap, so either can change without touching the other.
        painter->setPen(pal.color(QPalette::Dark));
        drawOutline(painter, r);
        painter->setPen(pal.color(QPalette::Light));
        painter->drawRect(cornerRect(x1 + 1, y1 + 1, x2 - 2, y2 - 2));
        return;
    }
    case PE_FrameStatusBarItem: {
        PainterStateGuard guard(painter);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(c.frameDark);
        drawOutline(painter, r);
        return;
    }
    case PE_FrameTabWidget: {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (!frame)
            return;
        // Only the Triangular shapes are painted here. Rounded ones go to QCommonStyle, wrapped so
        // that the painter comes back as it was.
        if (!isTriangularShape(frame->shape)) {
            commonPainter(painter, [&] { QCommonStyle::drawPrimitive(element, option, painter, widget); });
            return;
        }
        PainterStateGuard guard(painter, true);
        QRect pane = r;
        // The widget's contents margins are not part of the pane, so neither the fill nor the
        // lines reach into them.
        if (widget)
            pane = pane.marginsRemoved(widget->contentsMargins());
        painter->fillRect(pane, pal.window());
        painter->setPen(ext(ExtendedRole::TabLineHighlight, pal.color(QPalette::Dark)));
        painter->setBrush(Qt::NoBrush);
        // South, West and East pull in by one pixel the edge on which their tabs sit; North keeps
        // the full pane. The fill above has already covered the full pane in each case.
        if (frame->shape == QTabBar::TriangularSouth)
            pane.setBottom(pane.bottom() - 1);
        if (frame->shape == QTabBar::TriangularWest)
            pane.setLeft(pane.left() + 1);
        if (frame->shape == QTabBar::TriangularEast)
            pane.setRight(pane.right() - 1);
        const QString shape = widgetShape(widget);
        // In these two shapes only the edge next to the tabs gets a line: the top for North, the
        // bottom for South, the left for West. The default branch can only be East, as the Rounded
        // shapes have left already.
        if (shape == QLatin1String("BorderNone") || shape == QLatin1String("ScrollOver")) {
            switch (frame->shape) {
            case QTabBar::TriangularNorth:
                painter->drawLine(pane.left(), pane.top(), pane.right(), pane.top());
                break;
            case QTabBar::TriangularSouth:
                painter->drawLine(pane.left(), pane.bottom(), pane.right(), pane.bottom());
                break;
            case QTabBar::TriangularWest:
                painter->drawLine(pane.left(), pane.top(), pane.left(), pane.bottom());
                break;
            default: painter->drawLine(pane.right(), pane.top(), pane.right(), pane.bottom()); break;
            }
            return;
        }
        if (shape == QLatin1String("BorderOver") && frame->shape == QTabBar::TriangularNorth) {
            // Clipped to the pane and then widened by one pixel at each side, the outline loses
            // its left and right lines. For a pane from 0 to 99 they would fall on -1 and 100,
            // outside the clip, and only top and bottom show. ReplaceClip drops any earlier clip
            // until the guard puts it back.
            painter->setClipRect(pane, Qt::ReplaceClip);
            pane.adjust(-1, 0, 1, 0);
        }
        painter->drawRect(pane.adjusted(0, 0, -1, -1));
        return;
    }
    case PE_FrameWindow: {
        // The side lines start below this height, leaving the title bar's part of the frame alone.
        const int t = pixelMetric(PM_TitleBarHeight, option, widget);
        // A copy, because the colour group is switched for an inactive window and the option's
        // palette must stay as it is. Highlight and Window are read from it only after the switch.
        QPalette p = pal;
        if (!(option->state & State_Active))
            p.setCurrentColorGroup(QPalette::Disabled);
        const bool active = option->state & State_Active;
        const QColor highlight = p.color(QPalette::Highlight), window = p.color(QPalette::Window);
        PainterStateGuard guard(painter);
        painter->setPen(mixColors(highlight, Qt::black, 50));
        // The bottom line stops one pixel short at both ends and the side lines end one row above
        // it, so the two bottom corner pixels stay unpainted.
        painter->drawLine(x1 + 1, y2, x2 - 1, y2);
        painter->drawLine(x1, y1 + t, x1, y2 - 1);
        painter->drawLine(x2, y1 + t, x2, y2 - 1);
        painter->drawPoint(x1 + 1, y2 - 1);
        painter->drawPoint(x2 - 1, y2 - 1);
        painter->setPen(mixColors(highlight, window, 55));
        painter->drawPoint(x1 + 2, y2 - 1);
        painter->drawPoint(x1 + 1, y2 - 2);
        painter->drawPoint(x2 - 2, y2 - 1);
        painter->drawPoint(x2 - 1, y2 - 2);
        // Second line, just inside the first. An active window mixes it from the highlight; an
        // inactive one takes a darkened window colour, with the right and bottom (130) deeper than
        // the left (120).
        painter->setPen(active ? mixColors(highlight, window, 50) : window.darker(120));
        painter->drawLine(x1 + 1, y1 + t, x1 + 1, y2 - 2);
        painter->setPen(active ? mixColors(highlight, window, 57) : window.darker(130));
        painter->drawLine(x2 - 1, y1 + t, x2 - 1, y2 - 2);
        painter->drawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
        return;
    }
    case PE_PanelButtonCommand: {
        if (!qstyleoption_cast<const QStyleOptionButton*>(option))
            return;
        const auto* button = static_cast<const QStyleOptionButton*>(option);
        // Held down and checked look the same from here on.
        const bool down = option->state & (State_Sunken | State_On);
        QColor fill = pal.color(QPalette::Button);
        // Hovering brightens the button, more so when it is down (120 against 110). A disabled
        // button skips both branches and keeps the plain Button colour.
        if (enabled && (option->state & State_MouseOver))
            fill = fill.lighter(down ? 120 : 110);
        else if (enabled && down)
            // A checked or held button away from the mouse still shows as pushed in.
            fill = mixColors(fill, pal.color(QPalette::Dark), 60);
        PainterStateGuard guard(painter);
        painter->setPen(midlightActive);
        painter->setBrush(fill);
        drawOutline(painter, r);
        // Whole pixels and at least one: scale 0.8 and 1.5 both give 1, scale 2 gives 2. Without
        // the lower limit the shadow and the default outline would vanish below scale 1.
        const int d = std::max(1, int(m_scale));
        // Left out under the mouse, where the brighter fill already marks the pressed state.
        if (enabled && down && !(option->state & State_MouseOver)) {
            // Its shadow along the top and the left edge inside the outline.
            painter->fillRect(cornerRect(x1 + 1, y1 + 1, x2 - 2, y1 + d), pal.color(QPalette::Dark));
            painter->fillRect(cornerRect(x1 + 1, y1 + 1, x1 + d, y2 - 2), pal.color(QPalette::Dark));
        }
        if (enabled && (button->features & QStyleOptionButton::DefaultButton)) {
            // The default button: its outline doubled inside.
            painter->setBrush(Qt::NoBrush);
            // Every round draws one more ring a pixel further in, starting right inside the
            // outline. With d = 2 the default button has an outline three pixels thick in all.
            for (int i = 1; i <= d; ++i)
                painter->drawRect(cornerRect(x1 + i, y1 + i, x2 - 1 - i, y2 - 1 - i));
        }
        return;
    }
    case PE_PanelButtonTool: drawClassicToolPanel(option, painter, widget); return;
    // Goes back through drawPrimitive so that the drop-down part gets the same panel as the button
    // and the two look like one piece.
    case PE_IndicatorButtonDropDown: drawPrimitive(PE_PanelButtonTool, option, painter, widget); return;
    case PE_PanelLineEdit: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame)
            return;
        const QWidget* parent = widget ? widget->parentWidget() : nullptr;
        // A line edit placed directly in a combo box or spin box paints no panel of its own,
        // neither fill nor frame.
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
            return;
        const int lw = frame->lineWidth;
        // Keeps clear of the frame's width. With lineWidth 0 the fill covers the whole rectangle
        // and no frame follows.
        painter->fillRect(r.adjusted(lw, lw, -lw, -lw), pal.base());
        if (lw > 0)
            drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp: drawArrowPrimitive(element, option, painter, widget); return;
    case PE_IndicatorBranch: {
        PainterStateGuard guard(painter);
        // The dense pattern breaks the one-pixel rectangles below into dotted lines.
        const QBrush brush(c.branchColor, Qt::Dense4Pattern);
        const int mx = x1 + r.width() / 2, my = y1 + r.height() / 2;
        // The arm from the middle to the item, which lies to the left in a right-to-left layout.
        // The middle point belongs to the arm only when it runs to the right.
        if (option->state & State_Item) {
            if (option->direction == Qt::RightToLeft)
                painter->fillRect(cornerRect(x1, my, mx - 1, my), brush);
            else
                painter->fillRect(cornerRect(mx, my, x2, my), brush);
        }
        // The downward half is drawn only when another sibling follows, and the upward half for
        // any of the four flags. A last child with State_Item alone thus gets an elbow, and
        // State_Sibling turns it into a tee.
        if (option->state & State_Sibling)
            painter->fillRect(cornerRect(mx, my, mx, y2), brush);
        if (option->state & (State_Open | State_Children | State_Item | State_Sibling))
            painter->fillRect(cornerRect(mx, y1, mx, my - 1), brush);
        if (option->state & State_Children) {
            // The box is 9 pixels across at scale 1 and grows in proportion
            // (int(3 × scale) would leave it at 1.7 times its size at 200 %).
            const int rr = std::max(1, int((9 * m_scale - 3) / 2)), cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
            painter->setPen(c.branchColor);
            painter->setBrush(pal.base());
            // At scale 1, rr is 3 and the outline runs from cx - 3 to cx + 5, which is 9 pixels.
            // Its middle is therefore cx + 1, and the signs inside are centred there rather than
            // on cx. The box is drawn after the dotted lines and hides their crossing.
            painter->drawRect(cornerRect(cx - rr, cy - rr, cx + rr + 1, cy + rr + 1));
            const int k = (rr + 1) / 2;
            // With rr = 3, k is 2 and the bar is 5 pixels long, which leaves a gap to the outline.
            // This bar alone is the minus of an open branch.
            painter->drawLine(cx + 1 - k, cy + 1, cx + 1 + k, cy + 1);
            // A closed branch gets the upright bar too, which turns the minus into a plus.
            if (!(option->state & State_Open))
                painter->drawLine(cx + 1, cy + 1 - k, cx + 1, cy + 1 + k);
        }
        return;
    }
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
        QPixmap skin;
        // Drawn at the skin's own size from the top left corner, neither stretched nor centred in
        // the rectangle. If no pixmap can be loaded, nothing is painted.
        if (loadPixmap(checkBoxSkin(option->state, element == PE_IndicatorRadioButton), &skin))
            painter->drawPixmap(x1, y1, skin);
        return;
    }
    case PE_IndicatorHeaderArrow: {
        PainterStateGuard guard(painter, true);
        // Set before QCommonStyle paints, so that the slanted edges of its arrow come out smooth.
        // The outer guard takes the hint back.
        painter->setRenderHint(QPainter::Antialiasing);
        commonPainter(painter, [&] { QCommonStyle::drawPrimitive(element, option, painter, widget); });
        return;
    }
    case PE_IndicatorMenuCheckMark: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Without a menu item there is no check type to choose from, so QCommonStyle draws its own
        // mark.
        if (!item) {
            commonPainter(painter, [&] { QCommonStyle::drawPrimitive(element, option, painter, widget); });
            return;
        }
        if (!item->checked)
            return;
        // One choice out of several is marked with a dot, as is the current entry of a combo box.
        // All other checked items get the tick further down.
        if (qobject_cast<const QComboBox*>(widget) || item->checkType == QStyleOptionMenuItem::Exclusive) {
            PainterStateGuard guard(painter, true);
            painter->setPen(Qt::NoPen);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setBrush(
                pal.color((option->state & State_MouseOver) ? QPalette::HighlightedText : QPalette::ButtonText));
            // The radius is cut to whole pixels, so the dot has an even width: 4 at scale 1, 6 at
            // scale 1.5.
            const int rr = int(2 * m_scale);
            const QPoint centre((x1 + x2) / 2 + 1, (y1 + y2) / 2 + 1);
            painter->drawEllipse(QRect(centre - QPoint(rr, rr), QSize(2 * rr, 2 * rr)));
            return;
        }
        // The tick is made of n upright strokes side by side, one per column, and never more than
        // the rectangle has columns.
        const int n = std::min(int(7 * m_scale), r.width());
        const int len = int(2 * m_scale);
        int x = (r.width() - n) / 2 + x1 + 1;
        // Lowered by 3 pixels times the scale, since the right arm climbs above the row where the
        // tick starts.
        int y = int((y2 - y1 - n + 1) / 2 + y1 + 3 * m_scale);
        QVector<QLineF> strokes;
        // Fewer columns fall than rise: of 7 strokes, 3 go down and 4 go up, which makes the right
        // arm the longer one.
        const int firstHalf = n >= 2 ? n / 2 : 0;
        for (int i = 0; i < firstHalf; ++i, ++x, ++y)
            strokes.append(QLineF(x, y, x, y + len));
        // The loop leaves y one row below its last stroke, so going back by 2 puts the next stroke
        // one row above the lowest. At scale 1 the tops run 0, 1, 2, then 1, 0, -1, -2 from the
        // starting row.
        y -= 2;
        for (int i = firstHalf; i < n; ++i, ++x, --y)
            strokes.append(QLineF(x, y, x, y + len));
        PainterStateGuard guard(painter);
        // On the highlighted item the tick takes the highlight's text colour, as the dot does.
        painter->setPen(
            pal.color((option->state & (State_On | State_MouseOver)) ? QPalette::HighlightedText : QPalette::Text));
        painter->drawLines(strokes);
        return;
    }
    case PE_IndicatorToolBarHandle: {
        // An empty rectangle would give a null pixmap, on which no painter can be opened.
        if (r.width() <= 0 || r.height() <= 0)
            return;
        // Background and grip are put together off screen and reach the widget in a single
        // drawPixmap.
        QPixmap target(r.size());
        target.fill(Qt::transparent);
        {
            // Lives in a block of its own so that it has finished with the pixmap before that is
            // drawn below.
            QPainter p(&target);
            // Filled with the widget's own background role, so the handle does not stand out as a
            // patch on its toolbar.
            p.fillRect(target.rect(), widget ? pal.color(widget->backgroundRole()) : pal.color(QPalette::Window));
            QImage image = indexedSkin("skin/toolbar-handle.png");
            // Entries 1 to 3 of the image's colour table are replaced, so at least four must
            // exist. An image without a colour table counts 0 and is passed over like a missing
            // one; the background is then all that is painted.
            if (!image.isNull() && image.colorCount() >= 4) {
                QColor line = c.lineColor;
                line.setAlpha(170);
                image.setColor(1, line.rgba());
                // Mixed from the line colour after its alpha has been set, so these steps cannot
                // change places freely.
                image.setColor(2, mixColors(line, pal.color(QPalette::Light), 50).rgba());
                image.setColor(3, pal.color(QPalette::Light).rgba());
                const int o = widgetShape(widget) == QLatin1String("ToolBar") ? 1 : 3;
                if (option->state & State_Horizontal) {
                    // Only whole tiles are drawn, and the rest is shared between both ends. A
                    // height of 50 with an image 8 high gives 6 tiles and a start at row 1. The
                    // other direction does the same along the width.
                    const int count = target.height() / image.height();
                    const int y0 = (target.height() - count * image.height()) / 2;
                    for (int i = 0; i < count; ++i)
                        p.drawImage(o, y0 + i * image.height(), image);
                } else {
                    const int count = target.width() / image.width();
                    const int x0 = (target.width() - count * image.width()) / 2;
                    for (int i = 0; i < count; ++i)
                        p.drawImage(x0 + i * image.width(), o, image);
                }
            }
        }
        painter->drawPixmap(x1, y1, target);
        return;
    }
    case PE_IndicatorToolBarSeparator: {
        PainterStateGuard guard(painter);
        // State_Horizontal tells how the toolbar runs, so its separator is upright. The two lines
        // lie on opposite edges of the rectangle and form an engraved groove when it is two pixels
        // across.
        if (option->state & State_Horizontal) {
            painter->setPen(c.lineColor);
            painter->drawLine(x1, y1 + 1, x1, y2 - 2);
            painter->setPen(pal.color(QPalette::Base));
            painter->drawLine(x2, y1 + 1, x2, y2 - 2);
        } else {
            painter->setPen(c.lineColor);
            painter->drawLine(x1 + 1, y1, x2 - 2, y1);
            painter->setPen(pal.color(QPalette::Base));
            painter->drawLine(x1 + 1, y2, x2 - 2, y2);
        }
        return;
    }
    case PE_IndicatorItemViewItemDrop:
        // Both sizes 0 means there is no drop position to show.
        if (r.width() == 0 && r.height() == 0)
            return;
        // A flat or narrow rectangle marks a place between two items and becomes one line. A QRect
        // of height 0 has its bottom one above its top, hence y1 at both ends. The pen is the one
        // the caller has set.
        if (r.height() == 0)
            painter->drawLine(x1, y1, x2, y1);
        else if (r.width() == 0)
            painter->drawLine(x1, y1, x1, y2);
        else if (r.isValid())
            drawOutline(painter, r);
        return;
    case PE_PanelItemViewRow: {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (!item)
            return;
        // Disabled outranks active, so a disabled view in the active window still takes the
        // disabled colours.
        const QPalette::ColorGroup group = !enabled                         ? QPalette::Disabled
                                           : (option->state & State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
        // Asked through proxy(), so a style wrapped around this one can change the answer. When
        // the hint is off, a selected row falls through to the next test and can still get its
        // alternate colour.
        if ((option->state & State_Selected) &&
            proxy()->styleHint(SH_ItemView_ShowDecorationSelected, option, widget))
            painter->fillRect(r, pal.brush(group, QPalette::Highlight));
        else if (item->features & QStyleOptionViewItem::Alternate)
            painter->fillRect(r, pal.brush(group, QPalette::AlternateBase));
        return;
    }
    case PE_PanelStatusBar: {
        // The application's palette is used, not the option's, so a palette set on the status bar
        // alone does not change this panel.
        const QPalette app = QGuiApplication::palette();
        PainterStateGuard guard(painter);
        painter->fillRect(r, app.window());
        painter->setPen(app.color(QPalette::Midlight));
        painter->drawLine(x1, y1, x2, y1);
        return;
    }
    case PE_PanelPresetItem:
        // Inactive is never chosen, so the items keep their background when the window loses
        // focus.
        if (qstyleoption_cast<const QStyleOptionViewItem*>(option))
            painter->fillRect(r, pal.brush(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base));
        return;
    case PE_PanelNewsItem: {
        if (!qstyleoption_cast<const QStyleOptionFrame*>(option))
            return;
        const QColor news = ext(ExtendedRole::NotificationsNewsItemBackgroundColor, QColor());
        PainterStateGuard guard(painter);
        // Pen and brush share one colour, so the item shows no outline.
        painter->setPen(news);
        painter->setBrush(news);
        painter->drawRect(r);
        return;
    }
    case PE_FrameToolButtonOutline: {
        if (!qstyleoption_cast<const QStyleOptionToolButton*>(option))
            return;
        PainterStateGuard guard(painter);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(midlightActive);
        drawOutline(painter, r);
        return;
    }
    case PE_PanelToolButtonHighlight: {
        if (!qstyleoption_cast<const QStyleOptionToolButton*>(option))
            return;
        QColor highlight = extendedColor(ExtendedRole::MenuItemHighlight, QColor());
        // An alpha of 128 out of 255 lets about half of the button underneath show through, so
        // this belongs on top of what is already painted.
        highlight.setAlpha(128);
        painter->fillRect(r, highlight);
        return;
    }
    case PE_IndicatorToolButtonArrow: drawToolButtonArrow(option, painter); return;
    // Nothing is painted, and returning here keeps the element away from QCommonStyle in the
    // default case.
    case PE_PanelDockShadow: return;
    // Every other element is left to QCommonStyle, wrapped because its painters may leave the
    // painter changed.
    default: commonPainter(painter, [&] { QCommonStyle::drawPrimitive(element, option, painter, widget); }); return;
    }
}

// Paints the background of a tool button in one of two ways. Shapes "ToolButton" and "None" get a
// single filled rectangle and are done. The others get a fill by state and, when they stand
// neither checked nor auto-raised, an outline over it.
void VeltrinStyle::drawClassicToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const QPalette& pal = option->palette;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    QString shape = widgetShape(widget);
    // A button that states no shape takes the one its parent carries, so setting the property on a
    // container is enough for the buttons directly inside it.
    if (shape.isEmpty() && widget && widget->parent())
        shape = widget->parent()->property("veltrinShape").toString();
    const int d = int(m_scale);
    // The extra 1 at the right and bottom allows for drawRect stroking one pixel beyond: from 0 to
    // 19 with d = 1 the strokes land on 1 and 18.
    const QRect inset = cornerRect(x1 + d, y1 + d, x2 - d - 1, y2 - d - 1);
    const QColor window = pal.color(QPalette::Window);
    const QColor h = extendedPalette()->color(ExtendedRole::ToolButtonHighlight, pal.color(QPalette::Dark));
    const State s = option->state;
    const bool enabled = s & State_Enabled;

    PainterStateGuard guard(painter);
    if (shape == QLatin1String("ToolButton") || shape == QLatin1String("None")) {
        // The states add up: checked, hovered and pressed together give 80 - 10 - 15 = 55, and a
        // button at rest gives 100. Each combination therefore has a shade of its own.
        int p = (s & State_On) ? 80 : 100;
        if (s & State_MouseOver)
            p -= 10;
        if (s & State_Sunken)
            p -= 15;
        painter->setPen(pal.color(QPalette::Active, QPalette::Midlight));
        painter->setBrush(mixColors(window, h, p));
        painter->drawRect(inset);
        return;
    }
    // Hovering counts only while the button is enabled, whereas a checked button keeps its
    // highlight when disabled.
    if ((enabled && (s & State_MouseOver)) || (s & State_On)) {
        painter->fillRect(r, h);
        if (s & State_On) {
            QColor fill = mixColors(window, h, 85);
            // While enabled, the fill lets half of the highlight below show through; a disabled
            // button gets it opaque.
            fill.setAlphaF(enabled ? 0.5 : 1.0);
            painter->setPen(mixColors(window, h, 40));
            painter->setBrush(fill);
            painter->drawRect(inset);
        }
    } else {
        painter->fillRect(r, window);
    }
    // The two toolbar shapes stay without an outline, and so does a checked or auto-raised button
    // of any shape.
    if (shape != QLatin1String("ToolType") && shape != QLatin1String("ToolBar") &&
        !(s & (State_On | State_AutoRaise))) {
        const int w = pixelMetric(PM_DefaultFrameWidth, option, widget);
        QPen pen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Midlight));
        pen.setWidth(w / 2);
        if (w > 1)
            pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Half the pen width, rounded up, for the right and bottom corner. A metric of 4 gives a
        // pen of 2, an offset of 1 at the left and k = 1 at the right, so the stroke ends flush
        // with the rectangle on both sides.
        const int k = (w / 2 + 1) / 2;
        painter->drawRect(cornerRect(x1 + w / 4, y1 + w / 4, x2 - k, y2 - k));
    }
}

// Draws the arrow once into a square pixmap, keeps that in QPixmapCache and afterwards only copies
// it to the middle of the rectangle.
void VeltrinStyle::drawArrowPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const QRect& r = option->rect;
    const int w = r.width(), h = r.height();
    // Below two pixels there is no room for a triangle, and the even image size worked out further
    // down would be 0.
    if (w < 2 || h < 2)
        return;
    const int size = std::min(w, h);
    const QString shape = widgetShape(widget);
    const bool tool = shape == QLatin1String("ToolButton") || shape == QLatin1String("ToolType");
    // Arrows that differ in any of these values get separate pixmaps. Whatever else is made to
    // influence the picture has to join the key, or an old pixmap would be drawn in its place.
    const QString key =
        QString::asprintf("%s-%s-%d-%d-%d-%lld%d", "$veltrin_ia", metaObject()->className(), int(option->state),
                          int(element), size, static_cast<long long>(option->palette.cacheKey()), tool ? 1 : 0);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        // Rounded down to an even number, so a size of 15 gives an image of 14.
        const int s = size & ~1;
        QImage image(s, s, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Middle, near end and far end of the arrow. A size of 16 gives m = 8, q = 3 and e = 13,
        // so the right arrow has its tip at (13, 8) and its base from (8, 3) to (8, 13).
        const int m = size / 2, q = size / 5, e = s - q;
        QPolygon triangle;
        switch (element) {
        // The order of the points matters beyond the shape: the shadow line further down runs from
        // the first to the second.
        case PE_IndicatorArrowLeft: triangle << QPoint(q, m) << QPoint(m, q) << QPoint(m, e); break;
        case PE_IndicatorArrowRight: triangle << QPoint(e, m) << QPoint(m, q) << QPoint(m, e); break;
        case PE_IndicatorArrowUp: triangle << QPoint(q, m) << QPoint(m, q) << QPoint(e, m); break;
        default:
            // On tool buttons the down arrow becomes a right-angled triangle filling the lower
            // right corner, in place of one pointing down.
            if (tool)
                triangle << QPoint(q, e) << QPoint(e, q) << QPoint(e, e);
            else
                triangle << QPoint(q, m) << QPoint(m, e) << QPoint(e, m);
            break;
        }
        // The triangles lie off centre in the image, so their bounds are used to move them. The
        // right arrow of size 16 has its centre at (10, 8) and is shifted by (-3, -1) to (7, 7).
        const QRect bounds = triangle.boundingRect();
        const int cx = (bounds.left() + bounds.right()) / 2, cy = (bounds.top() + bounds.bottom()) / 2;
        const State state = option->state;
        const QPalette& pal = option->palette;
        QColor color = (state & (State_MouseOver | State_Selected))
                           ? extendedPalette()->color(ExtendedRole::IndicatorArrowHidhlight,
                                                      pal.color(QPalette::HighlightedText))
                           : extendedPalette()->color(ExtendedRole::IndicatorArrowBase, pal.color(QPalette::Dark));
        // Comes last and replaces the colour chosen above, so a disabled arrow shows no highlight
        // even under the mouse.
        if (!(state & State_Enabled))
            color =
                extendedPalette()->color(ExtendedRole::IndicatorArrowDisabled, pal.color(QPalette::HighlightedText));
        if (s > 0) {
            QPainter p(&image);
            p.translate(m - 1 - cx, m - 1 - cy);
            p.setPen(color);
            p.setBrush(color);
            p.drawPolygon(triangle, Qt::OddEvenFill);
            if ((state & State_Enabled) && tool && !(state & (State_MouseOver | State_Selected))) {
                p.setPen(extendedPalette()->color(ExtendedRole::IndicatorArrowShadow, pal.color(QPalette::Dark)));
                // The painter is still translated, so the untouched polygon points fit. For the
                // corner triangle this edge is the slanted one.
                p.drawLine(triangle.point(0), triangle.point(1));
            }
        }
        pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
    }
    // Centred by the shorter side: in a rectangle of 40 by 20 the size is 20 and the arrow starts
    // 10 pixels from the left.
    painter->drawPixmap(r.left() + (w - size) / 2, r.top() + (h - size) / 2, pixmap);
}

// Paints a polygon supplied ready-made by the option, at the option's own coordinates. Nothing is
// centred or cached here, unlike in drawArrowPrimitive.
void VeltrinStyle::drawToolButtonArrow(const QStyleOption* option, QPainter* painter) const
{
    const auto* arrow = styleOptionCast<ToolButtonArrowStyleOption>(option);
    if (!arrow || arrow->arrow.isEmpty())
        return;
    const QPalette& pal = option->palette;
    const bool enabled = option->state & State_Enabled;
    // Only enabled and disabled are told apart; hovering does not change this arrow.
    const QColor color =
        enabled ? extendedColor(ExtendedRole::IndicatorArrowBase, pal.color(QPalette::Dark))
                : extendedColor(ExtendedRole::IndicatorArrowDisabled, pal.color(QPalette::HighlightedText));
    PainterStateGuard guard(painter);
    painter->setPen(color);
    painter->setBrush(color);
    painter->drawPolygon(arrow->arrow);
    // A shadow line needs two points. It covers the first edge of the polygon, so whoever builds
    // the option chooses that edge by the order of the points.
    if (enabled && arrow->arrow.size() >= 2) {
        painter->setPen(extendedColor(ExtendedRole::IndicatorArrowShadow, pal.color(QPalette::Dark)));
        painter->drawLine(arrow->arrow.point(0), arrow->arrow.point(1));
    }
}

} // namespace Veltrin::Style
