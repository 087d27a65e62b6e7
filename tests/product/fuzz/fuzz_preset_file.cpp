// The preset file reader on arbitrary bytes: it must fail cleanly, never crash.
#include "product/presets/PresetFile.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), int(size));
    buffer.open(QIODevice::ReadOnly);
    QList<Veltrin::PresetParams> presets;
    int mode = 0;
    Veltrin::PresetFileReader reader;
    if (reader.read(&buffer, presets, mode) && (mode < 1 || mode > 5))
        __builtin_trap();
    return 0;
}
