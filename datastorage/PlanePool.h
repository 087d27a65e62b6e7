#pragma once
// Named scratch planes kept alive between runs of a computation, one per
// name and sample type, with named grow-only buffers and named shared cache
// objects. One owner (or thread) uses a pool at a time; entries live as long
// as the pool.
#include "datastorage/PixelPlane.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>

namespace Veltrin::DataStorage {

class PlanePool {
public:
    // The pool's plane for the name and type, with exactly the channels of the
    // set (of that type). exactSize: resized to size; otherwise grown to at
    // least size. A resize drops the content; channels that stay keep theirs.
    PixelPlane* getPlane(const QString& name, ChannelType type, ISize size, ChannelSet set, bool exactSize);

    std::size_t size() const { return planes_.size(); }
    static QString keyOf(const QString& name, ChannelType type);

    // A block from the C heap that only grows; new storage reads zero.
    class sBuffer : public RefCounted<MultiThreadedLocks> {
    public:
        sBuffer() = default;
        sBuffer(const sBuffer&) = delete;
        sBuffer& operator=(const sBuffer&) = delete;
        ~sBuffer() override;

        uint64_t capacity() const { return capacity_; }
        void* data() const { return data_; }
        // Grows the block to exactly bytes when it is smaller, keeping its
        // contents; std::bad_alloc when the heap refuses.
        void reserve(uint64_t bytes);

    private:
        uint64_t capacity_ = 0;
        void* data_ = nullptr;
    };

    // The named buffer grown to at least count elements of T. A missing name
    // is created when asked, else the answer is null.
    template <class T>
    T* GetBuffer(const QString& name, std::size_t count, bool create)
    {
        return static_cast<T*>(buffer(name, count, sizeof(T), create));
    }
    const sBuffer* findBuffer(const QString& name) const;

    // Named shared objects (caches of renderers): the object under the name
    // when it is a T; a missing one is created (default constructed) when
    // asked. An entry of another class answers null and stays.
    template <class T>
    T* GetObject(const QString& name, bool create)
    {
        RefCounted<MultiThreadedLocks>* o = findObject(name);
        if (!o) {
            if (!create)
                return nullptr;
            o = new T();
            SetObject(name, RefPtr<RefCounted<MultiThreadedLocks>>(o));
        }
        return dynamic_cast<T*>(o);
    }
    RefCounted<MultiThreadedLocks>* findObject(const QString& name) const;
    // Replaces (or with null removes) the object under the name.
    void SetObject(const QString& name, RefPtr<RefCounted<MultiThreadedLocks>> object);
    std::size_t objectCount() const { return objects_.size(); }

private:
    void* buffer(const QString& name, std::size_t count, std::size_t elementSize, bool create);

    std::map<QString, PixelPlane::ptr_t> planes_;
    std::map<QString, RefPtr<sBuffer>> buffers_;
    std::map<QString, RefPtr<RefCounted<MultiThreadedLocks>>> objects_;
};

// The render context's name for the pool.
template <class Plane>
using tBufferMgr = PlanePool;

} // namespace Veltrin::DataStorage
