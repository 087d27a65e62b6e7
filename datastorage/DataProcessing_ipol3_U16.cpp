// The members of DataProcessing_ipol3 with output code -2.
#include "datastorage/DataProcessing_ipol3.h"

namespace Veltrin::DataStorage {

BaseDataProcessing* createIpol3MembersU16(const int* codes)
{
    return CodeSelector<NewInstance<DataProcessing_ipol3>::Maker, -2>::create<3>(codes);
}

} // namespace Veltrin::DataStorage
