/*
 * Turns three runtime type codes, in the order output, value, condition, into the matching
 * masked-copy instance; Make only forwards to Create.
 */
#include "datastorage/DataProcessing_copy_not_zero.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_copy_not_zero(int tout, int t1, int t2)
{
    return createInstance<DataProcessing_copy_not_zero>(std::array{tout, t1, t2});
}

DataProcessingRef MakeDataProcessing_copy_not_zero(int tout, int t1, int t2)
{
    return CreateDataProcessing_copy_not_zero(tout, t1, t2);
}

} // namespace Veltrin::DataStorage
