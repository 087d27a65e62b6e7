// The members of DataProcessing_plus_ab with 16-bit output.
#include "datastorage/DataProcessing_plus_ab.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_plus_ab, -2)
} // namespace Veltrin::DataStorage
