#include "datastorage/PlanePool.h"

namespace Veltrin::DataStorage {

QString PlanePool::keyOf(const QString& name, ChannelType type)
{
    switch (type) {
    case kTypeU8: return name + QStringLiteral("_8bit");
    case kTypeU16: return name + QStringLiteral("_16bit");
    case kTypeFloat: return name + QStringLiteral("_Float");
    case kTypeDouble: return name + QStringLiteral("_Double");
    default: return name + QStringLiteral("_Type%1").arg(type);
    }
}

PixelPlane* PlanePool::getPlane(const QString& name, ChannelType type, ISize size, ChannelSet set, bool exactSize)
{
    // Every type has its own key: planes of different types never collide.
    const QString key = keyOf(name, type);
    PixelPlane::ptr_t& plane = planes_[key];
    if (!plane)
        plane = makeRef<PixelPlane>(set, type, size);

    const ISize have = plane->size();
    if (exactSize) {
        if (!(have == size))
            plane->resize(size, false);
    } else if (have.width < size.width || have.height < size.height) {
        plane->resize(ISize{std::max(have.width, size.width), std::max(have.height, size.height)}, false);
    }

    for (int id = 1; id < kMaxChannelSlots; ++id) {
        const bool want = set & channelBit(id);
        if (!want) {
            if (plane->hasChannel(id))
                plane->removeChannel(id);
        } else {
            // A channel of another type is re-typed, so callers never overrun
            // the narrower tiles of a pooled channel.
            plane->addChannel(id, type);
        }
    }
    return plane.get();
}

} // namespace Veltrin::DataStorage
