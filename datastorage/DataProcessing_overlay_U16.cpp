// The members of DataProcessing_overlay with 16-bit output.
#include "datastorage/DataProcessing_overlay.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_overlay, -2)
} // namespace Veltrin::DataStorage
