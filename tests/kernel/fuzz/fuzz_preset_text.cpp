// Fuzzes the preset text reader: any text must be read or refused cleanly,
// and a record read back from its own text must come out the same.
#include "kernel/PresetParams.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    Veltrin::PresetParams first;
    first.fromString(text);
    Veltrin::PresetParams second;
    if (!second.fromString(first.toString()))
        __builtin_trap();
    if (second.name != first.name || second.params != first.params)
        __builtin_trap();
    // Setters must not let a value break the record either.
    second.setString(0x61524B73u, text);
    Veltrin::PresetParams third;
    if (!third.fromString(second.toString()) || third.stringValue(0x61524B73u) != text)
        __builtin_trap();
    return 0;
}
