/*
 * Keeps planes, raw buffers and reference-counted objects under names, so that repeated work can
 * reuse its allocations. Planes are filed by name and sample type and adapted to each request;
 * buffers only ever grow. The pool keeps ownership and hands out plain pointers, so a later
 * request under the same name may resize the plane or move the buffer behind an earlier pointer.
 */
#include "datastorage/PlanePool.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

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
    // The lookup inserts an empty entry for a new key, and the reference lets the plane made next
    // land directly in the map.
    PixelPlane::ptr_t& plane = planes_[key];
    if (!plane)
        plane = makeRef<PixelPlane>(set, type, size);

    const ISize have = plane->size();
    if (exactSize) {
        if (!(have == size))
            plane->resize(size, false);
    } else if (have.width < size.width || have.height < size.height) {
        // Each side grows on its own and never shrinks: a 200 x 50 plane asked for 100 x 80
        // becomes 200 x 80. Callers without exactSize must expect a larger plane.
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

PlanePool::sBuffer::~sBuffer() { std::free(data_); }

void PlanePool::sBuffer::reserve(uint64_t bytes)
{
    if (bytes <= capacity_)
        return;
    if (bytes > std::numeric_limits<std::size_t>::max())
        throw std::bad_alloc();
    // The members change only after success, so a failed growth leaves the old block valid and
    // still owned.
    void* grown = std::realloc(data_, std::size_t(bytes));
    if (!grown)
        throw std::bad_alloc();
    // Old contents survive and only the added tail is cleared: growing from 100 to 160 bytes
    // zeroes the last 60.
    std::memset(static_cast<char*>(grown) + capacity_, 0, std::size_t(bytes - capacity_));
    data_ = grown;
    capacity_ = bytes;
}

void* PlanePool::buffer(const QString& name, std::size_t count, std::size_t elementSize, bool create)
{
    auto it = buffers_.find(name);
    if (it == buffers_.end()) {
        // Without create only an unknown name gives null; a known buffer is still enlarged.
        if (!create)
            return nullptr;
        it = buffers_.emplace(name, makeRef<sBuffer>()).first;
    }
    // Dividing the limit detects an overflowing product before it is formed.
    if (elementSize && count > std::numeric_limits<std::size_t>::max() / elementSize)
        throw std::bad_alloc();
    it->second->reserve(uint64_t(count) * elementSize);
    return it->second->data();
}

const PlanePool::sBuffer* PlanePool::findBuffer(const QString& name) const
{
    auto it = buffers_.find(name);
    return it == buffers_.end() ? nullptr : it->second.get();
}

RefCounted<MultiThreadedLocks>* PlanePool::findObject(const QString& name) const
{
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second.get();
}

void PlanePool::SetObject(const QString& name, RefPtr<RefCounted<MultiThreadedLocks>> object)
{
    // Setting a null object removes the entry.
    if (object)
        objects_[name] = std::move(object);
    else
        objects_.erase(name);
}

} // namespace Veltrin::DataStorage
