// The members of DataProcessing_lighten with 16-bit output.
#include "datastorage/DataProcessing_lighten.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_lighten, -2)
} // namespace Veltrin::DataStorage
