// The members of DataProcessing_linear_light with 16-bit output.
#include "datastorage/DataProcessing_linear_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_linear_light, -2)
} // namespace Veltrin::DataStorage
