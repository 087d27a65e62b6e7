#pragma once
// A second entry of processors that can read and write channels kept apart,
// as tiles keep them: the plane conversion then converts tile rows in place
// instead of staging them as interleaved pixels. Processors offer it by also
// deriving from this class.
#include <cstdint>

namespace Veltrin::CMM {

class cPlanarProcessing {
public:
    // As cProcessing::Process, with src[i] and dst[i] the samples of memory
    // position i of the two codes, count consecutive elements each.
    virtual void ProcessPlanar(const void* const* src, void* const* dst, int32_t count) const = 0;

protected:
    ~cPlanarProcessing() = default;
};

} // namespace Veltrin::CMM
