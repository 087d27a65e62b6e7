// The members of DataProcessing_difference with float output.
#include "datastorage/DataProcessing_difference.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_difference, -3)
} // namespace Veltrin::DataStorage
