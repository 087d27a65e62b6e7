// The members of DataProcessing_ipol3 with output code -1.
#include "datastorage/DataProcessing_ipol3.h"

namespace Veltrin::DataStorage {

BaseDataProcessing* createIpol3MembersU8(const int* codes)
{
    return CodeSelector<NewInstance<DataProcessing_ipol3>::Maker, -1>::create<3>(codes);
}

} // namespace Veltrin::DataStorage
