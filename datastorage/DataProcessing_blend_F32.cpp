// The members of DataProcessing_blend with output code -3.
#include "datastorage/DataProcessing_blend.h"

namespace Veltrin::DataStorage {

BaseDataProcessing* createBlendMembersF32(const int* codes)
{
    return CodeSelector<NewCompositing<DataProcessing_blend>::Maker, -3>::create<3>(codes);
}

} // namespace Veltrin::DataStorage
