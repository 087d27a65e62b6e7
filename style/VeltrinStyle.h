#pragma once
// The style family of the product: one proxy style class that carries the
// theme's name, its generation (0 classic, 1 modern), palette and scale.
#include <QPalette>
#include <QProxyStyle>

namespace Veltrin::Style {

class VeltrinStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit VeltrinStyle(const QString& themeName);

    QString themeName() const { return m_themeName; }
    int generation() const { return m_generation; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }

    QPalette standardPalette() const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    QString m_themeName;
    int m_generation = 0;
    double m_scale = 1.0;
};

}  // namespace Veltrin::Style
