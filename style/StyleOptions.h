#pragma once
// Option records of the theme family's own elements. The widgets that ask for
// an element fill the record; the painters read it. Each record has a type of
// its own (or, for records built on a Qt option, a version of its own) so a
// painter never reads fields that the caller's object does not have.
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QLine>
#include <QList>
#include <QPen>
#include <QPolygon>
#include <QStyleOption>

class QWidget;

namespace Veltrin::Style {

// Tool-button option with the corner points of an arrow (PE_IndicatorToolButtonArrow).
struct ToolButtonArrowStyleOption : QStyleOptionToolButton {
    enum { Type = SO_ToolButton, Version = 0x101 };
    ToolButtonArrowStyleOption() { version = Version; }
    QPolygon arrow; // widget coordinates
};

// CE_ToolPalettePanel: background and grip of a tool palette.
struct ToolPaletteStyleOption : QStyleOption {
    enum { Type = SO_CustomBase + 1, Version = 1 };
    ToolPaletteStyleOption() : QStyleOption(Version, Type) {}
    int dockArea = 0;      // Qt::DockWidgetArea, 0 outside a main window
    bool movable = false;  // the palette shows a grip
    bool floating = false; // the parent is a floating dock
    int spacing = 0;       // the layout's spacing
};

// CE_ColorToolButton: a colour well inside a tool button.
struct ColorToolButtonStyleOption : QStyleOptionToolButton {
    enum { Type = SO_ToolButton, Version = 0x102 };
    ColorToolButtonStyleOption() { version = Version; }
    QRect well;
    bool dashed = false; // marching-ants frame
    bool framed = false; // square well with two frames; otherwise rounded
    QColor color;
    int hasColour = 0; // 0: no colour (a pattern is shown)
    QPen dashPen;
    int dashOffset = 0;
};

// CE_StyledTabButton: a tab-like push button.
struct StyledTabButtonStyleOption : QStyleOptionToolButton {
    enum { Type = SO_ToolButton, Version = 0x103 };
    StyledTabButtonStyleOption() { version = Version; }
    bool lineFlag = false;
    bool checked = false;
    bool enabled = true; // the text is drawn enabled
    QString text;
};

// CE_ColorSwatch: the swatch of a colour widget.
struct ColorSwatchStyleOption : QStyleOption {
    enum { Type = SO_CustomBase + 2, Version = 1 };
    ColorSwatchStyleOption() : QStyleOption(Version, Type) {}
    QColor color;
    bool enabled = true; // false: the colour is shown as its grey
    QColor frameColor;
    int frameWidth = 0;
    int frameRadius = 0;
    bool frameRaised = false;
    bool frameInner = false;
};

// CE_ColorSelectionFrame: a rounded selection outline.
struct SelectionFrameStyleOption : QStyleOption {
    enum { Type = SO_CustomBase + 3, Version = 1 };
    SelectionFrameStyleOption() : QStyleOption(Version, Type) {}
    int frameWidth = 0;
    int frameRadius = 0;
};

// CC_NewsButton: the news button's icon.
struct NewsButtonStyleOption : QStyleOptionComplex {
    enum { Type = SO_ComplexCustomBase + 1, Version = 1 };
    NewsButtonStyleOption() : QStyleOptionComplex(Version, Type) {}
    QIcon icon;
    bool checked = false; // highlighted (news waiting, blink phase on)
    bool down = false;
};

// An item of the main window's dock layout that carries one separator line.
// The dock layout's items implement it; the style only reads them.
class DockSeparatorItem {
public:
    virtual ~DockSeparatorItem() = default;
    virtual QLine line() const = 0;
    virtual bool isEmpty() const = 0;
    virtual QWidget* widget() const = 0;
};

// CC_MainWindowSeparators: the separator lines between docked panels.
struct MainWindowSeparatorsStyleOption : QStyleOptionComplex {
    enum { Type = SO_ComplexCustomBase + 2, Version = 1 };
    MainWindowSeparatorsStyleOption() : QStyleOptionComplex(Version, Type) {}
    QList<const DockSeparatorItem*> left, right, top, bottom;
};

// CC_LineDockPanel and the line dock's margin metrics.
struct LineDockStyleOption : QStyleOptionComplex {
    enum { Type = SO_ComplexCustomBase + 3, Version = 1 };
    LineDockStyleOption() : QStyleOptionComplex(Version, Type) {}
    int dockArea = 0;                             // Qt::DockWidgetArea, 0 outside a main window
    int left = 0, top = 0, right = 0, bottom = 0; // positive: draw that edge
    int orientation = 2;                          // 1 horizontal, 2 vertical
    QRect layoutRect;
    QRect separatorRect; // invalid when there is none
};

// CC_DockTitle: a dock title strip.
struct DockTitleStyleOption : QStyleOptionComplex {
    enum { Type = SO_ComplexCustomBase + 4, Version = 1 };
    DockTitleStyleOption() : QStyleOptionComplex(Version, Type) {}
    int titleHeight = 0;
    int titleText = 0;      // 1: draw the title text (bold)
    bool wholeRect = false; // the rounded frame covers the whole option rectangle
    bool ownColor = false;  // fill with `color` instead of Window
    bool rounded = false;
    bool bottomLine = true; // a line along the option rectangle's bottom
    QString title;
    QColor color;
};

// CC_ColorPair and CC_ColorPairSmall: foreground and background swatches.
struct ColorPairStyleOption : QStyleOptionComplex {
    enum { Type = SO_ComplexCustomBase + 5, Version = 1 };
    ColorPairStyleOption() : QStyleOptionComplex(Version, Type) {}
    QColor foreground;
    QColor background;
};

// CC_ColorSlider: the colour slider's track and pointer.
struct ColorSliderStyleOption : QStyleOptionComplex {
    enum { Type = SO_ComplexCustomBase + 6, Version = 1 };
    ColorSliderStyleOption() : QStyleOptionComplex(Version, Type) {}
    int handlePosition = 0; // pixels from the track start
    int halfHandle = 0;     // the track's margin on either side
    QBrush trackBrush;
};

// CC_DualSlider: the range slider's track, middle area and handles.
struct DualSliderStyleOption : QStyleOptionComplex {
    enum { Type = SO_ComplexCustomBase + 7, Version = 1 };
    DualSliderStyleOption() : QStyleOptionComplex(Version, Type) {}
    QBrush grooveBrush{Qt::transparent};
    QBrush middleBrush{Qt::transparent};
    int leftHandleOffset = 0;
    int rightHandleOffset = 0;
    int middleInset = 0;
    int leftPosition = 0; // pixels from the option rectangle's left
    int rightPosition = 0;
    bool hovered = false, pressed = false;
    bool rightHovered = false, rightPressed = false;
    bool leftHovered = false, leftPressed = false;
    int handleWidth = 0;
    int trackMargin = 0;
};

// A slider option carrying the track brush of the product's sliders.
struct GradientSliderStyleOption : QStyleOptionSlider {
    enum { Type = SO_Slider, Version = 2 };
    GradientSliderStyleOption() { version = Version; }
    QBrush trackBrush{Qt::transparent};
};

// The record when the option is exactly a T (its type and its version).
template <class T>
const T* styleOptionCast(const QStyleOption* option)
{
    if (option && option->type == int(T::Type) && option->version == int(T::Version))
        return static_cast<const T*>(option);
    return nullptr;
}

} // namespace Veltrin::Style
