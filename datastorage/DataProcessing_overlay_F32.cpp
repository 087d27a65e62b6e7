// The members of DataProcessing_overlay with float output.
#include "datastorage/DataProcessing_overlay.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_overlay, -3)
} // namespace Veltrin::DataStorage
