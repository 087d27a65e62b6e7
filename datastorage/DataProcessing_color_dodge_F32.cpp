// The members of DataProcessing_color_dodge with float output.
#include "datastorage/DataProcessing_color_dodge.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_color_dodge, -3)
} // namespace Veltrin::DataStorage
