/*
 * Creates the masked mix for four runtime type codes, whose order (output, first image, second
 * image, mask) follows the template parameters.
 */
#include "datastorage/DataProcessing_ipol3.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_ipol3(int tout, int tx1, int tx2, int tm)
{
    return createInstance<DataProcessing_ipol3>(std::array{tout, tx1, tx2, tm});
}

DataProcessingRef MakeDataProcessing_ipol3(int tout, int tx1, int tx2, int tm)
{
    return CreateDataProcessing_ipol3(tout, tx1, tx2, tm);
}

} // namespace Veltrin::DataStorage
