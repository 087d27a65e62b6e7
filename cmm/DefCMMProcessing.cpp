#include "cmm/DefCMMProcessing.h"

namespace Veltrin::DataStorage {

namespace Field = CMM::ColorFormatField;

cDefCMMProcessing::cDefCMMProcessing(const CMM::cXForm::ptr_t& xform) : cProcessing(CMM::cXFormBase::ptr_t(xform))
{
    Detail::SelectInputConverter(*this, xform->inputFormat);
    Detail::SelectOutputConverter(*this, xform->outputFormat);
}

void cDefCMMProcessing::Process(const void* src, void* dst, int32_t count) const
{
    if (!HasConverters())
        return;
    const uint32_t in = Detail::sInputConv::code, out = Detail::sOutputConv::code;
    const int nIn = int(Field::Channels(in)), nOut = int(Field::Channels(out));
    Detail::ProcessRun(
        static_cast<const CMM::cXForm&>(*xform()), Field::BytesPerSample(in) == 1 ? &positions8_ : nullptr,
        int(Field::ColorChannels(in)), int(Field::ExtraChannels(in)),
        int(Field::ColorChannels(out)), int(Field::ExtraChannels(out)),
        [this, nIn, s = static_cast<const uint8_t*>(src), inPixel = size_t(Field::PixelSize(in))](size_t k, uint16_t* w) {
            inputConv(s + k * inPixel, w, nIn);
        },
        [this, nOut, d = static_cast<uint8_t*>(dst), outPixel = size_t(Field::PixelSize(out))](const uint16_t* w, size_t k) {
            outputConv(w, d + k * outPixel, nOut);
        },
        count);
}

} // namespace Veltrin::DataStorage
