// The members of DataProcessing_pin_light with 8-bit output.
#include "datastorage/DataProcessing_pin_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_pin_light, -1)
} // namespace Veltrin::DataStorage
