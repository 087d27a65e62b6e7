#include "style/StyleServices.h"

#include "style/VeltrinStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMetaObject>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Veltrin::Style {

namespace {

const QStringList& knownNames() {
    static const QStringList names = {"VeltrinStyle",     "MidStyle",          "DarkStyle",
                                      "VeltrinOldStyle",  "ModernStyle",       "ModernGray",
                                      "ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"};
    return names;
}

const QStringList& showableNames() {
    static const QStringList names = {"ModernDarkShadow", "ModernMidShadow", "ModernLightShadow"};
    return names;
}

// The largest scale at which a typical 800 x 600 window still fits the screen.
double maxScaleForScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 3.0;
    const QRect area = screen->availableGeometry();
    const double fit = std::min(area.width() / 800.0, area.height() / 600.0);
    return std::clamp(fit, 1.0, 3.0);
}

}  // namespace

bool isModernDesignProduct() { return true; }

QString modernStyleName(const QString& stored) {
    if (showableNames().contains(stored)) return stored;
    if (stored.isEmpty() || !knownNames().contains(stored))
        return isModernDesignProduct() ? QStringLiteral("ModernDarkShadow") : QStringLiteral("ModernGray");
    if (stored.contains(QLatin1String("Gray")) || stored.contains(QLatin1String("Dark")))
        return QStringLiteral("ModernDarkShadow");
    if (stored.contains(QLatin1String("Mid"))) return QStringLiteral("ModernMidShadow");
    return QStringLiteral("ModernLightShadow");
}

QStyle* createStyle(const QString& name) {
    return new VeltrinStyle(knownNames().contains(name) ? name : QStringLiteral("VeltrinStyle"));
}

double autoStyleScale() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1.0;
    const double byDpi = screen->logicalDotsPerInch() / 96.0;
    const double bySize = screen->size().height() >= 2000 ? 2.0 : 1.0;
    const double scale = std::round(std::max(byDpi, bySize) * 4.0) / 4.0;
    return std::clamp(scale, 1.0, 3.0);
}

void applyStyle(QStyle* style, double scale) {
    if (!style) return;
    if (!(scale > 0)) scale = autoStyleScale();
    scale = std::clamp(scale, 1.0, maxScaleForScreen());
    const double old = styleScale();
    if (auto* ours = qobject_cast<VeltrinStyle*>(style)) ours->setScale(scale);
    for (QWidget* w : QApplication::allWidgets()) w->setProperty("FakeDisabled", QVariant());
    QApplication::setPalette(style->standardPalette());
    QApplication::setStyle(style);
    if (old > 0 && old != scale) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isWindow()) w->resize((QSizeF(w->size()) * (scale / old)).toSize());
    }
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The application object offers these when it is ours.
        QMetaObject::invokeMethod(app, "setStyleScale", Qt::DirectConnection, Q_ARG(double, scale));
        QMetaObject::invokeMethod(app, "emitStyleChanged", Qt::DirectConnection);
    }
}

double styleScale() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 1.0;
    if (auto* ours = qobject_cast<VeltrinStyle*>(QApplication::style())) return ours->scale();
    return 1.0;
}

bool isModernStyle() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    auto* ours = qobject_cast<VeltrinStyle*>(QApplication::style());
    return ours && ours->generation() == 1;
}

void setButtonIcon(QAbstractButton* button, const QString& iconName, const QString& shapeName, const QSize& size) {
    if (!button) return;
    button->setProperty("veltrinShape", shapeName);
    button->setProperty("veltrinIcon", iconName);
    if (size.width() > 0 && size.height() > 0) button->setProperty("veltrinIconSize", size);
    QIcon icon(iconName.startsWith(QLatin1Char(':')) ? iconName : QStringLiteral(":/theme/icons/") + iconName);
    if (icon.isNull() && iconName.endsWith(QLatin1String("close")))
        icon = button->style()->standardIcon(QStyle::SP_TitleBarCloseButton);
    if (size.width() > 0 && size.height() > 0 && !icon.isNull()) icon = QIcon(icon.pixmap(size));
    button->setIcon(icon);
}

}  // namespace Veltrin::Style
