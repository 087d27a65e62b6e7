#include "platform/Unwinder.h"

#include <execinfo.h>

namespace Veltrin::Platform {

void loadUnwinder() noexcept
{
    // backtrace() goes through the same once-loaded unwinder link.
    void* frames[2];
    (void)::backtrace(frames, 2);
}

} // namespace Veltrin::Platform
