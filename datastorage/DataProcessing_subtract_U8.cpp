// The members of DataProcessing_subtract with 8-bit output.
#include "datastorage/DataProcessing_subtract.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_subtract, -1)
} // namespace Veltrin::DataStorage
