// The members of DataProcessing_divide with 16-bit output.
#include "datastorage/DataProcessing_divide.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_divide, -2)
} // namespace Veltrin::DataStorage
