#include "datastorage/BaseDataProcessing.h"

#include "datastorage/simd/SimdLevel.h"

namespace Veltrin::DataStorage {

int BaseDataProcessing::Classify(const void* p1) { return p1 ? -1 : 0; }
int BaseDataProcessing::Classify(const void* p1, const void* p2) { return p1 && p2 ? -1 : 0; }
int BaseDataProcessing::Classify(const void* p1, const void* p2, const void* p3)
{
    return p1 && p2 && p3 ? -1 : 0;
}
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
void BaseDataProcessing::Process(void*, const void*, const void*, const void*, const void*, const void*,
                                 const ISize&, int)
{
}

bool useBlockKernel(const ISize& size)
{
    return size.width > 1 && size.width % 16 == 0 && Simd::level() > 0;
}

} // namespace Veltrin::DataStorage
