// The members of DataProcessing_linear_burn with float output.
#include "datastorage/DataProcessing_linear_burn.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_linear_burn, -3)
} // namespace Veltrin::DataStorage
