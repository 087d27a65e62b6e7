#include "datastorage/DataProcessing_blend.h"

namespace Veltrin::DataStorage {

// The members of one output type each, compiled in units of their own.
BaseDataProcessing* createBlendMembersU8(const int* codes);
BaseDataProcessing* createBlendMembersU16(const int* codes);
BaseDataProcessing* createBlendMembersF32(const int* codes);

DataProcessingRef CreateDataProcessing_blend(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCompositingByOutput(tout, tx1, ta1, tx2, ta2,
                                     {createBlendMembersU8, createBlendMembersU16, createBlendMembersF32});
}

} // namespace Veltrin::DataStorage
