// The members of DataProcessing_multiply with 8-bit output.
#include "datastorage/DataProcessing_multiply.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_multiply, -1)
} // namespace Veltrin::DataStorage
