/*
 * Registers the Roboto faces from the application's resources when the family is found absent, and
 * returns a QFont of the family name settled on, which a static keeps for later calls.
 */
#include "gui/RobotoFont.h"

#include "gui/Unattended.h"

#include <QFontDatabase>

QFont getRobotoFont()
{
    static QString family = QStringLiteral("Roboto");
    const QFontDatabase database;
    // No styles means the family is unknown to the font database; an installed Roboto skips the
    // registration.
    if (database.styles(family).isEmpty()) {
        qCDebug(Veltrin::GUI::logGui) << "getRobotoFont(): registering roboto font";
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Regular.ttf"));
        qCDebug(Veltrin::GUI::logGui) << "getRobotoFont(): add font, id0" << id;
        // The other faces join the family; the shadow themes give spin boxes "Roboto Medium".
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Bold.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Medium.ttf"));
        // A failed load returns -1, which leaves the list empty and leads to the fallback.
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            const QString fallback = database.font(QStringLiteral("Verdana"), QString(), 10).family();
            if (!fallback.isEmpty())
                family = fallback;
            qCDebug(Veltrin::GUI::logGui) << "getRobotoFont(): fallback, str_Robot set to" << family;
        } else {
            family = families.first();
            qCDebug(Veltrin::GUI::logGui) << "getRobotoFont(): family" << family;
            qCDebug(Veltrin::GUI::logGui) << "getRobotoFont(): str_Robot set to" << family;
        }
    }
    return QFont(family);
}
