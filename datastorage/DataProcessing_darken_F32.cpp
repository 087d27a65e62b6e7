// The members of DataProcessing_darken with float output.
#include "datastorage/DataProcessing_darken.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_darken, -3)
} // namespace Veltrin::DataStorage
