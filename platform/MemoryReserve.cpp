#include "platform/MemoryReserve.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace Veltrin::Platform {
namespace {

// Mapped directly rather than taken from the heap: giving it back returns the
// address space at once, not a free chunk that only one malloc arena can use.
std::atomic<void*> g_reserve{nullptr};
std::atomic<std::size_t> g_reserveBytes{0};

} // namespace

void armMemoryReserve(std::size_t bytes)
{
    static std::mutex arming;
    std::lock_guard<std::mutex> lock(arming);
    if (g_reserve.load())
        return;
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return;
    g_reserveBytes.store(bytes);
    g_reserve.store(p);
}

void releaseMemoryReserve() noexcept
{
    if (void* p = g_reserve.exchange(nullptr))
        ::munmap(p, g_reserveBytes.load());
}

bool memoryReserveHeld() noexcept { return g_reserve.load() != nullptr; }

bool addressSpaceFree(std::size_t bytes) noexcept
{
    // The limit counts every page mapped (VmSize), so the room is the limit
    // less that. Worked out rather than tried with a mapping: a trial would
    // count in the process's peak as if it had been used.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    // Read without the heap: there may be none to spare.
    char text[128];
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return true;
    text[n] = 0;
    const unsigned long long pages = std::strtoull(text, nullptr, 10);
    const unsigned long long used = pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
    const unsigned long long cap = limit.rlim_cur;
    return used <= cap && cap - used >= bytes;
}

} // namespace Veltrin::Platform
