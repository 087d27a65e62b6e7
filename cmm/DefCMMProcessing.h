#pragma once
// The pixel storage's processors: converters of interleaved pixel runs between
// the two codes of a transform. cDefCMMProcessing chooses its converters at
// run time and serves any pair of codes; tDefCMMProcessing<In, Out> is
// compiled for one pair of codes, with unpacking and packing inline in the
// pixel loop. Both run one loop (ProcessRun), so for the same transform and
// codes they give identical output.
#include "cmm/EngineProcessing.h"
#include "cmm/RunEvaluation.h"
#include "cmm/StorageConverters.h"
#include "datastorage/PlanarProcessing.h"

#include <algorithm>

namespace Veltrin::DataStorage::Detail {

// Pixels are unpacked a chunk at a time into working pixels, the chunk goes
// through the transform's run entry, and is packed. Extra channels travel
// past the transform: missing ones become 65535, surplus input ones are
// dropped. Nothing happens for count < 1, an unusable transform or a pixel
// beyond the working slots. positions8 serves processors of 8-bit input.
// read(k, w) unpacks pixel k of the run, write(w, k) packs it.
inline constexpr int kChunkPixels = 64;

template <class Read, class Write>
inline void ProcessRun(const CMM::cXForm& xf, const CMM::cPositions8Cache* positions8, int cIn, int eIn, int cOut,
                       int eOut, Read read, Write write, int32_t count)
{
    constexpr int S = CMM::kWorkingChannels;
    const int extraSlot = std::max(cIn, 3);
    if (count <= 0 || !xf.IsUsable() || extraSlot + std::max(eIn, eOut) > S || cOut + eOut > S)
        return;
    const CMM::RunOperation run = CMM::SelectRunEvaluation(xf);
    const CMM::sPositions8* pos8 = positions8 ? positions8->For(xf, count) : nullptr;
    uint16_t in[kChunkPixels * S] = {};
    uint16_t out[kChunkPixels * S] = {};
    for (int p = 0; p < kChunkPixels; ++p)
        for (int s = extraSlot + eIn; s < extraSlot + eOut; ++s)
            in[p * S + s] = 0xFFFF;
    for (int32_t done = 0; done < count;) {
        const int n = int(std::min<int32_t>(kChunkPixels, count - done));
        for (int p = 0; p < n; ++p)
            read(size_t(done + p), in + p * S);
        run(xf, pos8, in, out, n, S);
        for (int p = 0; p < n; ++p) {
            std::copy(in + p * S + extraSlot, in + p * S + extraSlot + eOut, out + p * S + cOut);
            write(out + p * S, size_t(done + p));
        }
        done += n;
    }
}

// The byte places of an interleaved 8-bit code with three colour channels
// (not Lab) and at most one extra channel; false for any other code.
bool Bytes8Of(uint32_t code, CMM::sBytes8& bytes);

// Interleaved pixels of two such codes through a three-output tetrahedral
// table go straight from bytes to bytes (the same bytes as ProcessRun);
// false, with nothing done, where that path does not apply.
bool ProcessBytes8(const CMM::cXForm& xf, const CMM::cPositions8Cache& positions8, uint32_t in, uint32_t out,
                   const void* src, void* dst, int32_t count);

} // namespace Veltrin::DataStorage::Detail

namespace Veltrin::DataStorage {

class cDefCMMProcessing : public CMM::cProcessing,
                          public CMM::tDynamicProcessor<Detail::sInputConv, Detail::sOutputConv> {
public:
    // Holds one reference to the transform; converters from its two codes.
    explicit cDefCMMProcessing(const CMM::cXForm::ptr_t& xform);

    void Process(const void* src, void* dst, int32_t count) const override;

private:
    CMM::cPositions8Cache positions8_;
};

} // namespace Veltrin::DataStorage

namespace Veltrin::CMM {

// Holds both converters of one pair of codes as compile-time types.
template <class In, class Out>
struct tStaticProcessor : In, Out {};

} // namespace Veltrin::CMM

namespace Veltrin::DataStorage {

template <uint32_t In, uint32_t Out>
class tDefCMMProcessing final : public CMM::cProcessing,
                                public CMM::cPlanarProcessing,
                                public CMM::tStaticProcessor<Detail::tInputConv<In>, Detail::tOutputConv<Out>> {
    using InFormat = CMM::tColorFormat<In>;
    using OutFormat = CMM::tColorFormat<Out>;
    static_assert(InFormat::extraChannels <= 1 && OutFormat::extraChannels <= 1,
                  "plain codes carry at most one extra channel");

public:
    explicit tDefCMMProcessing(const CMM::cXForm::ptr_t& xform) : cProcessing(CMM::cXFormBase::ptr_t(xform)) {}

    void Process(const void* src, void* dst, int32_t count) const override
    {
        if constexpr (InFormat::bytesPerSample == 1 && OutFormat::bytesPerSample == 1)
            if (Detail::ProcessBytes8(static_cast<const CMM::cXForm&>(*xform()), positions8_, In, Out, src, dst,
                                      count))
                return;
        const auto* s = static_cast<const uint8_t*>(src);
        auto* d = static_cast<uint8_t*>(dst);
        constexpr size_t inPixel = CMM::ColorFormatField::PixelSize(In),
                         outPixel = CMM::ColorFormatField::PixelSize(Out);
        Run(
            count,
            [s](size_t k, uint16_t* w) {
                Detail::tInputConv<In>::ReadFrom(CMM::Conv::InterleavedIn{s + k * inPixel}, w);
            },
            [d](const uint16_t* w, size_t k) {
                Detail::tOutputConv<Out>::WriteTo(w, CMM::Conv::InterleavedOut{d + k * outPixel});
            });
    }

    void ProcessPlanar(const void* const* src, void* const* dst, int32_t count) const override
    {
        const auto* const* s = reinterpret_cast<const uint8_t* const*>(src);
        auto* const* d = reinterpret_cast<uint8_t* const*>(dst);
        Run(
            count,
            [s](size_t k, uint16_t* w) {
                Detail::tInputConv<In>::ReadFrom(CMM::Conv::PlanarIn{s, k}, w);
            },
            [d](const uint16_t* w, size_t k) {
                Detail::tOutputConv<Out>::WriteTo(w, CMM::Conv::PlanarOut{d, k});
            });
    }

private:
    template <class Read, class Write>
    void Run(int32_t count, Read read, Write write) const
    {
        Detail::ProcessRun(static_cast<const CMM::cXForm&>(*xform()),
                           InFormat::bytesPerSample == 1 ? &positions8_ : nullptr, int(InFormat::colorChannels),
                           int(InFormat::extraChannels), int(OutFormat::colorChannels), int(OutFormat::extraChannels),
                           read, write, count);
    }

    CMM::cPositions8Cache positions8_;
};

} // namespace Veltrin::DataStorage
