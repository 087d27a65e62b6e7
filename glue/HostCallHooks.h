#pragma once
// The application-foundation services that the process entry needs before the
// glue loop runs (command-line options, the installation message, the
// application logger). Kept behind one seam so the entry does not depend on
// how the foundation provides them.
#include <functional>
#include <string>

namespace Veltrin::Glue {

struct HostCallHooks {
    // Handles "--console", "--version" ...; true when an option ended the run.
    std::function<bool(int& argc, char** argv)> handleCommandLineOptions;
    // The platform application instance, created before anything else uses it.
    std::function<void()> createPlatformApplication;
    // The message for a user who opened the program directly.
    std::function<void(int argc, char** argv)> showInstallationMessage;
    // The application log file named by the host, then the logger itself.
    std::function<void(const std::string& path)> setHostLogFilePath;
    std::function<void()> initLogger;
    // Brings the process's windows ahead of the host's.
    std::function<void()> bringToFront;
};

// The hooks in use; every member is set (defaults fill the gaps).
const HostCallHooks& hostCallHooks();
// Replaces the hooks; empty members keep their defaults.
void setHostCallHooks(const HostCallHooks& hooks);

} // namespace Veltrin::Glue
