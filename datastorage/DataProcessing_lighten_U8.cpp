// The members of DataProcessing_lighten with 8-bit output.
#include "datastorage/DataProcessing_lighten.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_lighten, -1)
} // namespace Veltrin::DataStorage
