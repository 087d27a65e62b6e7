// The members of DataProcessing_exclusion with 8-bit output.
#include "datastorage/DataProcessing_exclusion.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_exclusion, -1)
} // namespace Veltrin::DataStorage
