// The members of DataProcessing_hard_mix with 16-bit output.
#include "datastorage/DataProcessing_hard_mix.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_hard_mix, -2)
} // namespace Veltrin::DataStorage
