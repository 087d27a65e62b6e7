// The members of DataProcessing_blend with output code -1.
#include "datastorage/DataProcessing_blend.h"

namespace Veltrin::DataStorage {

BaseDataProcessing* createBlendMembersU8(const int* codes)
{
    return CodeSelector<NewCompositing<DataProcessing_blend>::Maker, -1>::create<3>(codes);
}

} // namespace Veltrin::DataStorage
