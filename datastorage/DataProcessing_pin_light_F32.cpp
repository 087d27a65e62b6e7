// The members of DataProcessing_pin_light with float output.
#include "datastorage/DataProcessing_pin_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_pin_light, -3)
} // namespace Veltrin::DataStorage
