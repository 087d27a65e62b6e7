#pragma once
// The active (selected) layers of a document with the editing target, the
// active selection and path and the selected path nodes.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Veltrin::Document {

struct ActiveLayers {
    enum Mode : int { EditPixels = 0, EditMask = 1, EditVectorMask = 2 };
    enum SubKind : uint8_t { SubNone = 0, SubEffects = 1, SubSmartFilters = 2 };

    std::vector<uint32_t> ids;
    int mode = EditPixels;     // target of a single active layer
    uint8_t subKind = SubNone; // what indexPath selects
    std::vector<int32_t> indexPath;
    int selectionId = 0;
    int pathId = 0;
    // Selected nodes of the active path: path index -> node indices.
    std::map<int, std::set<int>> pathNodes;
    bool nodeMode = true;

    // Empties everything but nodeMode.
    void Clear();
    void swap(ActiveLayers& other) noexcept;
};

} // namespace Veltrin::Document
