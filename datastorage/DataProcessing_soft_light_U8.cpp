// The members of DataProcessing_soft_light with 8-bit output.
#include "datastorage/DataProcessing_soft_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_soft_light, -1)
} // namespace Veltrin::DataStorage
