/*
 * Turns six run-time type codes into a DataProcessingHSL instance, picked by createHSLInstance.
 */
#include "datastorage/DataProcessingHSL.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessingHSL(int tout, int tx1, int ta1, int tx2, int ta2, int tx3)
{
    return createHSLInstance<DataProcessingHSL>(tout, tx1, ta1, tx2, ta2, tx3);
}

} // namespace Veltrin::DataStorage
