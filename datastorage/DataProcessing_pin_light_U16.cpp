// The members of DataProcessing_pin_light with 16-bit output.
#include "datastorage/DataProcessing_pin_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_pin_light, -2)
} // namespace Veltrin::DataStorage
