#pragma once
// The process loop shared by every run-time chosen processor, and the
// engine's own processor, which borrows a transform its caller keeps alive
// (black points, device links and table sampling convert single colours or
// short runs through it).
#include "cmm/PixelConverters.h"
#include "cmm/Transform.h"

#include <algorithm>
#include <memory>

namespace Veltrin::CMM {

// In supplies the input code and inputConv, Out the output code and
// outputConv (the engine's converter set of Detail or another of the same
// shape).
template <class In, class Out>
class tDynamicProcessor : public In, public Out {
public:
    bool HasConverters() const { return In::inputConv != nullptr && Out::outputConv != nullptr; }

    // One transform call per pixel; extra channels travel past the transform
    // (missing ones become 65535, surplus input ones are dropped). Working
    // pixels start zeroed, so no slot is read before it is written. Nothing
    // happens without both converters or a usable transform.
    void RunConverters(const cXForm& xf, const void* src, void* dst, int32_t count) const
    {
        const uint32_t inCode = static_cast<const In&>(*this).code;
        const uint32_t outCode = static_cast<const Out&>(*this).code;
        const int cIn = int(ColorFormatField::ColorChannels(inCode));
        const int eIn = int(ColorFormatField::ExtraChannels(inCode));
        const int cOut = int(ColorFormatField::ColorChannels(outCode));
        const int eOut = int(ColorFormatField::ExtraChannels(outCode));
        const int extraSlot = std::max(cIn, 3);
        if (!HasConverters() || !xf.IsUsable() || extraSlot + std::max(eIn, eOut) > kWorkingChannels ||
            cOut + eOut > kWorkingChannels)
            return;
        uint16_t in[kWorkingChannels] = {};
        uint16_t out[kWorkingChannels] = {};
        for (int s = extraSlot + eIn; s < extraSlot + eOut; ++s)
            in[s] = 0xFFFF;
        const auto* s = static_cast<const uint8_t*>(src);
        auto* d = static_cast<uint8_t*>(dst);
        for (int32_t i = 0; i < count; ++i) {
            s = In::inputConv(s, in, cIn + eIn);
            xf.evaluate(xf, in, out);
            std::copy(in + extraSlot, in + extraSlot + eOut, out + cOut);
            d = Out::outputConv(out, d, cOut + eOut);
        }
    }
};

class cInternalProcessing : public cProcessing, public tDynamicProcessor<Detail::sInputConv, Detail::sOutputConv> {
public:
    // The transform must outlive the processor.
    explicit cInternalProcessing(const cXForm& xf);

    // Both converters exist and the transform is usable.
    bool IsComplete() const;
    void Process(const void* src, void* dst, int32_t count) const override;

private:
    const cXForm& transform() const { return *static_cast<const cXForm*>(borrowedXForm_); }
};

// A transform the engine builds for its own sampling (per pixel, no proof)
// together with its processor; converts single pixels.
class cEngineConversion {
public:
    cEngineConversion(const cProfile* input, uint32_t inputFormat, const cProfile* output, uint32_t outputFormat,
                      int intent, uint32_t flags);

    // The transform is usable and both converters exist.
    bool IsValid() const { return processing_.IsComplete(); }
    void Convert(const void* src, void* dst) const { processing_.Process(src, dst, 1); }
    const cXForm& transform() const { return *xform_; }
    const cInternalProcessing& processing() const { return processing_; }

private:
    std::unique_ptr<cXForm> xform_;
    cInternalProcessing processing_;
};

} // namespace Veltrin::CMM
