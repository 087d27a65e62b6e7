#pragma once
// Extended colour roles: 128 theme colours beyond QPalette, read from each
// theme's "Extended.palette", and the readers of the two palette documents.
#include <QColor>
#include <QPalette>
#include <map>

class QXmlStreamReader;

namespace Veltrin::Style {

// The numbered roles. Their names are part of the palette file format.
struct ExtendedRole {
#pragma push_macro("None")
#undef None
    enum Role : quint8 {
        None = 0,
        ToolButtonHighlight = 1,
        MenuItemHighlight = 2,
        Button1 = 3,
        Button2 = 4,
        Splitter1 = 5,
        ChartPen = 6,
        ChartGrid = 7,
        Layers1 = 8,
        Layers2 = 9,
        Layers3 = 10,
        ColorComponent1 = 11,
        RangeGradientSlider1 = 12,
        RangeGradientSlider2 = 13,
        ColorWidget2Pen = 14,
        ColorPalette1 = 15,
        ColorPalette2 = 16,
        ColorPaletteDelimiter = 17,
        ColorPaletteInnerFrame = 18,
        ColorPaletteGradient0 = 19,
        ColorPaletteGradient1 = 20,
        ColorPaletteGradient2 = 21,
        ColorBasketDark = 22,
        ColorBasketLight = 23,
        ColorBasketSelected = 24,
        ColorBasketNormal = 25,
        ColorButton1 = 26,
        ColorButton2 = 27,
        ColorButton3 = 28,
        ColorButton4 = 29,
        ColorButton5 = 30,
        ComponentDark = 31,
        ComponentLight = 32,
        ViewportTilteScheme = 33,
        ZipViewUiBase = 34,
        ZipViewUiHighlight = 35,
        ZipViewUiText = 36,
        OverlayEdge = 37,
        OverlayTransparent = 38,
        SwatchesLine = 39,
        HintText = 40,
        HintBackground = 41,
        SepartingLines = 42,
        TabLineHighlight = 43,
        TabLineShadow = 44,
        TabShadow = 45,
        TabBorder = 46,
        WindowTitle = 47,
        WindowBorder = 48,
        RulersBackground = 49,
        RulersMarks = 50,
        RulersMouseMark = 51,
        NavigatorTicks = 52,
        RollupHeaderColor = 53,
        IndicatorArrowBase = 54,
        IndicatorArrowShadow = 55,
        IndicatorArrowHidhlight = 56,
        IndicatorArrowDisabled = 57,
        SliderFrame = 58,
        SliderArrow = 59,
        TopBarBackground = 60,
        ProgressBarBackground = 61,
        ProgressBarItem = 62,
        ShowCaseCheckedItem = 63,
        WindowBase = 64,
        WindowAlternateBase = 65,
        ViewportBackground = 66,
        DualSliderMiddleArea = 67,
        ViewportSplitterLine = 68,
        ViewportSplitterLineDisabled = 69,
        ActiveTabHeaderColor = 70,
        TabSelectedTextColor = 71,
        ButtonNormalColor = 72,
        ButtonHoveredColor = 73,
        ButtonClickedColor = 74,
        ButtonCheckedColor = 75,
        ButtonDisabledColor = 76,
        TooLButtonBorder = 77,
        RollupHeaderTextColor = 78,
        RollupTableInnerBorderColor = 79,
        DockingUnderTabTitleLineColor = 80,
        DockingWindowBorderColor = 81,
        DockingFilterFooterSeparatorColor = 82,
        SpinBoxBackgroundColor = 83,
        ScrollAreaDelimeter = 84,
        ShadowEffectColor = 85,
        ComboBoxFrameColor = 86,
        NavigatorImageFrameColor = 87,
        SliderHandleColor = 88,
        SliderLeftColor = 89,
        SpinBoxFrameColor = 90,
        RGBSliderHandleColor = 91,
        BrushPresetHoveredColor = 92,
        NewDockPresetClickedColor = 93,
        NewDockPresetHoveredColor = 94,
        NewDockPresetCheskedColor = 95,
        HistoryDefaultColor = 96,
        FileInfoDefaultColor = 97,
        FileInfoAlternativeColor = 98,
        BrushPresetUncheckedColor = 99,
        SliderHandleFrameColor = 100,
        ImageWindowCentralWidgetColor = 101,
        MenuAndComboboxSplittersColor = 102,
        FloatingDockFrameColor = 103,
        DoubleSliderHandsArea = 104,
        SliderDisableHandleFrameColor = 105,
        SliderDisableHandleColor = 106,
        PicturePresetComboBackSelectColor = 107,
        PicturePresetComboBackHoverColor = 108,
        PicturePresetComboFrameNormalColor = 109,
        PicturePresetComboFrameSelectColor = 110,
        NotificationsNewsItemBackgroundColor = 111,
        ProductModeHoveredColor = 112,
        ProductModeSelectedColor = 113,
        ProductModeActiveColor = 114,
        OnKeyBoardFocusColor = 115,
        HighLightDecorationColor = 116,
        ScrollSliderColor = 117,
        TabBackgroundColor = 118,
        TabRealBackgroundColor = 119,
        ToolBarBackground = 120,
        SpinBoxShadowColor = 121,
        ButtonHoveredFrame = 122,
        ButtonClickedFrame = 123,
        ToolButtonBG = 124,
        ComboboxNormalColor = 125,
        ComboboxHoveredColor = 126,
        ComboboxClickedColor = 127,
        SliderRightColor = 128,
    };
#pragma pop_macro("None")
    static constexpr int Count = 128;
    // The role's name in palette files; empty for 0 and numbers out of range.
    static const char* name(int role);
    // The role of a name (case-sensitive); 0 for an unknown name or "None".
    static int fromName(QStringView name);
};

// A role number to colour map; a value class without virtual functions.
class ExtendedPalette {
public:
    // The stored colour of a role, else the fallback (role 0 never is stored).
    QColor color(int role, const QColor& fallback) const;
    void setColor(int role, QRgb rgba);
    bool contains(int role) const;
    int size() const { return int(m_colors.size()); }
    bool operator==(const ExtendedPalette& other) const { return m_colors == other.m_colors; }

private:
    std::map<quint8, QRgb> m_colors;
};

// Reads a "Standard.palette" document over a copy of the defaults. A document
// type declaration of another name throws std::runtime_error("Type of document
// is not a palette"); any XML error returns the defaults unchanged (the
// reader's error tells why).
QPalette readStandardPalette(QXmlStreamReader& reader, const QPalette& defaults);
// Reads an "Extended.palette" document over a copy of the defaults; errors as above.
ExtendedPalette readExtendedPalette(QXmlStreamReader& reader, const ExtendedPalette& defaults);

// The name of a standard QPalette role as written in palette files.
const char* standardRoleName(QPalette::ColorRole role);

// The colour of a role from the application style's extended palette when the
// style is one of the themes, else the fallback.
QColor extendedColor(int role, const QColor& fallback);

} // namespace Veltrin::Style
