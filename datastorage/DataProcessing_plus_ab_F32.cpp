// The members of DataProcessing_plus_ab with float output.
#include "datastorage/DataProcessing_plus_ab.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_plus_ab, -3)
} // namespace Veltrin::DataStorage
