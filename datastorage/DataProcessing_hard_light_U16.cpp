// The members of DataProcessing_hard_light with 16-bit output.
#include "datastorage/DataProcessing_hard_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_hard_light, -2)
} // namespace Veltrin::DataStorage
