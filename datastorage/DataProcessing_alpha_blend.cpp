/*
 * Turns run-time codes for the output and both alphas into a DataProcessing_alpha_blend instance;
 * the Make function forwards to the Create function.
 */
#include "datastorage/DataProcessing_alpha_blend.h"

namespace Veltrin::DataStorage {

DataProcessingRef CreateDataProcessing_alpha_blend(int tout, int ta1, int ta2)
{
    return createInstance<DataProcessing_alpha_blend>(std::array{tout, ta1, ta2});
}

DataProcessingRef MakeDataProcessing_alpha_blend(int tout, int ta1, int ta2)
{
    return CreateDataProcessing_alpha_blend(tout, ta1, ta2);
}

} // namespace Veltrin::DataStorage
