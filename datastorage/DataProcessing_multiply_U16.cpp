// The members of DataProcessing_multiply with 16-bit output.
#include "datastorage/DataProcessing_multiply.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_multiply, -2)
} // namespace Veltrin::DataStorage
