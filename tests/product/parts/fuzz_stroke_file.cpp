// The stroke file reader on arbitrary bytes: it refuses cleanly or gives a
// map of the document's size holding stroke values only; it never crashes.
#include "product/strokes/StrokeFile.h"

#include <QBuffer>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), int(size));
    buffer.open(QIODevice::ReadOnly);
    const Veltrin::ISize document{37, 23};
    const Veltrin::StrokeFileRead r = Veltrin::readStrokeFile(&buffer, QStringLiteral("fuzz"), document, 1 << 22);
    if (!r.ok())
        return 0;
    if (r.map.size() != document)
        __builtin_trap();
    std::vector<std::uint8_t> values(std::size_t(document.width) * document.height);
    getData(r.map, r.map.rect(), values.data(), unsigned(document.width));
    for (std::uint8_t v : values)
        if (v > 3)
            __builtin_trap();
    return 0;
}
