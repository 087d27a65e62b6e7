// The members of DataProcessing_vivid_light with float output.
#include "datastorage/DataProcessing_vivid_light.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_vivid_light, -3)
} // namespace Veltrin::DataStorage
