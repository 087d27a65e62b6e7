#include "datastorage/DataProcessing_blend.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_blend(int tout, int tx1, int ta1, int tx2, int ta2)
{
    return createCompositingInstance<DataProcessing_blend>(tout, tx1, ta1, tx2, ta2);
}

} // namespace Veltrin::DataStorage
