/*
 * Numbers objects from 1 upward with one process-wide atomic counter.
 */
#include "datastorage/RefCounted.h"

namespace Veltrin {

int Tagged::nextTag() noexcept
{
    static std::atomic<int> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace Veltrin
