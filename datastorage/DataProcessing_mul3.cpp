/*
 * Turns four runtime type codes into the matching DataProcessing_mul3 instance, with the Make
 * function forwarding to the Create one.
 */
#include "datastorage/DataProcessing_mul3.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_mul3(int tout, int t1, int t2, int t3)
{
    return createInstance<DataProcessing_mul3>(std::array{tout, t1, t2, t3});
}

DataProcessingRef MakeDataProcessing_mul3(int tout, int t1, int t2, int t3)
{
    return CreateDataProcessing_mul3(tout, t1, t2, t3);
}

} // namespace Veltrin::DataStorage
