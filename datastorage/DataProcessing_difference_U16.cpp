// The members of DataProcessing_difference with 16-bit output.
#include "datastorage/DataProcessing_difference.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_difference, -2)
} // namespace Veltrin::DataStorage
