// Kernel members of colour burn, overlay, hard light, soft light and vivid light
// lumidor: own-unit (the reference instantiations are heavy)
#include "BlendKernelMembers.h"

namespace SimdTest::BlendMembers {

void addBurnAndLight(std::vector<KernelMember>& m)
{
    add<internalFuncColorBurn>(m, "ColorBurnFn");
    add<internalFuncOverlay>(m, "OverlayFn");
    add<internalFuncHardLight>(m, "HardLightFn");
    add<internalFuncSoftLight>(m, "SoftLightFn");
    add<internalFuncVividLight>(m, "VividLightFn");
}

} // namespace SimdTest::BlendMembers
