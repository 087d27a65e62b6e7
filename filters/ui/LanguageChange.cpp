/*
 * Looks the signal up by name at run time, so an application object without it causes no failed
 * connection and no warning.
 */
#include "filters/ui/LanguageChange.h"

#include <QCoreApplication>

namespace Veltrin::Document::Filters {

void ConnectLanguageChange(QObject* receiver)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->metaObject()->indexOfSignal("languageChanged(QString)") >= 0)
        QObject::connect(app, SIGNAL(languageChanged(QString)), receiver, SLOT(Retranslate()));
}

} // namespace Veltrin::Document::Filters
