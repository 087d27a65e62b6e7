/*
 * Connects pixel converters to an engine transform: the constructor picks the input and output
 * converter from the transform's format codes, and a run then passes its pixels through
 * RunConverters.
 */
#include "cmm/EngineProcessing.h"

namespace Veltrin::CMM {

cInternalProcessing::cInternalProcessing(const cXForm& xf) : cProcessing(&xf)
{
    SelectInputConverter(*this, xf.inputFormat);
    SelectOutputConverter(*this, xf.outputFormat);
}

bool cInternalProcessing::IsComplete() const { return HasConverters() && transform().IsUsable(); }

void cInternalProcessing::Process(const void* src, void* dst, int32_t count) const
{
    RunConverters(transform(), src, dst, count);
}

namespace {

std::unique_ptr<cXForm> BuildEngineTransform(const cProfile* in, uint32_t inFormat, const cProfile* out,
                                             uint32_t outFormat, int intent, uint32_t flags)
{
    auto xf = std::make_unique<cXForm>();
    CreateTransform(*xf, in, inFormat, out, outFormat, intent, flags, nullptr, kIntentAbsoluteColorimetric);
    return xf;
}

} // namespace

// xform_ is declared before processing_ and so is built first; the processor's constructor already
// reads the formats of the transform it borrows.
cEngineConversion::cEngineConversion(const cProfile* in, uint32_t inFormat, const cProfile* out, uint32_t outFormat,
                                     int intent, uint32_t flags)
    : xform_(BuildEngineTransform(in, inFormat, out, outFormat, intent, flags)), processing_(*xform_)
{}

} // namespace Veltrin::CMM
