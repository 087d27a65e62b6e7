/*
 * Maps a runtime pair of type codes, output first, to the complement class instantiated for that
 * pair of types.
 */
#include "datastorage/DataProcessing_invert.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_invert(int tout, int tin)
{
    return createInstance<DataProcessing_invert>(std::array{tout, tin});
}

DataProcessingRef MakeDataProcessing_invert(int tout, int tin) { return CreateDataProcessing_invert(tout, tin); }

} // namespace Veltrin::DataStorage
