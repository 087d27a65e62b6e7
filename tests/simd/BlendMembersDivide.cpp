// Kernel members of divide, difference, exclusion, colour dodge, plus and the
// non-separable modes' compositing (HSL)
// lumidor: own-unit (the reference instantiations are heavy)
#include "BlendKernelMembers.h"

namespace SimdTest::BlendMembers {

void addDivideToPlus(std::vector<KernelMember>& m)
{
    add<internalFuncDivide>(m, "DivideFn");
    add<internalFuncDifference>(m, "DifferenceFn");
    add<internalFuncExclusion>(m, "ExclusionFn");
    add<internalFuncColorDodge>(m, "ColorDodgeFn");
    add<internalFuncPlus>(m, "PlusFn");
    add<internalFuncHSL>(m, "HSLFn");
}

} // namespace SimdTest::BlendMembers
