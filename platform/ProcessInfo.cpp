/*
 * Reads process and machine facts afresh on each call from sysconf, uname, /etc/os-release and
 * /proc. Nothing is cached, and a failed lookup gives a fallback value, not an error.
 */
#include "platform/ProcessInfo.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace Veltrin::Platform {

int processorCount()
{
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

std::uint64_t physicalMemoryBytes()
{
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
}

static std::string prettyDistribution()
{
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        // Matches only at the start of the line; 12 is the length of the prefix, so the rest is
        // the value, and one enclosing pair of double quotes is dropped.
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string v = line.substr(12);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

std::string osVersionText()
{
    struct utsname u {};
    std::string text = "Linux";
    if (::uname(&u) == 0)
        text = std::string(u.sysname) + " " + u.release;
    std::string distro = prettyDistribution();
    if (!distro.empty())
        text += " (" + distro + ")";
    return text;
}

std::string executablePath()
{
    char buf[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    return std::string(buf, static_cast<size_t>(n));
}

int processId() { return static_cast<int>(::getpid()); }
int parentProcessId() { return static_cast<int>(::getppid()); }

bool processAlive(int pid)
{
    // To kill, zero and negative ids mean process groups, not one process.
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only checks that the process exists and may be signalled.
    if (::kill(pid, 0) == 0)
        return true;
    return errno == EPERM; // exists, owned by someone else
}

} // namespace Veltrin::Platform
