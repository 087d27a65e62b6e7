// The news feed parser on arbitrary bytes: downloaded data must never crash it.
#include "gui/NewsFeed.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto items = Veltrin::GUI::parseNewsFeed(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    for (const auto& [key, item] : items)
        if (!item || key == 0)
            __builtin_trap();
    return 0;
}
