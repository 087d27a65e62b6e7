#pragma once
// The legacy style: the platform's look with only the slider replaced by
// skin images from ":/OldStyle/". It reads the classic light theme's palette.
// The interface scale grows its font, the platform's sizes, the slider's
// skins and the arrows of spin and combo boxes (drawn here, as the platform
// draws them at one size).
#include <QPalette>
#include <QProxyStyle>

namespace Veltrin::Style {

class VeltrinOldStyle : public QProxyStyle {
public:
    VeltrinOldStyle();
    ~VeltrinOldStyle() override;

    QPalette standardPalette() const override;
    // The interface scale, set by applyStyle as for the theme family.
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    // The application font at its size for the scale.
    void polish(QApplication* app) override;
    using QProxyStyle::polish;
    // Arrows and tree branches at the scale; the platform draws them at one size.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // A progress bar's text in a pen that reads on the chunk and one that reads on the groove.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // A skin image of ":/OldStyle/" at the interface scale, through the pixmap
    // cache (keyed by the bare name at scale 1, by the name and the scale above it).
    virtual bool loadPixmap(const char* name, QPixmap& out) const;
    virtual QString resourcePath() const;

private:
    QSize skinSize(const char* name) const;
    // How much wider the spin-box or combo-box buttons are at the scale than the platform makes them.
    int buttonGrowth(ComplexControl control, const QStyleOptionComplex* option, const QWidget* widget) const;
    // A filled triangle pointing as the arrow element says, 8 pixels across times the scale.
    void drawArrow(PrimitiveElement element, const QRect& rect, const QColor& colour, QPainter* painter) const;

    double m_scale = 1.0;
    mutable bool m_paletteLoaded = false;
    mutable QPalette m_palette;
};

} // namespace Veltrin::Style
