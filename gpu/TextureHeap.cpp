#include "gpu/TextureHeap.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace Veltrin::GPU {

namespace {

struct FreeBlock {
    void operator()(uint8_t* p) const { std::free(p); }
};

struct Pool {
    std::array<cTextureHeap::Slot, 4> entries;
    std::array<std::unique_ptr<uint8_t[], FreeBlock>, 4> blocks;
};

// Blocks start on a page. A caller's source buffer from the heap then sits
// at another offset within its page than the block: a copy whose
// destination runs a few bytes ahead of its source in the page (two heap
// blocks made one after the other) makes every store look like it aliases
// the next loads, and the copy runs at a tenth of its speed.
constexpr std::size_t kBlockAlignment = 4096;

Pool& pool()
{
    static Pool p; // buffers freed at exit
    return p;
}

} // namespace

uint8_t* cTextureHeap::Allocate(std::size_t bytes)
{
    Pool& p = pool();
    int chosen = -1;
    for (int i = 0; i < 4 && chosen < 0; ++i)
        if (!p.entries[i].inUse && p.entries[i].data && p.entries[i].size >= bytes)
            chosen = i;
    if (chosen < 0) {
        for (int i = 0; i < 4; ++i) {
            if (p.entries[i].inUse)
                continue;
            if (!p.entries[i].data) {
                chosen = i;
                break;
            }
            if (chosen < 0 || p.entries[i].size < p.entries[chosen].size)
                chosen = i;
        }
        if (chosen < 0)
            qFatal("Heap is full\n");
        const std::size_t rounded =
            (std::max<std::size_t>(bytes, 1) + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
        p.blocks[chosen].reset(static_cast<uint8_t*>(std::aligned_alloc(kBlockAlignment, rounded)));
        if (!p.blocks[chosen])
            throw std::bad_alloc();
        std::memset(p.blocks[chosen].get(), 0, rounded); // a new block starts zeroed, as it always has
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

} // namespace Veltrin::GPU
