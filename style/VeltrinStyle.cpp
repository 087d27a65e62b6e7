#include "style/VeltrinStyle.h"

#include <QStyleFactory>
#include <cmath>

namespace Veltrin::Style {

namespace {

struct Shades {
    QColor window, base, text, button, highlight;
};

Shades shadesFor(const QString& name) {
    if (name.contains(QLatin1String("Dark")) || name == QLatin1String("ModernGray"))
        return {QColor(50, 50, 50), QColor(38, 38, 38), QColor(220, 220, 220), QColor(64, 64, 64), QColor(204, 51, 51)};
    if (name.contains(QLatin1String("Mid")))
        return {QColor(83, 83, 83), QColor(66, 66, 66), QColor(235, 235, 235), QColor(96, 96, 96), QColor(204, 51, 51)};
    return {QColor(240, 240, 240), QColor(255, 255, 255), QColor(20, 20, 20), QColor(225, 225, 225), QColor(204, 51, 51)};
}

}  // namespace

VeltrinStyle::VeltrinStyle(const QString& themeName)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_themeName(themeName) {
    m_generation = themeName.startsWith(QLatin1String("Modern")) ? 1 : 0;
    setObjectName(themeName);
}

QPalette VeltrinStyle::standardPalette() const {
    const Shades s = shadesFor(m_themeName);
    QPalette p;
    p.setColor(QPalette::Window, s.window);
    p.setColor(QPalette::WindowText, s.text);
    p.setColor(QPalette::Base, s.base);
    p.setColor(QPalette::AlternateBase, s.button);
    p.setColor(QPalette::Text, s.text);
    p.setColor(QPalette::Button, s.button);
    p.setColor(QPalette::ButtonText, s.text);
    p.setColor(QPalette::Highlight, s.highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, s.base);
    p.setColor(QPalette::ToolTipText, s.text);
    QColor disabled = s.text;
    disabled.setAlpha(110);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    return p;
}

int VeltrinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_SmallIconSize:
    case PM_ButtonIconSize:
    case PM_ToolBarIconSize:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return int(std::lround(base * m_scale));
    default: return base;
    }
}

}  // namespace Veltrin::Style
