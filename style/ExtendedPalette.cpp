/*
 * Turns palette XML into colours and looks them up again by role number. Both public readers share
 * one loop, readDocument, which works on a copy of the defaults and hands each "color" element to
 * a callback for either QPalette or ExtendedPalette. The callbacks match the element's name
 * against a static table and parse its colour attributes with parseComponents; unknown names and
 * unusable values leave the default in place. At run time extendedColor fetches the current
 * application style and asks its extended palette for the role.
 */
#include "style/ExtendedPalette.h"

#include "style/ApplicationStyle.h"
#include "style/VeltrinStyle.h"

#include <QApplication>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <stdexcept>

namespace Veltrin::Style {

namespace {

// Indexed by role number minus one: "ToolButtonHighlight" at index 0 is role 1, "SliderRightColor"
// at index 127 is role 128. The order must therefore follow the enum exactly, since swapping two
// entries would swap their colours without a compile error. Lookups compare the spelling exactly,
// so changing a string stops files that use the old one from setting that role.
const char* const kRoleNames[ExtendedRole::Count] = {
    "ToolButtonHighlight",
    "MenuItemHighlight",
    "Button1",
    "Button2",
    "Splitter1",
    "ChartPen",
    "ChartGrid",
    "Layers1",
    "Layers2",
    "Layers3",
    "ColorComponent1",
    "RangeGradientSlider1",
    "RangeGradientSlider2",
    "ColorWidget2Pen",
    "ColorPalette1",
    "ColorPalette2",
    "ColorPaletteDelimiter",
    "ColorPaletteInnerFrame",
    "ColorPaletteGradient0",
    "ColorPaletteGradient1",
    "ColorPaletteGradient2",
    "ColorBasketDark",
    "ColorBasketLight",
    "ColorBasketSelected",
    "ColorBasketNormal",
    "ColorButton1",
    "ColorButton2",
    "ColorButton3",
    "ColorButton4",
    "ColorButton5",
    "ComponentDark",
    "ComponentLight",
    "ViewportTilteScheme",
    "ZipViewUiBase",
    "ZipViewUiHighlight",
    "ZipViewUiText",
    "OverlayEdge",
    "OverlayTransparent",
    "SwatchesLine",
    "HintText",
    "HintBackground",
    "SepartingLines",
    "TabLineHighlight",
    "TabLineShadow",
    "TabShadow",
    "TabBorder",
    "WindowTitle",
    "WindowBorder",
    "RulersBackground",
    "RulersMarks",
    "RulersMouseMark",
    "NavigatorTicks",
    "RollupHeaderColor",
    "IndicatorArrowBase",
    "IndicatorArrowShadow",
    "IndicatorArrowHidhlight",
    "IndicatorArrowDisabled",
    "SliderFrame",
    "SliderArrow",
    "TopBarBackground",
    "ProgressBarBackground",
    "ProgressBarItem",
    "ShowCaseCheckedItem",
    "WindowBase",
    "WindowAlternateBase",
    "ViewportBackground",
    "DualSliderMiddleArea",
    "ViewportSplitterLine",
    "ViewportSplitterLineDisabled",
    "ActiveTabHeaderColor",
    "TabSelectedTextColor",
    "ButtonNormalColor",
    "ButtonHoveredColor",
    "ButtonClickedColor",
    "ButtonCheckedColor",
    "ButtonDisabledColor",
    "TooLButtonBorder",
    "RollupHeaderTextColor",
    "RollupTableInnerBorderColor",
    "DockingUnderTabTitleLineColor",
    "DockingWindowBorderColor",
    "DockingFilterFooterSeparatorColor",
    "SpinBoxBackgroundColor",
    "ScrollAreaDelimeter",
    "ShadowEffectColor",
    "ComboBoxFrameColor",
    "NavigatorImageFrameColor",
    "SliderHandleColor",
    "SliderLeftColor",
    "SpinBoxFrameColor",
    "RGBSliderHandleColor",
    "BrushPresetHoveredColor",
    "NewDockPresetClickedColor",
    "NewDockPresetHoveredColor",
    "NewDockPresetCheskedColor",
    "HistoryDefaultColor",
    "FileInfoDefaultColor",
    "FileInfoAlternativeColor",
    "BrushPresetUncheckedColor",
    "SliderHandleFrameColor",
    "ImageWindowCentralWidgetColor",
    "MenuAndComboboxSplittersColor",
    "FloatingDockFrameColor",
    "DoubleSliderHandsArea",
    "SliderDisableHandleFrameColor",
    "SliderDisableHandleColor",
    "PicturePresetComboBackSelectColor",
    "PicturePresetComboBackHoverColor",
    "PicturePresetComboFrameNormalColor",
    "PicturePresetComboFrameSelectColor",
    "NotificationsNewsItemBackgroundColor",
    "ProductModeHoveredColor",
    "ProductModeSelectedColor",
    "ProductModeActiveColor",
    "OnKeyBoardFocusColor",
    "HighLightDecorationColor",
    "ScrollSliderColor",
    "TabBackgroundColor",
    "TabRealBackgroundColor",
    "ToolBarBackground",
    "SpinBoxShadowColor",
    "ButtonHoveredFrame",
    "ButtonClickedFrame",
    "ToolButtonBG",
    "ComboboxNormalColor",
    "ComboboxHoveredColor",
    "ComboboxClickedColor",
    "SliderRightColor",
};

struct StandardRole {
    const char* name;
    QPalette::ColorRole role;
};

// Searched in both directions, by name while reading and by role in standardRoleName. A QPalette
// role without an entry here cannot be set from a file.
const StandardRole kStandardRoles[] = {
    {"WindowText", QPalette::WindowText},
    {"Button", QPalette::Button},
    {"Light", QPalette::Light},
    {"Midlight", QPalette::Midlight},
    {"Dark", QPalette::Dark},
    {"Mid", QPalette::Mid},
    {"Text", QPalette::Text},
    {"BrightText", QPalette::BrightText},
    {"ButtonText", QPalette::ButtonText},
    {"Base", QPalette::Base},
    {"Window", QPalette::Window},
    {"Shadow", QPalette::Shadow},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"Link", QPalette::Link},
    {"LinkVisited", QPalette::LinkVisited},
    {"AlternateBase", QPalette::AlternateBase},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
};

// Decimal components separated by ";", empty parts skipped; a part that is not
// a number reads as 0. Values outside 0..255 make the whole value unusable.
using Components = QVarLengthArray<int, 4>;

// Returns false only for a value out of range; empty text succeeds with no components, so callers
// must check the count too. "255; 128;;0" gives 255, 128, 0, while "300;0;0" is refused at its
// first part. After false, out may still hold the earlier parts.
bool parseComponents(QStringView text, Components& out)
{
    out.clear();
    for (QStringView part : text.split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        // toInt also fails on a number too large for int, so that reads as 0 rather than as out of
        // range.
        const int v = part.trimmed().toInt(&ok);
        const int value = ok ? v : 0;
        if (value < 0 || value > 255)
            return false;
        out.append(value);
        if (out.size() > 4)
            return true; // more than any format allows; the caller refuses it
    }
    return true;
}

// Elements are matched by name at any depth, and a document without a DTD is accepted. Changes
// collect in a local copy, so an error halfway through discards the colours already read.
template <class Result, class ReadColor>
Result readDocument(QXmlStreamReader& reader, const Result& defaults, ReadColor readColor)
{
    Result result = defaults;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (reader.dtdName() != QLatin1String("palette"))
                throw std::runtime_error("Type of document is not a palette");
            break;
        case QXmlStreamReader::StartElement:
            if (reader.name() == QLatin1String("color"))
                readColor(reader.attributes(), result);
            break;
        case QXmlStreamReader::Invalid: return defaults;
        // Text, comments, end tags and the like carry no colours and are passed over.
        default: break;
        }
    }
    // A document that ends early counts as malformed too.
    return reader.hasError() ? defaults : result;
}

