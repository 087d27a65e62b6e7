#pragma once
// One smart filter of a smart-object layer, as the layer stores it and the
// smart-filter cache reads it, and the base of that cache.
#include "document/blend/LayerCombiner.h"
#include "datastorage/Region.h"
#include "document/model/Selection.h"

#include <QString>

#include <atomic>
#include <cstdint>

namespace Veltrin::Document {

struct SmartFilterEntry {
    int id = 0;                    // 0 until the layer numbers it
    uint8_t disabled = 0;          // 1: switched off
    QString className;             // the filter's class, created by name
    QString title;                 // history markup of its name
    QString params;                // its parameters as settings XML text
    Selection::ptr_t mask;         // optional mask selection
    LayerCombiner::ptr_t combiner; // optional blend of the result over its input
};

class SmartObjectLayer;

// Results of a smart object's filter chain, shared by the layer (and its
// copies in older snapshots) and the workspace that edits the filters. Once
// stale it is abandoned: every holder drops it when it notices. The layer
// reaches the editing workspace only through these calls, which the
// workspace's cache fills in; a cache no workspace edits does nothing.
class sBaseSOFsCache : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<sBaseSOFsCache>;

    bool IsStale() const { return stale_.load(std::memory_order_acquire); }
    void SetStale() { stale_.store(true, std::memory_order_release); }

    // A workspace edits the filters through it.
    virtual bool IsBound() const { return false; }
    // The filter mask the workspace edits, 0 for none.
    virtual int EditedMaskId() const { return 0; }
    // The workspace's copy of an edited mask for change, or null.
    virtual Selection* MaskSelectionForChange(SmartObjectLayer& layer, int selectionId)
    {
        (void)layer, (void)selectionId;
        return nullptr;
    }
    // Adds the mask's placed bounds to the region and redraws it.
    virtual void InvalidateMaskRect(const Selection& mask, IRegion& region) { (void)mask, (void)region; }
    // Asks the workspace's scene graph for a new thumbnail of the mask.
    virtual void RequestMaskThumbnail(int selectionId) { (void)selectionId; }
    // The layer moved after its filters ran: the workspace runs them again.
    virtual void RerunAfterMove() {}

private:
    std::atomic<bool> stale_{false};
};

} // namespace Veltrin::Document
