#include "datastorage/BaseDataProcessing.h"

#include "datastorage/simd/SimdLevel.h"

namespace Veltrin::DataStorage {

int BaseDataProcessing::Classify(const void* p1) { return p1 ? -1 : 0; }
int BaseDataProcessing::Classify(const void* p1, const void* p2) { return p1 && p2 ? -1 : 0; }
int BaseDataProcessing::Classify(const void* p1, const void* p2, const void* p3) { return p1 && p2 && p3 ? -1 : 0; }
int BaseDataProcessing::Classify(const void* p1, const void* p2, const void* p3, const void* p4)
{
    return p1 && p2 && p3 && p4 ? -1 : 0;
}
int BaseDataProcessing::Classify(const void* p1, const void* p2, const void* p3, const void* p4, const void* p5)
{
    return p1 && p2 && p3 && p4 && p5 ? -1 : 0;
}

void BaseDataProcessing::Process(void*, const void*, const ISize&, int) {}
void BaseDataProcessing::Process(void*, const void*, const void*, const ISize&, int) {}
void BaseDataProcessing::Process(void*, const void*, const void*, const void*, const ISize&, int) {}
void BaseDataProcessing::Process(void*, const void*, const void*, const void*, const void*, const ISize&, int) {}
void BaseDataProcessing::Process(void*, const void*, const void*, const void*, const void*, const void*, const ISize&,
                                 int)
{}

void BaseDataProcessing::ProcessTiles(const TileBlock* blocks, int count, int inputs)
{
    const ISize whole{4096, 1};
    for (const TileBlock* b = blocks; b != blocks + count; ++b) {
        const void* const* in = b->in;
        switch (inputs) {
        case 1: Process(b->out, in[0], whole, b->tile); break;
        case 2: Process(b->out, in[0], in[1], whole, b->tile); break;
        case 3: Process(b->out, in[0], in[1], in[2], whole, b->tile); break;
        case 4: Process(b->out, in[0], in[1], in[2], in[3], whole, b->tile); break;
        case 5: Process(b->out, in[0], in[1], in[2], in[3], in[4], whole, b->tile); break;
        default: break;
        }
    }
}

bool useBlockKernel(const ISize& size) { return size.width > 1 && size.width % 16 == 0 && Simd::level() > 0; }

} // namespace Veltrin::DataStorage
