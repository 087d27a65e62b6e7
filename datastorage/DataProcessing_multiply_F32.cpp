// The members of DataProcessing_multiply with float output.
#include "datastorage/DataProcessing_multiply.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_multiply, -3)
} // namespace Veltrin::DataStorage
