// Fuzzes the preset readers: any settings document must load, import and
// list names without a crash, and without walking more items than it holds.
#include "../PresetFixture.h"

#include "kernel/SettingsXML.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool init = (qInstallMessageHandler(quiet), true);
    (void)init;
    QByteArray input(reinterpret_cast<const char*>(data), int(size));
    Veltrin::SettingsXML store(&input, true);
    DocTest::TestPresets presets;
    presets.LoadFrom(store, false);
    presets.LoadFrom(store, true);
    QStringList names;
    presets.ReadNames(store, names);
    presets.Import(store, names, false, false);
    presets.Import(store, names, true, false);
    presets.Import(store, names, false, true);
    for (const auto& [key, p] : presets.Items())
        if (!p || key.isEmpty())
            __builtin_trap();
    return 0;
}
