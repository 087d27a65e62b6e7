// The members of DataProcessing_color_dodge with 8-bit output.
#include "datastorage/DataProcessing_color_dodge.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_color_dodge, -1)
} // namespace Veltrin::DataStorage
