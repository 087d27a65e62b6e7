#pragma once
// Marks hand-overs between threads that go through Qt's own synchronisation
// (blocking queued calls, the end of a QThread), which ThreadSanitizer
// cannot see through; without it they are no-ops.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace Veltrin {

inline void handoffRelease([[maybe_unused]] const void* key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(key));
#endif
}

inline void handoffAcquire([[maybe_unused]] const void* key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(key));
#endif
}

} // namespace Veltrin
