// The members of DataProcessing_soft_light with float output.
#include "datastorage/DataProcessing_soft_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_soft_light, -3)
} // namespace Veltrin::DataStorage
