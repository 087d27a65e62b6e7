// The blend-mode members of the kernel registry (KernelRegistry.h), in the
// order of the mode table.
#include "BlendKernelMembers.h"

namespace SimdTest {

const std::vector<KernelMember>& blendMembers()
{
    static const std::vector<KernelMember> members = [] {
        std::vector<KernelMember> m;
        BlendMembers::addLightenToSubtract(m);
        BlendMembers::addDivideToPlus(m);
        BlendMembers::addBurnAndLight(m);
        return m;
    }();
    return members;
}

} // namespace SimdTest
