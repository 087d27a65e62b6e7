/*
 * Draws and measures widgets by overriding a platform style through QProxyStyle, replacing its
 * sliders with images and adjusting its arrows, check marks and progress text. The shared state is
 * the scale m_scale, which image loading, pixel metrics, sub-control rectangles and arrow sizes
 * all read, so that layout and painting agree. Painting asks subControlRect for its geometry, and
 * sizeFromContents reserves the same extra button width that subControlRect later hands out, both
 * taking it from buttonGrowth. At scale 1.0 the rectangles and most sizes are the platform's own.
 * Whatever is not handled here goes on to the QProxyStyle method of the same name.
 */
#include "style/VeltrinOldStyle.h"

#include "resources/Resources.h"
#include "style/PaletteLoading.h"
#include "style/StyleIcons.h"
#include "style/StylePainting.h"
#include "style/WidgetScaling.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace Veltrin::Style {

namespace {
// Must hold before the static_casts to QStyleOptionSlider below: the type tag is what shows that
// the slider fields exist. A null option gives false, so callers need no null test of their own.
bool isSliderOption(const QStyleOption* option)
{
    return option && option->version > 0 && option->type == QStyleOption::SO_Slider;
}
// Chooses which platform metrics pixelMetric multiplies by the scale. A metric missing from the
// list keeps its platform value at every scale, frame widths among them. The slider metrics that
// pixelMetric answers itself must stay out, because their image sizes already contain the scale.
bool scalesWithInterface(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_ButtonIconSize:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_LargeIconSize:
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_TabBarIconSize:
    case QStyle::PM_ListViewIconSize:
    case QStyle::PM_IconViewIconSize:
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_MenuButtonIndicator:
    case QStyle::PM_SizeGripSize:
    case QStyle::PM_ToolBarExtensionExtent:
    case QStyle::PM_ToolBarHandleExtent:
    case QStyle::PM_ToolBarItemSpacing:
    case QStyle::PM_SplitterWidth:
    case QStyle::PM_TitleBarHeight:
    case QStyle::PM_TabBarTabHSpace:
    case QStyle::PM_TabBarTabVSpace:
    case QStyle::PM_TabBarScrollButtonWidth:
    case QStyle::PM_HeaderMargin:
    case QStyle::PM_HeaderDefaultSectionSizeHorizontal:
    case QStyle::PM_HeaderDefaultSectionSizeVertical:
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
    case QStyle::PM_MenuBarItemSpacing:
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
    case QStyle::PM_LayoutHorizontalSpacing:
    case QStyle::PM_LayoutVerticalSpacing:
    case QStyle::PM_DefaultChildMargin:
    case QStyle::PM_DefaultTopLevelMargin:
    case QStyle::PM_DefaultLayoutSpacing: return true;
    default: return false;
    }
}

} // namespace

VeltrinOldStyle::VeltrinOldStyle()
{
    registerStyleResources();
    setObjectName(QStringLiteral("VeltrinOldStyle"));
    // A dynamic property that resourcePath() reads back at each call. The closing slash is needed,
    // since image names are appended to the path as they are.
    setProperty("ResourcePath", QStringLiteral(":/OldStyle/"));
}

VeltrinOldStyle::~VeltrinOldStyle() = default;

QString VeltrinOldStyle::resourcePath() const { return property("ResourcePath").toString(); }

bool VeltrinOldStyle::loadPixmap(const char* name, QPixmap& out) const
{
    const QString file = QString::fromUtf8(name);
    const QString key = m_scale == 1.0 ? file : file + QLatin1Char('@') + QString::number(m_scale);
    if (QPixmapCache::find(key, &out))
        return true;
    // Above scale 1 the skin is drawn again from its drawing, beside it in the bundle.
    out = scaledPixmapFromFile(resourcePath() + file, QSize(), m_scale);
    if (out.isNull())
        return false;
    QPixmapCache::insert(key, out);
    return true;
}

// The size an image takes at the current scale, worked out from its size at 100 % and cut to whole
// pixels: 13 pixels at 1.5 become 19. A missing image gives 0 by 0 and not Qt's invalid size of
// -1, which pixelMetric would take for "no value".
QSize VeltrinOldStyle::skinSize(const char* name) const
{
    const QPixmap p(resourcePath() + QString::fromUtf8(name));
    if (p.isNull())
        return QSize(0, 0);
    return QSize(int(m_scale * p.width()), int(m_scale * p.height()));
}

