// The members of DataProcessing_soft_light with 16-bit output.
#include "datastorage/DataProcessing_soft_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_soft_light, -2)
} // namespace Veltrin::DataStorage
