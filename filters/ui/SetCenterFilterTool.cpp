/*
 * Reports the image point under a left-button release and keeps the hover state right for a
 * resting pointer. Attach and Detach ask PointerInside and, if it holds, call the enter or leave
 * handler themselves, because no mouse movement would do it.
 */
#include "filters/ui/SetCenterFilterTool.h"

#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"

#include <QCursor>

namespace Veltrin::Document::Filters {

SetCenterFilterTool::SetCenterFilterTool() { qRegisterMetaType<IPoint>("Veltrin::IPoint"); }

bool SetCenterFilterTool::PointerInside(QPoint& at) const
{
    GPU::FastViewport* v = GetCurrentViewport();
    if (!v)
        return false;
    // `at` is written even when the pointer turns out to lie outside.
    at = v->MapFromGlobal(QCursor::pos());
    return v->GetViewportRect().contains(at);
}

void SetCenterFilterTool::Attach(DataView::ImageWindow* window)
{
    AbstractTool::Attach(window);
    QPoint at;
    if (PointerInside(at))
        OnMouseEnter(at); // the cross shows before the pointer moves
}

void SetCenterFilterTool::Detach()
{
    // The leave is sent before the base class detaches, while the tool still has its viewport.
    QPoint at;
    if (PointerInside(at))
        OnMouseLeave(at);
    AbstractTool::Detach();
}

void SetCenterFilterTool::UpdateCursor(int state)
{
    if (GPU::GPUWidget* gpu = CursorWidget(state))
        gpu->SetCursor(QCursor(Qt::CrossCursor));
}

void SetCenterFilterTool::OnRelease(const DataView::ToolEvent& e)
{
    GPU::FastViewport* v = GetCurrentViewport();
    if (!v || e.button != Qt::LeftButton)
        return;
    const ISize image = v->GetImageSize();
    // An empty image has no point to pick, so the event stays unhandled.
    if (image.width <= 0 || image.height <= 0)
        return;
    emit centerSelected(v->ViewportToImagePoint(IPoint{e.point.x(), e.point.y()}));
    e.Handle();
}

} // namespace Veltrin::Document::Filters
