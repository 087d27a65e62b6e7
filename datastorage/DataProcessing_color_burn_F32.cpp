// The members of DataProcessing_color_burn with float output.
#include "datastorage/DataProcessing_color_burn.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_color_burn, -3)
} // namespace Veltrin::DataStorage
