// The members of DataProcessing_linear_light with float output.
#include "datastorage/DataProcessing_linear_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_linear_light, -3)
} // namespace Veltrin::DataStorage
