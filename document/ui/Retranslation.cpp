/*
 * Looks the signal up by name at run time, so an application object without it simply leaves the
 * receiver unconnected.
 */
#include "document/ui/Retranslation.h"

#include <QCoreApplication>

namespace Veltrin::Document {

void ConnectLanguageChanged(QObject* receiver, const char* slot)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->metaObject()->indexOfSignal("languageChanged(QString)") >= 0)
        QObject::connect(app, SIGNAL(languageChanged(QString)), receiver, slot);
}

} // namespace Veltrin::Document
