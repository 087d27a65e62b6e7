#include "kernel/SignalBlocker.h"

namespace Veltrin {

SignalBlocker::SignalBlocker(std::initializer_list<QObject*> objects)
{
    for (QObject* o : objects)
        add(o);
}

SignalBlocker::SignalBlocker(QObject* object) { add(object); }

void SignalBlocker::add(QObject* object)
{
    if (!object || object->signalsBlocked())
        return;
    m_blocked.append(QPointer<QObject>(object));
    object->blockSignals(true);
}

SignalBlocker::~SignalBlocker()
{
    for (const QPointer<QObject>& o : m_blocked)
        if (o)
            o->blockSignals(false);
}

} // namespace Veltrin
