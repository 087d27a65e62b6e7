// The members of DataProcessing_subtract with 16-bit output.
#include "datastorage/DataProcessing_subtract.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_subtract, -2)
} // namespace Veltrin::DataStorage
