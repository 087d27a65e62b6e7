#include "cmm/EngineProcessing.h"

namespace Veltrin::CMM {

cInternalProcessing::cInternalProcessing(const cXForm& xf) : cProcessing(&xf)
{
    SelectInputConverter(*this, xf.inputFormat);
    SelectOutputConverter(*this, xf.outputFormat);
}

bool cInternalProcessing::IsComplete() const
{
    return HasConverters() && transform().IsUsable();
}

void cInternalProcessing::Process(const void* src, void* dst, int32_t count) const
{
    RunConverters(transform(), src, dst, count);
}

} // namespace Veltrin::CMM
