#pragma once
// Four reusable buffers for texture uploads, so that a steady stream of
// uploads allocates nothing. GUI thread only.
#include <array>
#include <cstddef>
#include <cstdint>

namespace Veltrin::GPU {

class cTextureHeap {
public:
    // The first free block of at least `bytes`; otherwise the smallest free
    // block is replaced by one of exactly `bytes`. Stops the program when all
    // four are in use.
    static uint8_t* Allocate(std::size_t bytes);
    // Frees the slot of `p`; a pointer of no slot stops the program.
    static void Release(const void* p);

    struct Slot {
        std::size_t size = 0;
        uint8_t* data = nullptr;
        bool inUse = false;
    };
    static std::array<Slot, 4> Slots();
};

} // namespace Veltrin::GPU
