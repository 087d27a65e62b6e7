// Fuzz target: both palette readers on arbitrary bytes.
#include "style/ExtendedPalette.h"

#include <QPalette>
#include <QXmlStreamReader>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The array refers to the fuzzer's buffer without copying it, so it must not outlive this
    // call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    // Each reader starts a fresh stream at the first byte. A std::runtime_error counts as rejected
    // input; other exceptions escape.
    try {
        QXmlStreamReader reader(bytes);
        (void)Veltrin::Style::readStandardPalette(reader, QPalette());
    } catch (const std::runtime_error&) {}
    try {
        QXmlStreamReader reader(bytes);
        (void)Veltrin::Style::readExtendedPalette(reader, Veltrin::Style::ExtendedPalette());
    } catch (const std::runtime_error&) {}
    return 0;
}
