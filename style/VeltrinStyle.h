#pragma once
// The classic light theme and the common base of every theme: it paints all
// classic elements in code and from small skin images of its resource folder
// (":/Styles/<name>/"), reads its two palette files once, and carries the
// interface scale. Subclasses change the name and folder (DarkStyle, MidStyle)
// or override painters (the Modern and shadow themes) and fall back to these.
#include "style/BaseStyle.h"
#include "style/ExtendedPalette.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <memory>

class QProgressBar;
class QStyleOptionTab;
class QStyleOptionToolButton;

namespace Veltrin::Style {

class VeltrinStyle : public BaseStyle {
    Q_OBJECT
public:
    VeltrinStyle();
    ~VeltrinStyle() override;

    // Polish and timers (widget polish, busy progress bars, global slider mode).
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void polish(QApplication* app) override;
    void unpolish(QApplication* app) override;
    void polish(QPalette& palette) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Painting.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;

    // Geometry and hints.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option = nullptr,
                      const QWidget* widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                           const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    QPalette standardPalette() const override;

    // The family's own operations.
    int styleGeneration() const override { return 0; }
    // The theme's extended colours, loaded from "Extended.palette" on first use.
    virtual ExtendedPalette* extendedPalette() const;
    // The theme folder (the "ResourcePath" property), e.g. ":/Styles/VeltrinStyle/".
    virtual QString resourcePath() const;
    // A skin image of the theme folder (with the fallback folders), through the pixmap cache.
    virtual bool loadPixmap(const char* name, QPixmap* out) const;
    // The grey and white checkerboard that stands for transparency.
    virtual QPixmap patternPixmap(int cellSize) const;

    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    double scaled(double value) const { return value * m_scale; }
    // Elapsed 40 ms steps of the busy-bar animation.
    int animationStep() const { return m_animationStep; }
    // Text and icon rectangles of a classic tab.
    void classicTabLayout(const QStyleOptionTab* option, const QWidget* widget, QRect* textRect,
                          QRect* iconRect) const;

protected:
    void timerEvent(QTimerEvent* event) override;

    // Classic painters by group; the Modern themes reuse them.
    void drawClassicToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawArrowPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const;
    void drawToolButtonArrow(const QStyleOption* option, QPainter* painter) const;
    bool drawButtonsTabsHeaders(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const;
    bool drawBarsAndFrames(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget, bool fakeEnabled) const;
    bool drawMenus(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const;
    bool drawOwnControl(unsigned element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool drawCustomComplex(unsigned control, const QStyleOptionComplex* option, QPainter* painter,
                           const QWidget* widget) const;
    void drawSliderHandleBox(QPainter* painter, const QRect& box, const QStyleOption* option, bool hovered,
                             bool pressed, bool enabled) const;
    void drawToolButtonComplex(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    // The menu part of a tool button (its arrow; its panel when it has one).
    void drawToolButtonMenuIndicator(const QStyleOptionToolButton* tool, QPainter* painter, const QWidget* widget,
                                     bool noneShape) const;
    // A tab in bold with its text elided to fit, for the selected tab.
    void drawBoldTab(const QStyleOptionTab* tab, QPainter* painter, const QWidget* widget) const;
    // The grip of a tool palette whose option says it is movable.
    void drawToolPaletteGrip(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // A dock title's text: bold, WindowText, left and vertically centred.
    static void drawDockTitleText(QPainter* painter, const QRect& rect, const QPalette& palette,
                                  const QString& title);
    // The reset icon of the colour pair: a white square behind a black one.
    static void drawColorPairDefaults(QPainter* painter, const QRect& white, const QRect& black);
    // The text of a themed tool button: white and bottom-aligned for the About
    // button; in `noneRect` with `noneFlags` when `useNoneRect`; else centred
    // (at the bottom for text under the icon).
    void drawThemedToolButtonText(const QStyleOptionToolButton* tool, QPainter* painter, bool about, bool useNoneRect,
                                  const QRect& noneRect, int noneFlags) const;
    // The scroll arrows of a tab bar on a `base` fill; false when the widget is not one.
    bool drawTabBarScrollButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                                const QColor& base) const;
    // The push-button width from its contents with the classic paddings.
    int pushButtonWidth(const QSize& contentsSize, const QWidget* widget) const;
    // Event filters of the busy-bar animation and the global slider mode on or off.
    void watchWidget(QWidget* widget, bool watch);
    // The theme icon of a button marked with "veltrinIcon", and its icon size.
    static void polishButtonIcon(QWidget* widget);

private:
    void drawSpinBox(const QStyleOptionComplex* option, QPainter* painter) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter) const;
    void drawSlider(const QStyleOptionComplex* option, QPainter* painter) const;
    void drawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    QSize menuItemSize(const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const;
    QSize spinBoxSize(const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const;
    QRect customRect(unsigned element, const QStyleOption* option) const;
    int customMetric(unsigned metric, const QStyleOption* option) const;

    mutable std::unique_ptr<QPalette> m_cachedPalette;
    mutable std::unique_ptr<ExtendedPalette> m_extended;
    double m_scale = 1.0;
    QList<QPointer<QProgressBar>> m_animatedBars;
    int m_animationTimerId = 0;
    QElapsedTimer m_animationStartTime;
    int m_animationStep = 0;
};

} // namespace Veltrin::Style
