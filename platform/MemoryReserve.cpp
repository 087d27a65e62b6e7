#include "platform/MemoryReserve.h"

#include <sys/mman.h>

#include <atomic>
#include <mutex>

namespace Veltrin::Platform {
namespace {

// Mapped directly rather than taken from the heap: giving it back returns the
// address space at once, not a free chunk that only one malloc arena can use.
std::atomic<void*> g_reserve{nullptr};
std::atomic<std::size_t> g_reserveBytes{0};

}  // namespace

void armMemoryReserve(std::size_t bytes) {
    static std::mutex arming;
    std::lock_guard<std::mutex> lock(arming);
    if (g_reserve.load()) return;
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    g_reserveBytes.store(bytes);
    g_reserve.store(p);
}

void releaseMemoryReserve() noexcept {
    if (void* p = g_reserve.exchange(nullptr)) ::munmap(p, g_reserveBytes.load());
}

bool memoryReserveHeld() noexcept { return g_reserve.load() != nullptr; }

bool addressSpaceFree(std::size_t bytes) noexcept {
    // Inaccessible and unbacked: it counts against the limit, never against memory.
    void* p = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    ::munmap(p, bytes);
    return true;
}

}  // namespace Veltrin::Platform
