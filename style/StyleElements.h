#pragma once
// The theme family's own style elements, metrics and rectangles, numbered
// above Qt's custom bases. Every theme answers the same numbers; widgets fill
// the option records of StyleOptions.h and ask the application style for them.
#include <QStyle>

namespace Veltrin::Style {

// Primitive elements (drawPrimitive).
enum CustomPrimitiveElement : unsigned {
    PE_PanelPresetItem = QStyle::PE_CustomBase + 1, // QStyleOptionViewItem
    PE_PanelNewsItem = QStyle::PE_CustomBase + 2,   // QStyleOptionFrame
    PE_FrameToolButtonOutline = QStyle::PE_CustomBase + 3,
    PE_PanelToolButtonHighlight = QStyle::PE_CustomBase + 4,
    PE_IndicatorToolButtonArrow = QStyle::PE_CustomBase + 5, // ToolButtonArrowStyleOption
    PE_PanelDockShadow = QStyle::PE_CustomBase + 6,
};

// Control elements (drawControl).
enum CustomControlElement : unsigned {
    CE_ToolPalettePanel = QStyle::CE_CustomBase + 1,    // ToolPaletteStyleOption
    CE_PopupPanel = QStyle::CE_CustomBase + 2,          // QStyleOption (a frame option adds the menu frame)
    CE_ColorToolButton = QStyle::CE_CustomBase + 3,     // ColorToolButtonStyleOption
    CE_StyledTabButton = QStyle::CE_CustomBase + 4,     // StyledTabButtonStyleOption
    CE_ColorSwatch = QStyle::CE_CustomBase + 5,         // ColorSwatchStyleOption
    CE_ColorSelectionFrame = QStyle::CE_CustomBase + 6, // SelectionFrameStyleOption
};

// Complex controls (drawComplexControl). CC_CustomBase + 1 draws nothing.
enum CustomComplexControl : unsigned {
    CC_NewsButton = QStyle::CC_CustomBase + 2,           // NewsButtonStyleOption
    CC_MainWindowSeparators = QStyle::CC_CustomBase + 3, // MainWindowSeparatorsStyleOption
    CC_LineDockPanel = QStyle::CC_CustomBase + 4,        // LineDockStyleOption
    CC_FloatingDockPanel = QStyle::CC_CustomBase + 5,    // QStyleOptionComplex
    CC_DockTitle = QStyle::CC_CustomBase + 6,            // DockTitleStyleOption
    CC_ColorPair = QStyle::CC_CustomBase + 7,            // ColorPairStyleOption
    CC_ColorPairSmall = QStyle::CC_CustomBase + 8,       // ColorPairStyleOption
    CC_ColorSlider = QStyle::CC_CustomBase + 9,          // ColorSliderStyleOption
    CC_DualSlider = QStyle::CC_CustomBase + 10,          // DualSliderStyleOption
};

// Pixel metrics asked by the framework widgets (PM_CustomBase + 1 to + 28).
enum CustomPixelMetric : unsigned {
    PM_LineDockLayoutSpacing = QStyle::PM_CustomBase + 3,
    PM_LineDockLeftMargin = QStyle::PM_CustomBase + 4,
    PM_LineDockTopMargin = QStyle::PM_CustomBase + 5,
    PM_LineDockRightMargin = QStyle::PM_CustomBase + 6,
    PM_LineDockBottomMargin = QStyle::PM_CustomBase + 7,
    PM_FloatingDockLeftMargin = QStyle::PM_CustomBase + 8,
    PM_FloatingDockTopMargin = QStyle::PM_CustomBase + 9,
    PM_FloatingDockRightMargin = QStyle::PM_CustomBase + 10,
    PM_FloatingDockBottomMargin = QStyle::PM_CustomBase + 11,
    PM_NavigatorControlsWidth = QStyle::PM_CustomBase + 16,
    PM_ParamSpinBoxWidth = QStyle::PM_CustomBase + 24,
    PM_BusyChunkLength = QStyle::PM_CustomBase + 27,
    PM_ModernDualSliderGroove = QStyle::PM_CustomBase + 28,
    PM_LastCustomMetric = QStyle::PM_CustomBase + 28,
};

// Rectangles of the colour-pair controls (SE_CustomBase + 1 to + 10).
enum CustomSubElement : unsigned {
    SE_ColorPairForeground = QStyle::SE_CustomBase + 1,
    SE_ColorPairBackground = QStyle::SE_CustomBase + 2,
    SE_ColorPairDefaultForeground = QStyle::SE_CustomBase + 3,
    SE_ColorPairDefaultBackground = QStyle::SE_CustomBase + 4,
    SE_ColorPairCorner = QStyle::SE_CustomBase + 5,
    SE_SmallColorPairForeground = QStyle::SE_CustomBase + 6,
    SE_SmallColorPairBackground = QStyle::SE_CustomBase + 7,
    SE_SmallColorPairDefaultForeground = QStyle::SE_CustomBase + 8,
    SE_SmallColorPairDefaultBackground = QStyle::SE_CustomBase + 9,
    SE_SmallColorPairCorner = QStyle::SE_CustomBase + 10,
};

} // namespace Veltrin::Style
