#pragma once
// Helpers of the classic painters (internal to style/): the fake-enabled scope,
// the colours derived from an option's palette, and rectangle shorthands.
#include "style/StylePainting.h"

#include <QPalette>
#include <QStyleOption>
#include <QTabBar>
#include <QStyle>
#include <QVariant>
#include <QWidget>

class QStyleOption;
class QWidget;

namespace Veltrin::Style {

// While alive, an option of a fake-disabled widget reads as enabled (state and
// colour group); both are put back on destruction.
class FakeEnabledScope {
public:
    FakeEnabledScope(const QStyleOption* option, const QWidget* widget);
    ~FakeEnabledScope();
    FakeEnabledScope(const FakeEnabledScope&) = delete;
    FakeEnabledScope& operator=(const FakeEnabledScope&) = delete;
    bool active() const { return m_option != nullptr; }

private:
    QStyleOption* m_option = nullptr;
    QStyle::State m_state;
    QPalette::ColorGroup m_group = QPalette::Active;
};

// Colours the classic painters derive from the option's palette on every call.
struct ClassicColors {
    QColor frameDark;   // Window.dark(178)
    QColor lineColor;   // background role mixed with frameDark
    QColor branchColor; // Window mixed with Text
    QColor buttonLight; // Button.light(104)
    QColor buttonDark;  // Button.dark(105)
};
ClassicColors classicColors(const QStyleOption* option, const QWidget* widget);

// The option is of the given kind (type) with at least the given version.
inline bool isOption(const QStyleOption* option, int type, int minVersion = 1)
{
    return option && option->type == type && option->version >= minVersion;
}
// Any complex option (version 1 or more, a type from SO_Complex on).
inline bool isComplexOption(const QStyleOption* option)
{
    return option && option->version >= 1 && option->type >= QStyleOption::SO_Complex;
}

// The four Triangular tab shapes.
inline bool isTriangularShape(QTabBar::Shape shape)
{
    return shape == QTabBar::TriangularNorth || shape == QTabBar::TriangularSouth ||
           shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
}

// The Triangular shape on the same side as a Rounded one (a Triangular one unchanged).
inline QTabBar::Shape triangularShape(QTabBar::Shape shape)
{
    switch (shape) {
    case QTabBar::RoundedNorth: return QTabBar::TriangularNorth;
    case QTabBar::RoundedSouth: return QTabBar::TriangularSouth;
    case QTabBar::RoundedWest: return QTabBar::TriangularWest;
    case QTabBar::RoundedEast: return QTabBar::TriangularEast;
    default: return shape;
    }
}

// The classes that get hover tracking in polish (tool buttons only when asked),
// also the dock separators known by class name.
bool isHoverClass(const QWidget* widget, bool withToolButton);

// The skin of a radio button in a state ("skin/radiobutton-...svg").
const char* radioButtonSkin(QStyle::State state);

// A bool property of the widget; false without a widget.
inline bool boolProperty(const QWidget* widget, const char* name)
{
    return widget && widget->property(name).toBool();
}

// No brush, or a solid transparent one (the option records' "none given").
inline bool isClearBrush(const QBrush& brush)
{
    return brush.style() == Qt::NoBrush || (brush.style() == Qt::SolidPattern && brush.color().alpha() == 0);
}

// The four West and East tab shapes.
inline bool isVerticalTabShape(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest ||
           shape == QTabBar::TriangularEast;
}

// Qt::TextHideMnemonic unless the style underlines shortcuts.
inline int mnemonicFlags(const QStyle* style, const QStyleOption* option, const QWidget* widget)
{
    return style->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? 0 : int(Qt::TextHideMnemonic);
}

// The rectangle between two corners (both inside).
inline QRect cornerRect(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); }
// QPainter::drawRect of the rectangle adjusted by (0, 0, -1, -1).
void drawOutline(QPainter* painter, const QRect& rect);
// The pixels of qDrawPlainRect without a fill: lineWidth rings of the colour
// just inside the rectangle.
void drawPlainFrame(QPainter* painter, const QRect& rect, const QColor& colour, int lineWidth);

// A new option of type O with the common fields (state, palette, rect, ...) of
// another option; O keeps its own type and version.
template <class O>
O optionFrom(const QStyleOption& common, const QRect& rect)
{
    O option;
    const int version = option.version, type = option.type;
    static_cast<QStyleOption&>(option) = common;
    option.version = version;
    option.type = type;
    option.rect = rect;
    return option;
}

// Runs one of Qt's common painters: not all of them put the painter back, ours always do.
template <class Paint>
void commonPainter(QPainter* painter, Paint&& paint)
{
    PainterStateGuard guard(painter, true);
    paint();
}

} // namespace Veltrin::Style