// Read on first use and kept, through members that can change in a const method. The flag is set
// whatever the load returned, so the file is read once per style object, even when that fails.
QPalette VeltrinOldStyle::standardPalette() const
{
    if (!m_paletteLoaded) {
        m_palette = loadStandardPaletteFile(QStringLiteral(":/Styles/VeltrinStyle/Standard.palette"));
        m_paletteLoaded = true;
    }
    return m_palette;
}

void VeltrinOldStyle::polish(QApplication* app)
{
    scaleApplicationFont(app);
    QProxyStyle::polish(app);
}

int VeltrinOldStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    // A left click on the groove moves the handle straight to that point instead of by a page
    // step.
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QStyle::SubControl VeltrinOldStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                          const QPoint& point, const QWidget* widget) const
{
    return QProxyStyle::hitTestComplexControl(control, option, point, widget);
}

int VeltrinOldStyle::buttonGrowth(ComplexControl control, const QStyleOptionComplex* option,
                                  const QWidget* widget) const
{
    if (m_scale == 1.0)
        return 0;
    const SubControl button = control == CC_SpinBox ? SC_SpinBoxUp : SC_ComboBoxArrow;
    const int width = QProxyStyle::subControlRect(control, option, button, widget).width();
    return width > 0 ? int(width * m_scale) - width : 0;
}

QRect VeltrinOldStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const
{
    QRect r = QProxyStyle::subControlRect(control, option, subControl, widget);
    // An empty rectangle is a part the platform does not show, such as the buttons of a spin box
    // without them; it must stay empty and not gain a width.
    if (m_scale == 1.0 || !option || r.isEmpty())
        return r;
    if (control == CC_Slider && subControl == SC_SliderGroove) {
        // The platform's groove keeps its thickness; it grows about its middle.
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider)
            return r;
        // Taken before resizing, because setHeight and setWidth keep the top left corner and would
        // let the groove grow to one side. Rows 10 to 13 at scale 2 become 8 to 15, still around
        // the same middle.
        const QPoint centre = r.center();
        if (slider->orientation == Qt::Horizontal)
            r.setHeight(int(r.height() * m_scale));
        else
            r.setWidth(int(r.width() * m_scale));
        r.moveCenter(centre);
        return r;
    }
    // The buttons of spin and combo boxes widen with the scale, the field gives them the room.
    const bool spin = control == CC_SpinBox && (subControl == SC_SpinBoxUp || subControl == SC_SpinBoxDown ||
                                                subControl == SC_SpinBoxEditField);
    const bool combo =
        control == CC_ComboBox && (subControl == SC_ComboBoxArrow || subControl == SC_ComboBoxEditField);
    if (!spin && !combo)
        return r;
    const int grow = buttonGrowth(control, option, widget);
    const bool field = subControl == SC_SpinBoxEditField || subControl == SC_ComboBoxEditField;
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    // Picks the edge that button and field share. Left to right, the button's left edge and the
    // field's right edge both move left by the growth; right to left, the button's right edge and
    // the field's left edge both move right. With a growth of 8 the field loses exactly the 8
    // pixels the button gains, so they neither overlap nor part.
    if (field == rightToLeft)
        r.setLeft(r.left() + (field ? grow : -grow));
    else
        r.setRight(r.right() + (field ? -grow : grow));
    return r;
}

// The slider answers come from the images, so the space a layout reserves matches what
// drawComplexControl paints. They are not multiplied again, as skinSize has applied the scale.
// Thickness is the image height and length its width for both orientations, because a vertical
// slider uses the same images turned.
int VeltrinOldStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    int value = -1;
    switch (metric) {
    case PM_SliderThickness: value = skinSize("skin/slider_brush.png").height(); break;
    case PM_SliderControlThickness: value = skinSize("skin/slider_grey_brush.png").height(); break;
    case PM_SliderLength: value = skinSize("skin/slider_brush.png").width(); break;
    case PM_SliderTickmarkOffset:
        value = isSliderOption(option) ? QProxyStyle::pixelMetric(metric, option, widget) : 0;
        break;
    case PM_SliderSpaceAvailable:
        if (isSliderOption(option)) {
            const auto* slider = static_cast<const QStyleOptionSlider*>(option);
            const int length = slider->orientation == Qt::Horizontal ? option->rect.width() : option->rect.height();
            // The way the handle can travel: the slider's length less the handle's own, so a
            // 200-pixel slider with a 12-pixel handle leaves 188. Without the subtraction the
            // handle would run past the end at the maximum.
            value = length - skinSize("skin/slider_brush.png").width();
        } else {
            value = 0;
        }
        break;
    default: {
        // The platform's sizes grow with the interface; its frame lines stay thin.
        const int platform = QProxyStyle::pixelMetric(metric, option, widget);
        return scalesWithInterface(metric) ? int(platform * m_scale) : platform;
    }
    }
    return value == -1 ? QProxyStyle::pixelMetric(metric, option, widget) : value;
}

