#include "cmm/ShaperDisplayProcessing.h"

#include "cmm/DefCMMProcessing.h"
#include "cmm/SpecialisedPairs.h"

#include <memory>
#include <vector>

namespace Veltrin::DataStorage {

namespace {

using CMM::cXForm;
using CMM::kWorkingChannels;

bool IsClippedWhite(const uint16_t* v) { return v[0] == 0xFFFF && v[1] == 0xFFFF && v[2] == 0xFFFF; }

// The tables of one transform, shared by the processors of its codes.
struct ShaperTables {
    const cXForm* xf = nullptr;
    bool joined = false;
    int64_t first[3][256];
    std::vector<uint16_t> last[3];

    explicit ShaperTables(const cXForm& x) : xf(&x), joined(x.evaluate == &CMM::EvalJoinedShaper)
    {
        const CMM::sShaperMatrix& in = joined ? x.joinedShaper : x.inputShaper;
        const CMM::sShaperMatrix& out = joined ? x.joinedShaper : x.outputShaper;
        for (int c = 0; c < 3; ++c) {
            for (int v = 0; v < 256; ++v) first[c][v] = in.Enter(c, uint16_t(v * 257));
            last[c].resize(65536);
            for (int y = 0; y < 65536; ++y) last[c][std::size_t(y)] = out.LastCurve(c, uint16_t(y));
        }
    }

    // Three working values of 8-bit samples (v * 257) to three device values.
    void Eval(const uint16_t* w, uint16_t* o) const
    {
        const CMM::sShaperMatrix& in = joined ? xf->joinedShaper : xf->inputShaper;
        int64_t x[3] = {first[0][w[0] >> 8], first[1][w[1] >> 8], first[2][w[2] >> 8]};
        in.ApplyMatrix(x);
        if (joined) {
            for (int c = 0; c < 3; ++c) o[c] = last[c][in.Leave(x[c])];
            return;
        }
        uint16_t a[4] = {in.Leave(x[0]), in.Leave(x[1]), in.Leave(x[2]), 0};
        const uint16_t* v = a;
        uint16_t b[4] = {};
        if (xf->pcsConversion.IsActive()) {
            xf->pcsConversion.Eval(a, b);
            if (IsClippedWhite(b)) {
                for (int c = 0; c < 3; ++c) o[c] = xf->outputWhite[std::size_t(c)];
                return;
            }
            v = b;
        }
        const CMM::sShaperMatrix& out = xf->outputShaper;
        int64_t y[3] = {out.Enter(0, v[0]), out.Enter(1, v[1]), out.Enter(2, v[2])};
        out.ApplyMatrix(y);
        for (int c = 0; c < 3; ++c) o[c] = last[c][out.Leave(y[c])];
    }
};

template <uint32_t In, uint32_t Out>
class tShaperDisplayProcessing final
    : public CMM::cProcessing,
      public CMM::tStaticProcessor<Detail::tInputConv<In>, Detail::tOutputConv<Out>> {
    using InFormat = CMM::tColorFormat<In>;
    using OutFormat = CMM::tColorFormat<Out>;

public:
    tShaperDisplayProcessing(const cXForm::ptr_t& xform, std::shared_ptr<const ShaperTables> tables)
        : cProcessing(CMM::cXFormBase::ptr_t(xform)), tables_(std::move(tables))
    {
    }
    void Process(const void* src, void* dst, int32_t count) const override
    {
        constexpr int eIn = int(InFormat::extraChannels), eOut = int(OutFormat::extraChannels);
        const auto* s = static_cast<const uint8_t*>(src);
        auto* d = static_cast<uint8_t*>(dst);
        uint16_t w[kWorkingChannels] = {}, o[kWorkingChannels] = {};
        // Extra channels travel past the transform; missing ones become 65535.
        for (int k = eIn; k < eOut; ++k) w[3 + k] = 0xFFFF;
        for (int32_t i = 0; i < count; ++i) {
            s = Detail::tInputConv<In>::Read(s, w);
            tables_->Eval(w, o);
            for (int k = 0; k < eOut; ++k) o[3 + k] = w[3 + k];
            d = Detail::tOutputConv<Out>::Write(o, d);
        }
    }

private:
    std::shared_ptr<const ShaperTables> tables_;
};

// 8-bit RGB, with or without one extra channel, to the display's B, G, R (A).
constexpr uint32_t kRGB8 = 393241, kRGBA8 = 393369;

// Reading equal 8-bit samples gives v * 257 in the three colour slots.
template <uint32_t In>
bool ReadsEightBit()
{
    for (int v = 0; v < 256; v += 17) {
        uint8_t px[8] = {uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v)};
        uint16_t w[kWorkingChannels] = {};
        Detail::tInputConv<In>::Read(px, w);
        for (int c = 0; c < 3; ++c)
            if (w[c] != v * 257) return false;
    }
    return true;
}

} // namespace

CMM::cProcessing::ptr_t MakeShaperDisplayProcessing(const cXForm::ptr_t& xform)
{
    if (!xform || !xform->IsUsable()) return {};
    const cXForm& x = *xform;
    using M = CMM::sShaperMatrix;
    const bool joined = x.evaluate == &CMM::EvalJoinedShaper && x.joinedShaper.IsBuilt() &&
                        (x.joinedShaper.flags & M::kJoined) == M::kJoined;
    if (!joined && !(CMM::IsShaperPipeline(x) && (x.inputShaper.flags & M::kJoined) == M::kInput &&
                     (x.outputShaper.flags & M::kJoined) == M::kOutput))
        return {};
    const uint32_t in = x.inputFormat, out = x.outputFormat;
    if (in == kRGB8 && out == Detail::kDisplayBGR[0] && ReadsEightBit<kRGB8>())
        return CMM::cProcessing::ptr_t(
            new tShaperDisplayProcessing<kRGB8, Detail::kDisplayBGR[0]>(xform, std::make_shared<ShaperTables>(x)));
    if (in == kRGBA8 && out == Detail::kDisplayBGRA[0] && ReadsEightBit<kRGBA8>())
        return CMM::cProcessing::ptr_t(
            new tShaperDisplayProcessing<kRGBA8, Detail::kDisplayBGRA[0]>(xform, std::make_shared<ShaperTables>(x)));
    return {};
}

} // namespace Veltrin::DataStorage
