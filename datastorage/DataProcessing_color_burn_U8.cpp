// The members of DataProcessing_color_burn with 8-bit output.
#include "datastorage/DataProcessing_color_burn.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_color_burn, -1)
} // namespace Veltrin::DataStorage
