// The members of DataProcessing_plus_ab with 8-bit output.
#include "datastorage/DataProcessing_plus_ab.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_plus_ab, -1)
} // namespace Veltrin::DataStorage
