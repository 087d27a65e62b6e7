#pragma once
// What the brush effects share: the settings each stroke keeps from its
// press on, written on the GUI thread and read on the painting thread under
// the table's own mutex, and the widening of a changed area to whole tiles.
#include "datastorage/Geometry.h"

#include <QMap>

#include <mutex>

namespace Veltrin {

template <class Settings>
class StrokeSettingsTable {
public:
    void set(int strokeId, const Settings& settings)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        map_[strokeId] = settings;
    }
    bool has(int strokeId) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return map_.contains(strokeId);
    }
    // Copies the stroke's settings out; false without any.
    bool find(int strokeId, Settings& out) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = map_.constFind(strokeId);
        if (it == map_.constEnd())
            return false;
        out = *it;
        return true;
    }
    void remove(int strokeId)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        map_.remove(strokeId);
    }

private:
    QMap<int, Settings> map_;
    mutable std::mutex mutex_;
};

// The rectangle widened outward to the 64-pixel tile grid, clipped.
inline IRect widenToTiles(const IRect& r, const IRect& clip)
{
    return IRect(r.left & ~63, r.top & ~63, (r.right + 63) & ~63, (r.bottom + 63) & ~63).intersected(clip);
}

} // namespace Veltrin
