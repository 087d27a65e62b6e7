// The members of DataProcessing_linear_burn with 16-bit output.
#include "datastorage/DataProcessing_linear_burn.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_linear_burn, -2)
} // namespace Veltrin::DataStorage
