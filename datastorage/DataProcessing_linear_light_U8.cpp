// The members of DataProcessing_linear_light with 8-bit output.
#include "datastorage/DataProcessing_linear_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_linear_light, -1)
} // namespace Veltrin::DataStorage
