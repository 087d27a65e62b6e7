// The members of DataProcessing_color_dodge with 16-bit output.
#include "datastorage/DataProcessing_color_dodge.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_color_dodge, -2)
} // namespace Veltrin::DataStorage
