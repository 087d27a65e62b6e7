#include "gui/RobotoFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <mutex>

QFont getRobotoFont() {
    static QString family;
    static std::once_flag once;
    std::call_once(once, [] {
        // The Medium face registers the family "Roboto Medium" that the shadow themes give spin boxes.
        for (const char* file : {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Bold.ttf", ":/fonts/Roboto-Medium.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && family.isEmpty()) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty()) family = families.first();
            }
        }
    });
    if (family.isEmpty()) return QGuiApplication::font();
    return QFont(family);
}