QSize VeltrinOldStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                        const QWidget* widget) const
{
    if (type == CT_SpinBox || type == CT_ComboBox) {
        QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
        // Adds the width that subControlRect gives to the buttons, so the text field keeps the
        // platform's width instead of paying for the larger arrow.
        if (const auto* complex = qstyleoption_cast<const QStyleOptionComplex*>(option))
            size.rwidth() += buttonGrowth(type == CT_SpinBox ? CC_SpinBox : CC_ComboBox, complex, widget);
        return size;
    }
    if (type != CT_Slider)
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (!isSliderOption(option))
        return contentsSize;
    const auto* slider = static_cast<const QStyleOptionSlider*>(option);
    // Asked of this class's pixelMetric, not the platform's, so that the reserved height is that
    // of the scaled image.
    const int thickness = pixelMetric(PM_SliderThickness, option, widget);
    const int offset = pixelMetric(PM_SliderTickmarkOffset, option, widget);
    // Only the size across the slider is worked out; the length stays as asked. Ticks on both
    // sides count twice: a thickness of 20 and an offset of 5 give 30. Qt gives the left and right
    // tick positions the values of above and below, so the same two tests serve vertical sliders.
    int extent = thickness;
    if (slider->tickPosition & QSlider::TicksBelow)
        extent += offset;
    if (slider->tickPosition & QSlider::TicksAbove)
        extent += offset;
    return slider->orientation == Qt::Horizontal ? QSize(contentsSize.width(), extent)
                                                 : QSize(extent, contentsSize.height());
}

