#include "datastorage/DataProcessing_blend.h"

namespace Veltrin::DataStorage {

// The members of one output type each, compiled in units of their own.
BaseDataProcessing* createBlendMembersU8(const int* codes);
BaseDataProcessing* createBlendMembersU16(const int* codes);
BaseDataProcessing* createBlendMembersF32(const int* codes);

DataProcessingRef CreateDataProcessing_blend(int tout, int tx1, int ta1, int tx2, int ta2)
{
    if (ta1 != tx1)
        programmingError("Assert x1 channelType same as a1 channelType\n");
    const int rest[] = {tx1, tx2, ta2};
    BaseDataProcessing* p = nullptr;
    switch (tout) {
    case -1: p = createBlendMembersU8(rest); break;
    case -2: p = createBlendMembersU16(rest); break;
    case -3: p = createBlendMembersF32(rest); break;
    }
    if (!p)
        reportUnsupportedTypes(tout, tx1, tx2);
    return DataProcessingRef(p);
}

} // namespace Veltrin::DataStorage
