/*
 * Resets the active layer state or exchanges it between two objects.
 */
#include "document/model/ActiveLayers.h"

#include <utility>

namespace Veltrin::Document {

void ActiveLayers::Clear()
{
    ids.clear();
    indexPath.clear();
    pathNodes.clear();
    mode = EditPixels;
    subKind = SubNone;
    selectionId = 0;
    pathId = 0;
}

// Exchanges nodeMode too, which Clear leaves alone. A field added to the struct must be added
// here, or it stays behind.
void ActiveLayers::swap(ActiveLayers& other) noexcept
{
    ids.swap(other.ids);
    std::swap(mode, other.mode);
    std::swap(subKind, other.subKind);
    indexPath.swap(other.indexPath);
    std::swap(selectionId, other.selectionId);
    std::swap(pathId, other.pathId);
    pathNodes.swap(other.pathNodes);
    std::swap(nodeMode, other.nodeMode);
}

} // namespace Veltrin::Document
