#include "product/strokes/ToolEffect.h"

#include "datastorage/ThreadHandoff.h"

#include <QEvent>

namespace Veltrin {

bool ToolEffect::event(QEvent* e)
{
    if (e->type() == QEvent::MetaCall)
        handoffAcquire(this);
    return QObject::event(e);
}

void ToolEffect::guiNotify(int code, const void* event)
{
    // The painting thread hands over what it painted and takes back what
    // the handler changed (see ToolProcess::notify).
    handoffAcquire(this);
    notified(code, static_cast<const ToolEvent*>(event));
    handoffRelease(this);
}

ToolEvent makeToolEvent(ToolEffect* effect, int kind, QPointF position)
{
    ToolEvent e;
    e.effect = effect;
    e.kind = kind;
    e.position = position;
    e.strokeId = kind == ToolEvent::Press ? effect->nextStrokeId() : effect->strokeCounter();
    return e;
}

} // namespace Veltrin
