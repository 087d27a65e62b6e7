#include "style/ModernStyles.h"

#include <QVariant>

namespace Veltrin::Style {

namespace {
void setIdentity(QObject* style, const char* name) {
    style->setObjectName(QString::fromLatin1(name));
    style->setProperty("ResourcePath", QStringLiteral(":/Styles/%1/").arg(QLatin1String(name)));
}
}  // namespace

ModernStyle::ModernStyle() { setIdentity(this, "ModernStyle"); }
ModernGray::ModernGray() { setIdentity(this, "ModernGray"); }
ModernDarkShadow::ModernDarkShadow() { setIdentity(this, "ModernDarkShadow"); }
ModernLightShadow::ModernLightShadow() { setIdentity(this, "ModernLightShadow"); }
ModernMidShadow::ModernMidShadow() { setIdentity(this, "ModernMidShadow"); }

}  // namespace Veltrin::Style
