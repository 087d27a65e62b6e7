// The members of DataProcessing_screen with 8-bit output.
#include "datastorage/DataProcessing_screen.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_screen, -1)
} // namespace Veltrin::DataStorage
