/*
 * Chooses the product class for runtime type codes of the output and both factors; Make is a plain
 * alias of Create.
 */
#include "datastorage/DataProcessing_mul.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_mul(int tout, int t1, int t2)
{
    return createInstance<DataProcessing_mul>(std::array{tout, t1, t2});
}

DataProcessingRef MakeDataProcessing_mul(int tout, int t1, int t2) { return CreateDataProcessing_mul(tout, t1, t2); }

} // namespace Veltrin::DataStorage
