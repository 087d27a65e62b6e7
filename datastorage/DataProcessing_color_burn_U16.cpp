// The members of DataProcessing_color_burn with 16-bit output.
#include "datastorage/DataProcessing_color_burn.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_color_burn, -2)
} // namespace Veltrin::DataStorage
