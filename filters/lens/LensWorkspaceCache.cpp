#include "filters/lens/LensWorkspaceCache.h"

#include <utility>

namespace Veltrin::Filters {

FftBuffer LensWorkspaceCache::take(std::size_t count)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (std::vector<FftBuffer>* list : {&m_kept, &m_returned})
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].size() == count) {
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
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_returned.push_back(std::move(buffer));
}

void LensWorkspaceCache::endRun()
{
    std::vector<FftBuffer> unused;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        unused = std::move(m_kept);
        m_kept = std::move(m_returned);
        m_returned.clear();
    }
}

void LensWorkspaceCache::clear()
{
    std::vector<FftBuffer> all[2];
    const std::lock_guard<std::mutex> lock(m_mutex);
    all[0] = std::move(m_kept);
    all[1] = std::move(m_returned);
    m_kept.clear();
    m_returned.clear();
}

std::size_t LensWorkspaceCache::keptBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t bytes = 0;
    for (const std::vector<FftBuffer>* list : {&m_kept, &m_returned})
        for (const FftBuffer& b : *list)
            bytes += b.size() * sizeof(double);
    return bytes;
}

} // namespace Veltrin::Filters
