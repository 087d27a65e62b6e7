/*
 * Runs interleaved pixels through a transform with converters picked at run time from its two
 * format codes. Process first tries the direct byte path, then falls back to the chunked loop,
 * which unpacks to 16-bit working pixels and packs the results.
 */
#include "cmm/DefCMMProcessing.h"

namespace Veltrin::DataStorage {

namespace Field = CMM::ColorFormatField;

bool Detail::Bytes8Of(uint32_t code, CMM::sBytes8& bytes)
{
    const int extras = int(Field::ExtraChannels(code)), n = 3 + extras;
    if (Field::BytesPerSample(code) != 1 || Field::ColorChannels(code) != 3 || extras > 1 ||
        CMM::Conv::StoredIsLab(code))
        return false;
    const int order = int(Field::OrderBits(code));
    // Records where each logical channel lies in the pixel; the extra channel is logical index 3,
    // and -1 marks its absence. Samples are one byte, so the channel count is also the pixel size.
    for (int c = 0; c < 3; ++c)
        bytes.colour[c] = CMM::Conv::MemoryIndex(order, c, n);
    bytes.extra = extras ? CMM::Conv::MemoryIndex(order, 3, n) : -1;
    bytes.size = n;
    return true;
}

bool Detail::ProcessBytes8(const CMM::cXForm& xf, const CMM::cPositions8Cache& positions8, uint32_t in, uint32_t out,
                           const void* src, void* dst, int32_t count)
{
    CMM::sBytes8 inBytes, outBytes;
    // Every condition is checked before dst is written, so after false the caller can process the
    // same run another way.
    if (count <= 0 || !xf.IsUsable() || !Bytes8Of(in, inBytes) || !Bytes8Of(out, outBytes) ||
        !CMM::RunsTetrahedral3(xf))
        return false;
    const CMM::sPositions8* pos8 = positions8.For(xf, count);
    if (!pos8)
        return false;
    CMM::RunTetrahedral3Bytes(xf, *pos8, static_cast<const uint8_t*>(src), inBytes, static_cast<uint8_t*>(dst),
                              outBytes, count);
    return true;
}

// The transform must not be null: its formats are read at once to select the converters.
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
    // The cast holds because the constructor accepts only a cXForm.
    if (Detail::ProcessBytes8(static_cast<const CMM::cXForm&>(*xform()), positions8_, in, out, src, dst, count))
        return;
    const int nIn = int(Field::Channels(in)), nOut = int(Field::Channels(out));
    // The position cache is passed only for one-byte input. The lambdas find pixel k by
    // multiplying with the pixel size, so pixels must be contiguous.
    Detail::ProcessRun(
        static_cast<const CMM::cXForm&>(*xform()), Field::BytesPerSample(in) == 1 ? &positions8_ : nullptr,
        int(Field::ColorChannels(in)), int(Field::ExtraChannels(in)), int(Field::ColorChannels(out)),
        int(Field::ExtraChannels(out)),
        [this, nIn, s = static_cast<const uint8_t*>(src),
         inPixel = size_t(Field::PixelSize(in))](size_t k, uint16_t* w) { inputConv(s + k * inPixel, w, nIn); },
        [this, nOut, d = static_cast<uint8_t*>(dst), outPixel = size_t(Field::PixelSize(out))](
            const uint16_t* w, size_t k) { outputConv(w, d + k * outPixel, nOut); },
        count);
}

} // namespace Veltrin::DataStorage
