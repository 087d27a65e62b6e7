// Kernel members of lighten, darken, screen, multiply and subtract
// lumidor: own-unit (the reference instantiations are heavy)
#include "BlendKernelMembers.h"

namespace SimdTest::BlendMembers {

void addLightenToSubtract(std::vector<KernelMember>& m)
{
    add<internalFuncLighten>(m, "LightenFn");
    add<internalFuncDarken>(m, "DarkenFn");
    add<internalFuncScreen>(m, "ScreenFn");
    add<internalFuncMultiply>(m, "MultiplyFn");
    add<internalFuncSubtract>(m, "SubtractFn");
}

} // namespace SimdTest::BlendMembers
