/*
 * Creates the alpha-aware mix from four type codes, although it takes five inputs: each image's
 * colour and alpha share a code.
 */
#include "datastorage/DataProcessing_ipol5.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_ipol5(int tout, int t1, int t2, int tm)
{
    return createInstance<DataProcessing_ipol5>(std::array{tout, t1, t2, tm});
}

DataProcessingRef MakeDataProcessing_ipol5(int tout, int t1, int t2, int tm)
{
    return CreateDataProcessing_ipol5(tout, t1, t2, tm);
}

} // namespace Veltrin::DataStorage
