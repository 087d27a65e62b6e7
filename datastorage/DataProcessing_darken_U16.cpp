// The members of DataProcessing_darken with 16-bit output.
#include "datastorage/DataProcessing_darken.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_darken, -2)
} // namespace Veltrin::DataStorage
