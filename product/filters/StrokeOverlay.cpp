/*
 * Connects the stroke map to the window's second viewport and takes it off again. The map's
 * address identifies the source, so both calls need the same DataUtils.
 */
#include "product/filters/StrokeOverlay.h"

#include "product/strokes/DataUtils.h"

#include "dataview/ImageWindow.h"
#include "gpu/DrawItem.h"
#include "gpu/FastViewport.h"

namespace Veltrin {

void showStrokes(DataUtils& utils, DataView::ImageWindow* window)
{
    GPU::FastViewport* view = window ? window->GetSlaveViewport() : nullptr;
    // A map without levels is not connected, so one that gains levels later appears only after
    // another call.
    if (!view || utils.strokeMap.levelCount() == 0)
        return;
    const float opacity = float(utils.strokeOpacity);
    if (view->IsConnected(&utils.strokeMap))
        view->SetSourceOpacity(&utils.strokeMap, false, opacity);
    else
        view->ConnectSource(&utils.strokeMap, DPoint{0, 0}, GPU::IDK_Opacity, 1, nullptr, opacity);
    view->SetSourceVisible(&utils.strokeMap, utils.strokesVisible, true);
}

void hideStrokes(DataUtils& utils, DataView::ImageWindow* window)
{
    GPU::FastViewport* view = window ? window->GetSlaveViewport() : nullptr;
    if (view && view->IsConnected(&utils.strokeMap))
        view->DisconnectSource(&utils.strokeMap);
}

} // namespace Veltrin
