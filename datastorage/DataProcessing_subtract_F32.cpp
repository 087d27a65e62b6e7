// The members of DataProcessing_subtract with float output.
#include "datastorage/DataProcessing_subtract.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_subtract, -3)
} // namespace Veltrin::DataStorage
