#include "style/VeltrinOldStyle.h"

#include "resources/Resources.h"
#include "style/PaletteLoading.h"
#include "style/WidgetScaling.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionSlider>

#include <algorithm>

namespace Veltrin::Style {

namespace {
bool isSliderOption(const QStyleOption* option) {
    return option && option->version > 0 && option->type == QStyleOption::SO_Slider;
}
bool scalesWithInterface(QStyle::PixelMetric metric) {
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

}  // namespace

VeltrinOldStyle::VeltrinOldStyle() {
    registerStyleResources();
    setObjectName(QStringLiteral("VeltrinOldStyle"));
    setProperty("ResourcePath", QStringLiteral(":/OldStyle/"));
}

VeltrinOldStyle::~VeltrinOldStyle() = default;

QString VeltrinOldStyle::resourcePath() const { return property("ResourcePath").toString(); }

bool VeltrinOldStyle::loadPixmap(const char* name, QPixmap& out) const {
    const QString key = QString::fromUtf8(name);
    if (QPixmapCache::find(key, &out)) return true;
    if (!out.load(resourcePath() + key)) return false;
    QPixmapCache::insert(key, out);
    return true;
}

QSize VeltrinOldStyle::skinSize(const char* name) const {
    const QPixmap p(resourcePath() + QString::fromUtf8(name));
    return p.isNull() ? QSize(0, 0) : p.size();
}

QPalette VeltrinOldStyle::standardPalette() const {
    if (!m_paletteLoaded) {
        m_palette = loadStandardPaletteFile(QStringLiteral(":/Styles/VeltrinStyle/Standard.palette"));
        m_paletteLoaded = true;
    }
    return m_palette;
}

void VeltrinOldStyle::polish(QApplication* app) {
    scaleApplicationFont(app);
    QProxyStyle::polish(app);
}

int VeltrinOldStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QStyle::SubControl VeltrinOldStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                          const QPoint& point, const QWidget* widget) const {
    return QProxyStyle::hitTestComplexControl(control, option, point, widget);
}

QRect VeltrinOldStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int VeltrinOldStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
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
                                        const QWidget* widget) const {
    if (type != CT_Slider) return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (!isSliderOption(option)) return contentsSize;
    const auto* slider = static_cast<const QStyleOptionSlider*>(option);
    const int thickness = pixelMetric(PM_SliderThickness, option, widget);
    const int offset = pixelMetric(PM_SliderTickmarkOffset, option, widget);
    int extent = thickness;
    if (slider->tickPosition & QSlider::TicksBelow) extent += offset;
    if (slider->tickPosition & QSlider::TicksAbove) extent += offset;
    return slider->orientation == Qt::Horizontal ? QSize(contentsSize.width(), extent)
                                                  : QSize(extent, contentsSize.height());
}

void VeltrinOldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (m_scale == 1.0 || !option || !painter) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
    case PE_IndicatorBranch: {
        // The platform's branch is its arrow of one size; this one grows.
        if (!(option->state & State_Children)) return;
        const bool open = option->state & State_Open;
        const PrimitiveElement arrow = open ? PE_IndicatorArrowDown
                                       : option->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft
                                                                              : PE_IndicatorArrowRight;
        drawPrimitive(arrow, option, painter, widget);
        return;
    }
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight: {
        // A filled triangle, as the platform draws it, of its 8-pixel size times the scale.
        const QRect& r = option->rect;
        const int side = std::min({int(8 * m_scale), r.width(), r.height()});
        if (side < 2) return;
        const QPointF c = QRectF(r).center();
        const double a = side / 2.0, b = side / 4.0;
        QPolygonF shape;
        switch (element) {
        case PE_IndicatorArrowUp: shape << QPointF(c.x() - a, c.y() + b) << QPointF(c.x() + a, c.y() + b) << QPointF(c.x(), c.y() - b); break;
        case PE_IndicatorArrowDown: shape << QPointF(c.x() - a, c.y() - b) << QPointF(c.x() + a, c.y() - b) << QPointF(c.x(), c.y() + b); break;
        case PE_IndicatorArrowLeft: shape << QPointF(c.x() + b, c.y() - a) << QPointF(c.x() + b, c.y() + a) << QPointF(c.x() - b, c.y()); break;
        default: shape << QPointF(c.x() - b, c.y() - a) << QPointF(c.x() - b, c.y() + a) << QPointF(c.x() + b, c.y()); break;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.color(option->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                                QPalette::ButtonText));
        painter->drawPolygon(shape);
        painter->restore();
        return;
    }
    default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void VeltrinOldStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    if (control != CC_Slider) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (!isSliderOption(option)) return;
    const auto* slider = static_cast<const QStyleOptionSlider*>(option);
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    QPixmap pixmap;
    if ((slider->subControls & SC_SliderGroove) && groove.isValid() && horizontal) {
        if (loadPixmap("skin/slider_blue_brush.png", pixmap))
            painter->drawPixmap(QRect(groove.left(), groove.top(), handle.left() - groove.left(), groove.height()),
                                pixmap);
        if (loadPixmap("skin/slider_grey_brush.png", pixmap))
            // The grey part runs to the groove's right end wherever the groove starts.
            painter->drawPixmap(QRect(handle.left(), handle.top(), groove.right() + 1 - handle.left(), groove.height()),
                                pixmap);
        if (loadPixmap("skin/slider_left_brush.png", pixmap)) painter->drawPixmap(groove.topLeft(), pixmap);
        if (loadPixmap("skin/slider_right_brush.png", pixmap))
            painter->drawPixmap(QPoint(groove.right() - 1, groove.top()), pixmap);
    }
    if ((slider->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks) {
        QStyleOptionSlider ticks = *slider;
        ticks.subControls = SC_SliderTickmarks;
        QProxyStyle::drawComplexControl(CC_Slider, &ticks, painter, widget);
    }
    if ((slider->subControls & SC_SliderHandle) && handle.isValid() && horizontal &&
        loadPixmap("skin/slider_brush.png", pixmap))
        painter->drawPixmap(handle.topLeft(), pixmap);
}

}  // namespace Veltrin::Style
