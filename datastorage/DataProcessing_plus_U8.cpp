// The members of DataProcessing_plus with 8-bit output.
#include "datastorage/DataProcessing_plus.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_plus, -1)
} // namespace Veltrin::DataStorage
