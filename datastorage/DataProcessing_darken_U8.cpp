// The members of DataProcessing_darken with 8-bit output.
#include "datastorage/DataProcessing_darken.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_darken, -1)
} // namespace Veltrin::DataStorage
