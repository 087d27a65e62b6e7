// The members of DataProcessing_screen with 16-bit output.
#include "datastorage/DataProcessing_screen.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_screen, -2)
} // namespace Veltrin::DataStorage
