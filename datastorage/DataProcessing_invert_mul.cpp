/*
 * Picks the class for input 1 times complemented input 2 by type codes; swapping t1 and t2 changes
 * which input is complemented.
 */
#include "datastorage/DataProcessing_invert_mul.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_invert_mul(int tout, int t1, int t2)
{
    return createInstance<DataProcessing_invert_mul>(std::array{tout, t1, t2});
}

DataProcessingRef MakeDataProcessing_invert_mul(int tout, int t1, int t2)
{
    return CreateDataProcessing_invert_mul(tout, t1, t2);
}

} // namespace Veltrin::DataStorage
