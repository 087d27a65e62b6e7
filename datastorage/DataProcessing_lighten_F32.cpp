// The members of DataProcessing_lighten with float output.
#include "datastorage/DataProcessing_lighten.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_lighten, -3)
} // namespace Veltrin::DataStorage
