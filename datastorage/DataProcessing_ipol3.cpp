#include "datastorage/DataProcessing_ipol3.h"

namespace Veltrin::DataStorage {

// The members of one output type each, compiled in units of their own.
BaseDataProcessing* createIpol3MembersU8(const int* codes);
BaseDataProcessing* createIpol3MembersU16(const int* codes);
BaseDataProcessing* createIpol3MembersF32(const int* codes);

DataProcessingRef CreateDataProcessing_ipol3(int tout, int tx1, int tx2, int tm)
{
    const int rest[] = {tx1, tx2, tm};
    BaseDataProcessing* p = nullptr;
    switch (tout) {
    case -1: p = createIpol3MembersU8(rest); break;
    case -2: p = createIpol3MembersU16(rest); break;
    case -3: p = createIpol3MembersF32(rest); break;
    }
    if (!p)
        reportUnsupportedTypes(tout, tx1, tx2);
    return DataProcessingRef(p);
}

DataProcessingRef MakeDataProcessing_ipol3(int tout, int tx1, int tx2, int tm)
{
    return CreateDataProcessing_ipol3(tout, tx1, tx2, tm);
}

} // namespace Veltrin::DataStorage
