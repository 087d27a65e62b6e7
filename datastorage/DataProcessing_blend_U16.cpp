// The members of DataProcessing_blend with output code -2.
#include "datastorage/DataProcessing_blend.h"

namespace Veltrin::DataStorage {

BaseDataProcessing* createBlendMembersU16(const int* codes)
{
    return CodeSelector<NewCompositing<DataProcessing_blend>::Maker, -2>::create<3>(codes);
}

} // namespace Veltrin::DataStorage
