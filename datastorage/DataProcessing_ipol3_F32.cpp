// The members of DataProcessing_ipol3 with output code -3.
#include "datastorage/DataProcessing_ipol3.h"

namespace Veltrin::DataStorage {

BaseDataProcessing* createIpol3MembersF32(const int* codes)
{
    return CodeSelector<NewInstance<DataProcessing_ipol3>::Maker, -3>::create<3>(codes);
}

} // namespace Veltrin::DataStorage
