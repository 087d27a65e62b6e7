#pragma once
// One smart filter of a smart-object layer, as the layer stores it and the
// smart-filter cache reads it, and the base of that cache.
#include "document/blend/LayerCombiner.h"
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

// Results of a smart object's filter chain, shared by the layer (and its
// copies in older snapshots) and the workspace that edits the filters. Once
// stale it is abandoned: every holder drops it when it notices.
class sBaseSOFsCache : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<sBaseSOFsCache>;

    bool IsStale() const { return stale_.load(std::memory_order_acquire); }
    void SetStale() { stale_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> stale_{false};
};

} // namespace Veltrin::Document
