// The members of DataProcessing_linear_burn with 8-bit output.
#include "datastorage/DataProcessing_linear_burn.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_linear_burn, -1)
} // namespace Veltrin::DataStorage
