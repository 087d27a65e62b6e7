// The members of DataProcessing_hard_light with 8-bit output.
#include "datastorage/DataProcessing_hard_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_hard_light, -1)
} // namespace Veltrin::DataStorage
