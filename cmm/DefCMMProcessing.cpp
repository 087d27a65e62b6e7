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
        [this, nIn](const uint8_t* s, uint16_t* w) { return inputConv(s, w, nIn); },
        [this, nOut](const uint16_t* w, uint8_t* d) { return outputConv(w, d, nOut); }, src, dst, count);
}

} // namespace Veltrin::DataStorage
