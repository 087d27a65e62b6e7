#pragma once
// Renderer caches kept as named objects of a buffer pool.
#include "datastorage/PlanePool.h"

namespace Veltrin::Document {

// The pool's T under name, made on first use; an object of another class
// under the name is replaced.
template <class T>
T& PoolObject(DataStorage::PlanePool& pool, const QString& name)
{
    T* object = pool.GetObject<T>(name, true);
    if (!object) {
        pool.SetObject(name, RefPtr<RefCounted<MultiThreadedLocks>>(new T()));
        object = pool.GetObject<T>(name, false);
    }
    return *object;
}

} // namespace Veltrin::Document
