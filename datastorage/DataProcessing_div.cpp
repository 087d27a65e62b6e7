/*
 * Selects the division class from runtime type codes in the order output, dividend, divisor; both
 * functions give the same result.
 */
#include "datastorage/DataProcessing_div.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_div(int tout, int t1, int t2)
{
    return createInstance<DataProcessing_div>(std::array{tout, t1, t2});
}

DataProcessingRef MakeDataProcessing_div(int tout, int t1, int t2) { return CreateDataProcessing_div(tout, t1, t2); }

} // namespace Veltrin::DataStorage
