/*
 * Finds per-user and system directories from the environment and account facts from the password
 * database. The XDG functions never look up the home directory themselves: the caller passes it
 * in, for instance from accountHomeDir. Paths are only put together here, neither created nor
 * checked for existence.
 */
#include "platform/UserDirs.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltrin::Platform {

namespace {

struct PasswdEntry {
    std::string dir;
    std::string gecos;
    bool found = false;
};

PasswdEntry lookupAccount()
{
    PasswdEntry entry;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no suggested size; 16384 bytes serve then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* result = nullptr;
    // A missing account is not an error to getpwuid_r: it returns 0 and leaves result null, so
    // both are tested. The strings in pw point into buffer and must be copied before it goes out
    // of scope.
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result) {
        entry.found = true;
        if (pw.pw_dir)
            entry.dir = pw.pw_dir;
        if (pw.pw_gecos)
            entry.gecos = pw.pw_gecos;
    }
    return entry;
}

std::string absoluteEnv(const char* name)
{
    const char* v = std::getenv(name);
    // A relative path counts as unset, so the caller falls back to its default.
    if (v && v[0] == '/')
        return v;
    return {};
}

std::vector<std::string> splitDirs(const char* name, std::vector<std::string> fallback)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    std::vector<std::string> out;
    std::string s(v);
    size_t start = 0;
    // Empty pieces from doubled or trailing colons are skipped: "/a::b:/c" yields /a and /c, as b
    // is relative.
    while (start <= s.size()) {
        size_t end = s.find(':', start);
        if (end == std::string::npos)
            end = s.size();
        std::string piece = s.substr(start, end - start);
        // Relative entries are invalid in the XDG rules and would depend on the current directory.
        if (!piece.empty() && piece[0] == '/')
            out.push_back(piece);
        start = end + 1;
    }
    // A variable without one absolute entry acts as if it were unset.
    return out.empty() ? fallback : out;
}

std::string underHome(const std::string& home, const char* rel)
{
    // Without a home the result stays empty; joining anyway would give a path at the root, such as
    // "/.config".
    if (home.empty())
        return {};
    return home.back() == '/' ? home + rel : home + "/" + rel;
}

} // namespace

std::string accountHomeDir() { return lookupAccount().dir; }

std::string accountFullName()
{
    std::string gecos = lookupAccount().gecos;
    size_t comma = gecos.find(',');
    return comma == std::string::npos ? gecos : gecos.substr(0, comma);
}

std::string xdgDataHome(const std::string& home)
{
    std::string v = absoluteEnv("XDG_DATA_HOME");
    return v.empty() ? underHome(home, ".local/share") : v;
}
std::string xdgConfigHome(const std::string& home)
{
    std::string v = absoluteEnv("XDG_CONFIG_HOME");
    return v.empty() ? underHome(home, ".config") : v;
}
std::string xdgStateHome(const std::string& home)
{
    std::string v = absoluteEnv("XDG_STATE_HOME");
    return v.empty() ? underHome(home, ".local/state") : v;
}
std::string xdgCacheHome(const std::string& home)
{
    std::string v = absoluteEnv("XDG_CACHE_HOME");
    return v.empty() ? underHome(home, ".cache") : v;
}
std::vector<std::string> xdgDataDirs() { return splitDirs("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"}); }
std::vector<std::string> xdgConfigDirs() { return splitDirs("XDG_CONFIG_DIRS", {"/etc/xdg"}); }

bool isWorldWritable(const std::string& path)
{
    struct stat st {};
    // stat follows symbolic links, so the mode is that of the target. False also covers a path
    // that cannot be examined, so it does not prove that the path exists.
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // Looks at the write bit for others alone: a directory with mode 1777 counts as writable
    // despite its sticky bit.
    return (st.st_mode & S_IWOTH) != 0;
}

} // namespace Veltrin::Platform
