#pragma once
// The Modern and shadow themes. ModernStyle (light grey) and ModernGray paint
// flat controls with thin lines and small rounded rectangles; the shadow themes
// (ModernDarkShadow, the product's default, and its light and mid variants)
// add rounded fields with an inner shadow, pill scroll bars and round handles.
// Each painter hands what it does not draw to the class above: shadow themes
// to ModernStyle, ModernStyle to the classic VeltrinStyle.
#include "style/VeltrinStyle.h"

#include <QFrame>
#include <QRegion>

class QStyleOptionSlider;
class QStyleOptionTab;

namespace Veltrin::Style {

class ModernStyle : public VeltrinStyle {
    Q_OBJECT
public:
    ModernStyle();

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void polish(QApplication* app) override;
    using VeltrinStyle::polish;
    using VeltrinStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int styleGeneration() const override { return 1; }

    // Text and icon rectangles of a tab (the family's tab layout).
    virtual void tabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect,
                           QRect* iconRect) const;

    // Puts the theme image at `path` into QPixmapCache under the path; false
    // when it is not there and cannot be loaded.
    static bool cachePixmap(const QString& path);
    // The cached theme image brightened by `lightness` percent (as
    // QColor::lighter, alpha kept) and centred on (cx, cy); nothing when the
    // image cannot be loaded. Brightened copies are cached too.
    static void drawLightenedPixmap(QPainter* painter, const QString& path, int lightness, double cx, double cy);
    // A panel in the manner of qDrawShadePanel with rounded corners of `radius`;
    // radius 0 is exactly qDrawPlainRect (plain) or qDrawShadePanel.
    static void qDrawStylePanel(QPainter* painter, const QRect& rect, const QPalette& palette, QFrame::Shadow shadow,
                                int lineWidth, const QBrush* fill = nullptr, double radius = 0);
    // The mask of a window with rounded corners; empty for an invalid rectangle.
    static QRegion roundedWindowMask(const QRect& rect);
    // The rounded keyboard-focus frame of tool buttons, when the option has focus.
    static void drawFocusRing(const QStyle* style, const QStyleOption* option, QPainter* painter);
    // A half disc (the left half when `left`) filled and outlined in the slider handle colours.
    static void drawHalfDiscHandle(QPainter* painter, const QRectF& rect, bool left);

protected:
    // Image path ":/Styles/<application style>/<relative>".
    static QString applicationImage(const QString& relative);
    // The extended colour of a role, invalid when the theme has none.
    QColor ext(int role) const { return extendedPalette()->color(role, QColor()); }
    QColor ext(int role, const QColor& fallback) const { return extendedPalette()->color(role, fallback); }

    // How far a glowing text-only tool button's text sits above the bottom.
    virtual int glowBottomInset(int radius) const { return (radius + 1) / 2; }
    // Tool buttons of the Modern and shadow themes.
    void drawModernToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    // Flat scroll bar without arrows: fill role, edge lines and the slider.
    void drawFlatScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                           bool shadowRules) const;
    // Slider track in two colours and a round handle.
    void drawRoundHandleSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                               bool shadowRules) const;
    // A flat menu item; the shadow themes round some lengths differently.
    void drawFlatMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                          bool shadowRules) const;
    // Push-button and tool-button panels; the shadow themes frame and fill them a little differently.
    void drawCommandPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                          bool shadowRules) const;
    void drawModernToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget,
                             bool shadowRules) const;
    // The combo-box label (icon, elided text or placeholder).
    void drawModernComboLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // A pill-shaped scroll-bar slider; a disabled one recedes into the `background` colour.
    void drawPillSlider(const QStyleOption* option, QPainter* painter, const QRectF& pill,
                        QPalette::ColorRole background) const;
    // Separator lines of the main window's docks.
    void drawDockSeparators(const QStyleOptionComplex* option, QPainter* painter, bool shadowRules) const;

private:
    bool drawModernPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const;
    bool drawModernControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget, bool fakeEnabled) const;
    bool drawModernOwnControl(unsigned element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const;
    bool drawModernCustomComplex(unsigned control, const QStyleOptionComplex* option, QPainter* painter,
                                 const QWidget* widget) const;
    void drawModernTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawModernTabLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawModernPushLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawModernShapedFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    int modernCustomMetric(unsigned metric, const QStyleOption* option, const QWidget* widget) const;
};

class ModernGray : public ModernStyle {
    Q_OBJECT
public:
    ModernGray();
};

class ModernDarkShadow : public ModernStyle {
    Q_OBJECT
public:
    ModernDarkShadow();

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void polish(QApplication* app) override;
    using ModernStyle::polish;
    using ModernStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;

protected:
    int glowBottomInset(int radius) const override { return radius / 2 + 1; }

private:
    bool drawShadowPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const;
    bool drawShadowControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const;
    bool drawShadowCustomComplex(unsigned control, const QStyleOptionComplex* option, QPainter* painter,
                                 const QWidget* widget) const;
    void drawShadowTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawShadowToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawShadowSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawShadowComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
};

class ModernLightShadow : public ModernDarkShadow {
    Q_OBJECT
public:
    ModernLightShadow();
};

class ModernMidShadow : public ModernDarkShadow {
    Q_OBJECT
public:
    ModernMidShadow();
};

} // namespace Veltrin::Style
