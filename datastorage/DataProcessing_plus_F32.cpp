// The members of DataProcessing_plus with float output.
#include "datastorage/DataProcessing_plus.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_plus, -3)
} // namespace Veltrin::DataStorage
