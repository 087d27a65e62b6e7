#include "gpu/TextureHeap.h"

#include <QtGlobal>
#include <memory>

namespace Veltrin::GPU {

namespace {

struct Pool {
    std::array<cTextureHeap::Slot, 4> entries;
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
        if (!p.entries[i].inUse && p.entries[i].data && p.entries[i].size >= bytes) chosen = i;
    if (chosen < 0) {
        for (int i = 0; i < 4; ++i) {
            if (p.entries[i].inUse) continue;
            if (!p.entries[i].data) {
                chosen = i;
                break;
            }
            if (chosen < 0 || p.entries[i].size < p.entries[chosen].size) chosen = i;
        }
        if (chosen < 0) qFatal("Heap is full\n");
        p.blocks[chosen] = std::make_unique<uint8_t[]>(bytes ? bytes : 1);
        p.entries[chosen].data = p.blocks[chosen].get();
        p.entries[chosen].size = bytes;
    }
    p.entries[chosen].inUse = true;
    return p.entries[chosen].data;
}

void cTextureHeap::Release(const void* ptr)
{
    for (auto& s : pool().entries) {
        if (s.data && s.data == ptr) {
            s.inUse = false;
            return;
        }
    }
    qFatal("Invalid heap pointer\n");
}

std::array<cTextureHeap::Slot, 4> cTextureHeap::Slots() { return pool().entries; }

}  // namespace Veltrin::GPU
