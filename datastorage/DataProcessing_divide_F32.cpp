// The members of DataProcessing_divide with float output.
#include "datastorage/DataProcessing_divide.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_divide, -3)
} // namespace Veltrin::DataStorage
