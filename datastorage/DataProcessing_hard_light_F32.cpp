// The members of DataProcessing_hard_light with float output.
#include "datastorage/DataProcessing_hard_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_hard_light, -3)
} // namespace Veltrin::DataStorage
