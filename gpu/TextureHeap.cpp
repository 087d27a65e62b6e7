#include "gpu/TextureHeap.h"

#include <QtGlobal>
#include <memory>

namespace Veltrin::GPU {

namespace {

struct Pool {
    std::array<cTextureHeap::Slot, 4> slots;
    std::array<std::unique_ptr<uint8_t[]>, 4> blocks;
};

Pool& pool()
{
    static Pool p;  // buffers freed at exit
    return p;
}

}  // namespace

uint8_t* cTextureHeap::Allocate(std::size_t bytes)
{
    Pool& p = pool();
    int chosen = -1;
    for (int i = 0; i < 4 && chosen < 0; ++i)
        if (!p.slots[i].inUse && p.slots[i].data && p.slots[i].size >= bytes) chosen = i;
    if (chosen < 0) {
        for (int i = 0; i < 4; ++i) {
            if (p.slots[i].inUse) continue;
            if (!p.slots[i].data) {
                chosen = i;
                break;
            }
            if (chosen < 0 || p.slots[i].size < p.slots[chosen].size) chosen = i;
        }
        if (chosen < 0) qFatal("Heap is full\n");
        p.blocks[chosen] = std::make_unique<uint8_t[]>(bytes ? bytes : 1);
        p.slots[chosen].data = p.blocks[chosen].get();
        p.slots[chosen].size = bytes;
    }
    p.slots[chosen].inUse = true;
    return p.slots[chosen].data;
}

void cTextureHeap::Release(const void* ptr)
{
    for (auto& s : pool().slots) {
        if (s.data && s.data == ptr) {
            s.inUse = false;
            return;
        }
    }
    qFatal("Invalid heap pointer\n");
}

std::array<cTextureHeap::Slot, 4> cTextureHeap::Slots() { return pool().slots; }

}  // namespace Veltrin::GPU
