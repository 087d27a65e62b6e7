#include "platform/ThreadReservations.h"

#include <malloc.h>
#include <pthread.h>

namespace Veltrin::Platform {

void sizeThreadReservations() noexcept
{
    // Threads that name no stack size (std::thread, QThread, the inference
    // runtime's pool) take the process default.
    pthread_attr_t attr;
    if (::pthread_attr_init(&attr) == 0) {
        if (::pthread_attr_setstacksize(&attr, threadStackBytes) == 0)
            (void)::pthread_setattr_default_np(&attr);
        ::pthread_attr_destroy(&attr);
    }
    (void)::mallopt(M_ARENA_MAX, heapArenas);
}

} // namespace Veltrin::Platform
