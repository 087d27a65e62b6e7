#include "kernel/InterfaceLanguage.h"

#include <atomic>

namespace Veltrin {

namespace {
std::atomic<InterfaceLanguageSource> g_source{nullptr};
}

void setInterfaceLanguageSource(InterfaceLanguageSource source) { g_source.store(source); }

QString currentInterfaceLanguage()
{
    InterfaceLanguageSource source = g_source.load();
    if (!source)
        return QStringLiteral("en");
    QString code = source();
    return code.isEmpty() ? QStringLiteral("en") : code;
}

} // namespace Veltrin
