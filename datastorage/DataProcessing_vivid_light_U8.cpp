// The members of DataProcessing_vivid_light with 8-bit output.
#include "datastorage/DataProcessing_vivid_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_vivid_light, -1)
} // namespace Veltrin::DataStorage
