// The members of DataProcessing_exclusion with float output.
#include "datastorage/DataProcessing_exclusion.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_exclusion, -3)
} // namespace Veltrin::DataStorage
