#pragma once
// The colour table of an Indexed plane or pyramid.
#include "datastorage/RefCounted.h"

#include <array>
#include <cstdint>

namespace Veltrin::DataStorage {

class DataPalette : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<DataPalette>;

    int64_t count = 0; // entries in use
    uint8_t flags = 0;
    std::array<uint32_t, 256> entries{}; // 0xAARRGGBB; an Indexed sample indexes them
};

} // namespace Veltrin::DataStorage
