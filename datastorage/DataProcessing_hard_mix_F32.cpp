// The members of DataProcessing_hard_mix with float output.
#include "datastorage/DataProcessing_hard_mix.h"

namespace Veltrin::DataStorage {
LUMIDOR_COMBINER_MEMBERS(DataProcessing_hard_mix, -3)
} // namespace Veltrin::DataStorage
