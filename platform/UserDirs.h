#pragma once
// The Linux stand-ins for the platform's per-user and system directories
// (XDG base directories) and the account facts of the password database.
#include <string>
#include <vector>

namespace Veltrin::Platform {

// Home directory of the account from the password database; empty when unknown.
std::string accountHomeDir();
// Full name of the account: the gecos field up to its first comma; empty when missing.
std::string accountFullName();

// XDG base directories. Each takes its environment variable when it holds an
// absolute path, else the standard default below `home`.
std::string xdgDataHome(const std::string& home);   // ~/.local/share
std::string xdgConfigHome(const std::string& home); // ~/.config
std::string xdgStateHome(const std::string& home);  // ~/.local/state
std::string xdgCacheHome(const std::string& home);  // ~/.cache
std::vector<std::string> xdgDataDirs();             // /usr/local/share, /usr/share
std::vector<std::string> xdgConfigDirs();           // /etc/xdg

// True when the path exists and others may write to it.
bool isWorldWritable(const std::string& path);

} // namespace Veltrin::Platform