// Each group is set on its own: an element with only active="255;0;0" changes the Active brush and
// keeps the default Inactive and Disabled ones, because a missing attribute parses to zero
// components.
void readPaletteColor(const QXmlStreamAttributes& attributes, QPalette& palette)
{
    const QStringView name = attributes.value(QLatin1String("name")).trimmed();
    const StandardRole* found = nullptr;
    for (const StandardRole& r : kStandardRoles)
        if (name == QLatin1String(r.name))
            found = &r;
    if (!found)
        return;
    const std::pair<const char*, QPalette::ColorGroup> groups[] = {
        {"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
    // One buffer serves the three groups, as parseComponents clears it on entry.
    Components c;
    for (const auto& [attribute, group] : groups) {
        // A value with fewer than three components (or an unusable one) leaves that group alone.
        if (!parseComponents(attributes.value(QLatin1String(attribute)), c) || c.size() < 3)
            continue;
        palette.setBrush(group, found->role, QBrush(QColor(c[0], c[1], c[2])));
    }
}

// Three components give an opaque colour, four carry their own alpha: "10;20;30" is stored with
// alpha 255, "10;20;30;128" with 128. Any other count matches neither branch and leaves the role
// as it was. If a role occurs twice, the later usable value wins.
void readExtendedColor(const QXmlStreamAttributes& attributes, ExtendedPalette& palette)
{
    const int role = ExtendedRole::fromName(attributes.value(QLatin1String("name")).trimmed());
    if (role == 0)
        return;
    Components c;
    if (!parseComponents(attributes.value(QLatin1String("active")), c))
        return;
    if (c.size() == 3)
        palette.setColor(role, qRgba(c[0], c[1], c[2], 255));
    else if (c.size() == 4)
        palette.setColor(role, qRgba(c[0], c[1], c[2], c[3]));
}

} // namespace

const char* ExtendedRole::name(int role) { return role >= 1 && role <= Count ? kRoleNames[role - 1] : ""; }

int ExtendedRole::fromName(QStringView name)
{
    for (int i = 0; i < Count; ++i)
        if (name == QLatin1String(kRoleNames[i]))
            return i + 1;
    return 0;
}

QColor ExtendedPalette::color(int role, const QColor& fallback) const
{
    // The range is tested before the cast to quint8, which would otherwise wrap: 257 would become
    // 1 and return another role's colour.
    if (role < 1 || role > ExtendedRole::Count)
        return fallback;
    const auto it = m_colors.find(quint8(role));
    // fromRgba keeps the stored alpha; the QColor constructor taking a QRgb would make the colour
    // opaque.
    return it == m_colors.end() ? fallback : QColor::fromRgba(it->second);
}

// Numbers out of range are ignored silently, which keeps the map's keys within 1 to 128.
void ExtendedPalette::setColor(int role, QRgb rgba)
{
    if (role >= 1 && role <= ExtendedRole::Count)
        m_colors[quint8(role)] = rgba;
}

// Tells a stored colour from a fallback, which the result of color() alone cannot.
bool ExtendedPalette::contains(int role) const
{
    return role >= 1 && role <= ExtendedRole::Count && m_colors.count(quint8(role)) != 0;
}

// The type of defaults selects the result type in readDocument, and it must suit the callback's
// second parameter. The reader is consumed, so another document needs a fresh or reset one.
QPalette readStandardPalette(QXmlStreamReader& reader, const QPalette& defaults)
{
    return readDocument(reader, defaults, readPaletteColor);
}

ExtendedPalette readExtendedPalette(QXmlStreamReader& reader, const ExtendedPalette& defaults)
{
    return readDocument(reader, defaults, readExtendedColor);
}

// A role outside the table, such as NoRole, gives an empty string, not null.
const char* standardRoleName(QPalette::ColorRole role)
{
    for (const StandardRole& r : kStandardRoles)
        if (r.role == role)
            return r.name;
    return "";
}

// The style is looked up on every call, so a colour fetched earlier does not follow a later style
// change. The fallback is returned in two cases: the style is not a VeltrinStyle, or its palette
// holds no colour for the role.
QColor extendedColor(int role, const QColor& fallback)
{
    // qobject_cast gives null for a null pointer as well as for another class, so one test below
    // covers both.
    const auto* style = qobject_cast<const VeltrinStyle*>(applicationStyle());
    return style ? style->extendedPalette()->color(role, fallback) : fallback;
}

} // namespace Veltrin::Style
