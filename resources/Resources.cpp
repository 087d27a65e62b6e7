/*
 * Loads the compiled-in Qt resource bundles and counts the library registrations under a mutex, so
 * that the first one initialises the four library bundles and the matching last release cleans
 * them up.
 */
#include "resources/Resources.h"

#include <QtGlobal>
#include <mutex>

// Q_INIT_RESOURCE must be used outside a namespace.
static void initBundles()
{
    Q_INIT_RESOURCE(veltrin_translations);
    Q_INIT_RESOURCE(veltrin_fonts);
    Q_INIT_RESOURCE(veltrin_about);
    Q_INIT_RESOURCE(veltrin_textwarp);
}

static void initStyleBundle() { Q_INIT_RESOURCE(veltrin_styles); }

static void cleanupBundles()
{
    Q_CLEANUP_RESOURCE(veltrin_translations);
    Q_CLEANUP_RESOURCE(veltrin_fonts);
    Q_CLEANUP_RESOURCE(veltrin_about);
    Q_CLEANUP_RESOURCE(veltrin_textwarp);
}

namespace Veltrin {

namespace {
std::mutex g_mutex;
int g_registered = 0;
} // namespace

void registerLibraryResources()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_registered++ == 0)
        initBundles();
}

void registerStyleResources()
{
    static std::once_flag once;
    std::call_once(once, initStyleBundle);
}

void unregisterLibraryResources()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Testing for a positive count first keeps a surplus release from taking it to -1, where the
    // next registration would skip initBundles.
    if (g_registered > 0 && --g_registered == 0)
        cleanupBundles();
}

} // namespace Veltrin
