#pragma once
// Handle of a colour profile as the pixel storage sees it: reference counted,
// compared by identity, and asked only for its data colour space. The colour
// engine's profile (cmm/Profile.h, class cProfile) derives from it, so pixel
// storage holds real profiles without depending on the colour engine.
#include "datastorage/RefCounted.h"

#include <cstdint>

namespace Veltrin::CMM {

class cProfileBase : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<cProfileBase>;

    // ICC colour-space signatures of the data colour space.
    static constexpr uint32_t kGray = 0x47524159; // 'GRAY'
    static constexpr uint32_t kRGB = 0x52474220;  // 'RGB '
    static constexpr uint32_t kCMYK = 0x434D594B; // 'CMYK'
    static constexpr uint32_t kLab = 0x4C616220;  // 'Lab '

    virtual uint32_t dataColorSpace() const = 0;
};

} // namespace Veltrin::CMM
