/*
 * Holds the process-wide set of startup hooks and their built-in fallbacks. defaults() fills every
 * member, current() keeps the set in one static object, and setHostCallHooks() lays the non-empty
 * members it is given over fresh defaults. GlueMain() can therefore call a hook without testing
 * it.
 */
#include "glue/HostCallHooks.h"

#include "RPC/RpcLog.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>

#ifndef LUMIDOR_PRODUCT_VERSION
#define LUMIDOR_PRODUCT_VERSION "unknown"
#endif

namespace Veltrin::Glue {
namespace {

// The macro marks the text for translation but leaves it as it is; the lookup happens in
// defaultInstallationMessage() under the same context.
const char* kInstallText = QT_TRANSLATE_NOOP(
    "PluginErrorMessage", "Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.");

bool defaultOptions(int& argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--console") == 0) {
            // This also moves the null that ends argv. With {prog, --console, pad}, argc drops
            // from 3 to 2, and stepping i back makes pad the next argument examined.
            for (int j = i; j < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            --i;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Lumidor %s\n", LUMIDOR_PRODUCT_VERSION);
            return true;
        }
    }
    return false;
}

void defaultInstallationMessage(int argc, char** argv)
{
    // Without a display or a chosen Qt platform a QApplication could not start, so the text goes
    // to stderr instead.
    if (RPC::unattended() ||
        (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
         qgetenv("QT_QPA_PLATFORM").isEmpty())) {
        std::fprintf(stderr, "Installation: %s\n", kInstallText);
        return;
    }
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QApplication::translate("PluginErrorMessage", "Installation"),
                             QApplication::translate("PluginErrorMessage", kInstallText));
}

HostCallHooks defaults()
{
    HostCallHooks h;
    h.handleCommandLineOptions = defaultOptions;
    h.createPlatformApplication = [] {};
    h.showInstallationMessage = defaultInstallationMessage;
    h.setHostLogFilePath = [](const std::string&) {};
    h.initLogger = [] {};
    h.bringToFront = [] {};
    return h;
}

HostCallHooks& current()
{
    static HostCallHooks h = defaults();
    return h;
}

} // namespace

const HostCallHooks& hostCallHooks() { return current(); }

void setHostCallHooks(const HostCallHooks& hooks)
{
    // Starts from the defaults, not from the current set: a hook installed by an earlier call is
    // lost unless it is passed again.
    HostCallHooks h = defaults();
    if (hooks.handleCommandLineOptions)
        h.handleCommandLineOptions = hooks.handleCommandLineOptions;
    if (hooks.createPlatformApplication)
        h.createPlatformApplication = hooks.createPlatformApplication;
    if (hooks.showInstallationMessage)
        h.showInstallationMessage = hooks.showInstallationMessage;
    if (hooks.setHostLogFilePath)
        h.setHostLogFilePath = hooks.setHostLogFilePath;
    if (hooks.initLogger)
        h.initLogger = hooks.initLogger;
    if (hooks.bringToFront)
        h.bringToFront = hooks.bringToFront;
    current() = h;
}

} // namespace Veltrin::Glue
