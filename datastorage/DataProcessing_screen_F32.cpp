// The members of DataProcessing_screen with float output.
#include "datastorage/DataProcessing_screen.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_screen, -3)
} // namespace Veltrin::DataStorage
