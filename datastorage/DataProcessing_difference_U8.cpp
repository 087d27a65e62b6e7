// The members of DataProcessing_difference with 8-bit output.
#include "datastorage/DataProcessing_difference.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_difference, -1)
} // namespace Veltrin::DataStorage
