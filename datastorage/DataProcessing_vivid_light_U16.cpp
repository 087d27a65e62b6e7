// The members of DataProcessing_vivid_light with 16-bit output.
#include "datastorage/DataProcessing_vivid_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_vivid_light, -2)
} // namespace Veltrin::DataStorage
