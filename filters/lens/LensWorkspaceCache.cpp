/*
 * Lends out transform buffers and takes them back under one mutex, so several threads can share
 * the cache. Buffers given back wait in returned_ until endRun makes them the kept ones, yet take
 * searches both lists, so one buffer can serve several times within a run.
 */
#include "filters/lens/LensWorkspaceCache.h"

#include <utility>

namespace Veltrin::Filters {

FftBuffer LensWorkspaceCache::take(std::size_t count)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (std::vector<FftBuffer>* list : {&kept_, &returned_})
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].size() == count) {
                    // The contents are whatever the last user left, and a new buffer is unset too,
                    // so the caller must write before it reads.
                    FftBuffer b = std::move((*list)[i]);
                    (*list)[i] = std::move(list->back());
                    list->pop_back();
                    return b;
                }
    }
    // Allocated outside the lock: other threads keep taking kept buffers.
    return FftBuffer(count, DataStorage::LargePageMemory::Contents::Unset);
}

void LensWorkspaceCache::give(FftBuffer&& buffer)
{
    if (buffer.empty())
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    returned_.push_back(std::move(buffer));
}

void LensWorkspaceCache::endRun()
{
    // Declared outside the locked scope, so the old buffers are freed after the mutex is released.
    std::vector<FftBuffer> unused;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        unused = std::move(kept_);
        kept_ = std::move(returned_);
        returned_.clear();
    }
}

void LensWorkspaceCache::clear()
{
    // Declared before the lock and so destroyed after it, which keeps the freeing outside the
    // mutex.
    std::vector<FftBuffer> all[2];
    const std::lock_guard<std::mutex> lock(mutex_);
    all[0] = std::move(kept_);
    all[1] = std::move(returned_);
    kept_.clear();
    returned_.clear();
}

std::size_t LensWorkspaceCache::keptBytes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    std::size_t bytes = 0;
    for (const std::vector<FftBuffer>* list : {&kept_, &returned_})
        for (const FftBuffer& b : *list)
            bytes += b.size() * sizeof(double);
    return bytes;
}

} // namespace Veltrin::Filters