void VeltrinOldStyle::drawArrow(PrimitiveElement element, const QRect& r, const QColor& colour,
                                QPainter* painter) const
{
    // A filled triangle, as the platform draws it, of its 8-pixel size times the scale.
    // The triangle is half as deep as it is wide: a flat rectangle holds a wide one.
    const bool upright = element == PE_IndicatorArrowUp || element == PE_IndicatorArrowDown;
    // The widest base that fits both ways. At 1.5 the wish is 12; an upright arrow in a rectangle
    // 20 wide and 5 high gets min(12, 20, 10) = 10, which is 5 deep. An empty rectangle ends below
    // 2 and draws nothing.
    const int side =
        std::min({int(8 * m_scale), upright ? r.width() : 2 * r.width(), upright ? 2 * r.height() : r.height()});
    if (side < 2)
        return;
    // Corners on whole pixels, so that the edges stay sharp at every size.
    const QPointF c(std::round(QRectF(r).center().x()), std::round(QRectF(r).center().y()));
    // Half the base and half the depth: a side of 12 gives 6 and 3, so the triangle reaches
    // equally far on both sides of the centre.
    const double a = side / 2.0, b = side / 4.0;
    QPolygonF shape;
    switch (element) {
    case PE_IndicatorArrowUp:
        shape << QPointF(c.x() - a, c.y() + b) << QPointF(c.x() + a, c.y() + b) << QPointF(c.x(), c.y() - b);
        break;
    case PE_IndicatorArrowDown:
        shape << QPointF(c.x() - a, c.y() - b) << QPointF(c.x() + a, c.y() - b) << QPointF(c.x(), c.y() + b);
        break;
    case PE_IndicatorArrowLeft:
        shape << QPointF(c.x() + b, c.y() - a) << QPointF(c.x() + b, c.y() + a) << QPointF(c.x() - b, c.y());
        break;
    default:
        shape << QPointF(c.x() - b, c.y() - a) << QPointF(c.x() - b, c.y() + a) << QPointF(c.x() + b, c.y());
        break;
    }
    PainterStateGuard guard(painter, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(shape);
}

void VeltrinOldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!option || !painter)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // An inactive window gets the active colour too; only disabled widgets look different.
    const QColor ink = option->palette.color(option->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                             QPalette::ButtonText);
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton ||
        element == PE_IndicatorItemViewItemCheck) {
        // The platform rings the box in the window colour darkened by 140,
        // faint on this light window: the window it is given is darkened
        // (same hue) until the ring reads 3:1 on the real one.
        const QColor window = option->palette.color(QPalette::Window);
        QColor given = window;
        // Goes from 95 down to 0 in steps of 5, at most 20 tries, and stops at the first mix that
        // is dark enough. The contrast is measured against the real window, on which the ring is
        // seen, and not against the darkened colour. The limit of 3.2 leaves a little room above
        // 3:1.
        for (int k = 95; k >= 0 && contrastRatio(given.darker(140).lighter(110), window) < 3.2; k -= 5)
            given = mixColors(window, Qt::black, k);
        // The window's own colour already gave enough contrast, so the platform can work from the
        // caller's option.
        if (given == window)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        std::unique_ptr<QStyleOption> copy(element == PE_IndicatorItemViewItemCheck
                                               ? static_cast<QStyleOption*>(new QStyleOptionViewItem)
                                               : new QStyleOptionButton);
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
            *static_cast<QStyleOptionViewItem*>(copy.get()) = *item;
        else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            *static_cast<QStyleOptionButton*>(copy.get()) = *button;
        else
            *copy = *option;
        // Only the copy is changed, and only in the colour group in force, so the caller's palette
        // keeps its true window colour.
        copy->palette.setColor(option->palette.currentColorGroup(), QPalette::Window, given);
        return QProxyStyle::drawPrimitive(element, copy.get(), painter, widget);
    }
    if (element == PE_IndicatorBranch) {
        // The platform's branch is its arrow of one size; this one grows (at
        // every scale the same arrow, so that 150 and 200 % are 1.5 and 2 times 100 %).
        if (!(option->state & State_Children))
            return;
        const bool open = option->state & State_Open;
        drawArrow(open                                   ? PE_IndicatorArrowDown
                  : option->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft
                                                         : PE_IndicatorArrowRight,
                  option->rect, ink, painter);
        return;
    }
    // From here on the platform's arrows have the right size at 100 %; only other scales need
    // drawArrow.
    if (m_scale == 1.0)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight: drawArrow(element, option->rect, ink, painter); return;
    default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void VeltrinOldStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const
{
    if (!option || !painter)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_SpinBox || control == CC_ComboBox) {
        // The platform's arrows keep one size whatever the scale: it paints
        // the box with a pen that does not show them, and the arrows are drawn
        // here in its colours at the scale.
        const bool spin = control == CC_SpinBox;
        const auto* spinBox = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        const auto* comboBox = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        // Spin boxes with plus and minus signs or no symbols, and options of an unexpected type,
        // are left wholly to the platform. Past this line the pointer that belongs to the control
        // is not null, which the copies below rely on.
        if ((spin && (!spinBox || spinBox->buttonSymbols != QAbstractSpinBox::UpDownArrows)) || (!spin && !comboBox))
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The role the platform's arrow is drawn in, different for the two controls. The same role
        // is hidden in the copy and read again for the arrow drawn here, so both uses must stay
        // the same.
        const QPalette::ColorRole ink = spin ? QPalette::WindowText : QPalette::ButtonText;
        std::unique_ptr<QStyleOptionComplex> bare(
            spin ? static_cast<QStyleOptionComplex*>(new QStyleOptionSpinBox(*spinBox))
                 : new QStyleOptionComboBox(*comboBox));
        // All three groups are cleared, because the widget's state decides which one the platform
        // reads; one left out would show a second arrow under the scaled one.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            bare->palette.setColor(group, ink, Qt::transparent);
        QProxyStyle::drawComplexControl(control, bare.get(), painter, widget);
        // The caller's palette, not the copy's, where this role is now transparent.
        const QPalette& pal = option->palette;
        const bool enabled = option->state & State_Enabled;
        QColor colour = pal.color(enabled ? QPalette::Active : QPalette::Disabled, ink);
        if (!spin) {
            drawArrow(PE_IndicatorArrowDown, subControlRect(control, option, SC_ComboBoxArrow, widget), colour,
                      painter);
            return;
        }
        // The platform's spin-box arrows: the text colour a little transparent, spent ones mixed with the button.
        colour.setAlpha(160);
        const QColor spent = mixColors(colour, pal.color(QPalette::Button), 50);
        // Ties each button to its step flag and arrow. At the maximum of a range that does not
        // wrap, StepUpEnabled is missing and the up arrow takes the spent colour while the down
        // arrow keeps the full one.
        for (auto [part, step, arrow] :
             {std::tuple{SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, PE_IndicatorArrowUp},
              std::tuple{SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, PE_IndicatorArrowDown}})
            drawArrow(arrow, subControlRect(control, option, part, widget),
                      (spinBox->stepEnabled & step) ? colour : spent, painter);
        return;
    }
    if (control != CC_Slider)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (!isSliderOption(option))
        return;
    const auto* slider = static_cast<const QStyleOptionSlider*>(option);
    // Both rectangles come from this class's subControlRect, so the groove already has its scaled
    // thickness. The handle's position is where the value part and the rest meet.
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    // A vertical slider wears the same skin turned a quarter: the value part
    // from the minimum end, the handle pointing at its ticks (right unless
    // they are on the left only).
    const int turn = slider->tickPosition == QSlider::TicksLeft ? 90 : -90;
    // Gives false for an image that cannot be loaded, and the caller then leaves out just that
    // part. The turn is applied after loading, so the cache holds the unturned image for both
    // orientations.
    auto skin = [&](const char* name, QPixmap& out) {
        if (!loadPixmap(name, out))
            return false;
        if (!horizontal)
            out = out.transformed(QTransform().rotate(turn));
        return true;
    };
    QPixmap pixmap;
    if ((slider->subControls & SC_SliderGroove) && groove.isValid() && horizontal) {
        // The value part ends and the grey part begins at the handle's left edge. A groove over
        // columns 0 to 199 with the handle at 80 gets 80 blue and 120 grey pixels; the + 1 below
        // is there because QRect::right() is the last column inside.
        if (skin("skin/slider_blue_brush.png", pixmap))
            painter->drawPixmap(QRect(groove.left(), groove.top(), handle.left() - groove.left(), groove.height()),
                                pixmap);
        if (skin("skin/slider_grey_brush.png", pixmap))
            // The grey part runs to the groove's right end wherever the groove starts.
            painter->drawPixmap(
                QRect(handle.left(), handle.top(), groove.right() + 1 - handle.left(), groove.height()), pixmap);
        if (skin("skin/slider_left_brush.png", pixmap))
            painter->drawPixmap(groove.topLeft(), pixmap);
        if (skin("skin/slider_right_brush.png", pixmap))
            painter->drawPixmap(QPoint(groove.right() - 1, groove.top()), pixmap);
    } else if ((slider->subControls & SC_SliderGroove) && groove.isValid()) {
        // upsideDown: the minimum at the bottom, as a plain vertical slider has it.
        const bool fromBottom = slider->upsideDown;
        // The rest includes the rows behind the handle, the value part does not. With a groove
        // over rows 0 to 199 and the handle over 80 to 91, the value part is 92 to 199 from the
        // bottom, or 0 to 79 from the top, and the rest fills the remainder.
        const QRect value = fromBottom ? QRect(QPoint(groove.left(), handle.bottom() + 1), groove.bottomRight())
                                       : QRect(groove.topLeft(), QPoint(groove.right(), handle.top() - 1));
        const QRect rest = fromBottom ? QRect(groove.topLeft(), QPoint(groove.right(), handle.bottom()))
                                      : QRect(QPoint(groove.left(), handle.top()), groove.bottomRight());
        // With the handle at the minimum end no rows are left for the value part, and its height
        // of 0 or less must not be drawn.
        if (skin("skin/slider_blue_brush.png", pixmap) && value.height() > 0)
            painter->drawPixmap(value, pixmap);
        if (skin("skin/slider_grey_brush.png", pixmap) && rest.height() > 0)
            painter->drawPixmap(rest, pixmap);
        // The bottom end is one row past the groove, so that taking off the turned cap's height
        // sets it flush: 200 less a cap of 4 fills rows 196 to 199. At the top the cap starts at
        // the corner itself.
        const QPoint minimumEnd = fromBottom ? QPoint(groove.left(), groove.bottom() + 1) : groove.topLeft();
        const QPoint maximumEnd = fromBottom ? groove.topLeft() : QPoint(groove.left(), groove.bottom() + 1);
        if (skin("skin/slider_left_brush.png", pixmap))
            painter->drawPixmap(fromBottom ? minimumEnd - QPoint(0, pixmap.height()) : minimumEnd, pixmap);
        if (skin("skin/slider_right_brush.png", pixmap))
            painter->drawPixmap(fromBottom ? maximumEnd : maximumEnd - QPoint(0, pixmap.height()), pixmap);
    }
    if ((slider->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks) {
        // A copy that asks for tick marks alone; with the full set the platform would paint its
        // own groove and handle over the images.
        QStyleOptionSlider ticks = *slider;
        ticks.subControls = SC_SliderTickmarks;
        QProxyStyle::drawComplexControl(CC_Slider, &ticks, painter, widget);
    }
    // Drawn last, so that the handle lies over the groove parts and the ticks.
    if ((slider->subControls & SC_SliderHandle) && handle.isValid() && skin("skin/slider_brush.png", pixmap)) {
        // A disabled slider keeps its handle, faded part of the way into the window.
        if (!(option->state & State_Enabled)) {
            // The loop below reads each row as 32-bit QRgb values, so the format must be fixed
            // first. This one keeps colour and alpha apart, which lets the colour be mixed alone.
            QImage faded = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            const QColor window = option->palette.color(QPalette::Window);
            for (int y = 0; y < faded.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
                // The mixed colour takes the place of the lower 24 bits and the old alpha is put
                // back, so the clear surroundings of the handle stay clear and its soft edges stay
                // soft.
                for (int x = 0; x < faded.width(); ++x)
                    line[x] =
                        (mixColors(QColor::fromRgb(line[x]), window, 70).rgb() & 0xffffff) | (line[x] & 0xff000000);
            }
            pixmap = QPixmap::fromImage(faded);
        }
        painter->drawPixmap(handle.topLeft(), pixmap);
    }
}

void VeltrinOldStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // Vertical bars, bars without text and busy bars, whose minimum equals their maximum, go to
    // the platform. The last test also keeps the division below from dividing by zero.
    if (element != CE_ProgressBarLabel || !bar || !painter || bar->orientation != Qt::Horizontal ||
        bar->text.isEmpty() || bar->minimum == bar->maximum)
        return QProxyStyle::drawControl(element, option, painter, widget);
    // The platform writes the chunk's part in the field colour, which vanishes
    // on the chunk of this palette (and on the wrong part of an inverted bar).
    const QRect& r = bar->rect;
    const QPalette& pal = bar->palette;
    const double least = (bar->state & State_Enabled) ? 4.5 : 2.5;
    const QColor onGroove =
        readableOn(pal.color(QPalette::Base), pal.color(QPalette::Text), pal.color(QPalette::HighlightedText), least);
    const QColor onChunk = readableOn(pal.color(QPalette::Highlight), pal.color(QPalette::HighlightedText),
                                      pal.color(QPalette::Text), least);
    // Worked out in 64 bits, since a range from -2000000000 to 2000000000 does not fit an int.
    // Progress 50 in 0 to 200 gives 0.25, or 75 pixels of a 300-pixel bar. The clamp covers
    // progress outside the range, as after a reset, when QProgressBar stands one below its
    // minimum.
    const double done = double(qint64(bar->progress) - bar->minimum) / double(qint64(bar->maximum) - bar->minimum);
    const int length = int(std::clamp(done, 0.0, 1.0) * r.width());
    // Right-to-left layout and an inverted bar each swap the side the chunk starts from; together
    // they cancel out.
    const bool fromRight = (bar->direction == Qt::RightToLeft) != bar->invertedAppearance;
    const QRect chunk = fromRight ? QRect(r.right() + 1 - length, r.top(), length, r.height())
                                  : QRect(r.left(), r.top(), length, r.height());
    const QTextOption placing(Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignVCenter);
    // Bold, as the theme family writes it: thin strokes fade on a coloured chunk.
    QFont font = painter->font();
    font.setBold(true);
    // The whole text is drawn twice in the same place, clipped first to the bare groove and then
    // to the chunk, so a letter across the edge changes colour exactly there.
    for (const auto& [part, pen] :
         {std::pair{QRegion(r) - QRegion(chunk), onGroove}, std::pair{QRegion(chunk), onChunk}}) {
        // Belongs inside the loop: the two regions do not overlap, so a clip left over from the
        // first pass would leave the second nothing to paint. IntersectClip keeps the clip the
        // painter came with in force.
        PainterStateGuard guard(painter, true);
        painter->setFont(font);
        painter->setPen(pen);
        painter->setClipRegion(part, Qt::IntersectClip);
        painter->drawText(QRectF(r), bar->text, placing);
    }
}

} // namespace Veltrin::Style
