/*
 * Builds an icon from PNG resources that share a base name. loadStateIcon tries each suffix
 * through loadResourcePng and skips those that do not load, so a base without any image gives a
 * null icon.
 */
#include "gui/StateIcons.h"

QPixmap loadResourcePng(const QString& name)
{
    QPixmap pixmap(QStringLiteral(":/png/Resources/") + name);
    if (pixmap.isNull())
        pixmap.load(QStringLiteral(":/png/") + name);
    return pixmap;
}

namespace Veltrin::GUI {

QIcon loadStateIcon(const QString& base)
{
    struct Variant {
        const char* suffix;
        QIcon::Mode mode;
        QIcon::State state;
        bool alsoActiveOn;
    };
    static const Variant variants[] = {
        {"-normal.png", QIcon::Normal, QIcon::Off, false},
        {"-pressed.png", QIcon::Normal, QIcon::On, true},
        {"-hot.png", QIcon::Active, QIcon::Off, false},
        {"-disabled.png", QIcon::Disabled, QIcon::Off, false},
        {"-pressed-disabled.png", QIcon::Disabled, QIcon::On, false},
    };
    QIcon icon;
    for (const Variant& v : variants) {
        const QPixmap pixmap = loadResourcePng(base + QLatin1String(v.suffix));
        if (pixmap.isNull())
            continue;
        icon.addPixmap(pixmap, v.mode, v.state);
        // A checked button under the pointer asks for Active and On; the pressed image is
        // registered there too, so hovering keeps it.
        if (v.alsoActiveOn)
            icon.addPixmap(pixmap, QIcon::Active, QIcon::On);
    }
    return icon;
}

} // namespace Veltrin::GUI
