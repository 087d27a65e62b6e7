/*
 * Turns 8-bit RGB pixels into display B, G, R (A) bytes for transforms made of curves and
 * matrices, using tables built once per processing object. ShaperTables follows the transform's
 * own steps with the curves tabled; FoldedTables merges the matrices into one and is kept only if
 * a check at build time finds it close enough to the first. DisplayTables holds both and falls
 * back to the exact form, and the processor reads them without changing them.
 * MakeShaperDisplayProcessing admits only the transforms and format pairs that these tables model
 * and returns null for the rest.
 */
#include "cmm/ShaperDisplayProcessing.h"

#include "cmm/DefCMMProcessing.h"
#include "cmm/SpecialisedPairs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Veltrin::DataStorage {

namespace {

using CMM::cXForm;
using CMM::kWorkingChannels;

bool IsClippedWhite(const uint16_t* v) { return v[0] == 0xFFFF && v[1] == 0xFFFF && v[2] == 0xFFFF; }

uint8_t To8(uint16_t v) { return CMM::Conv::U8::Out(v, 0); }

// The exact tables of one transform: the curves tabled, the matrices and the
// connection-space step as the transform runs them.
struct ShaperTables {
    // Not owned: the transform must outlive these tables, because Eval still reads its matrices,
    // connection-space step and output white.
    const cXForm* xf = nullptr;
    bool joined = false;
    int64_t first[3][256];
    std::vector<uint16_t> last[3];

    explicit ShaperTables(const cXForm& x) : xf(&x), joined(x.evaluate == &CMM::EvalJoinedShaper)
    {
        // A joined transform keeps its first curves, matrix and last curves in one stage, so in
        // and out are then the same object.
        const CMM::sShaperMatrix& in = joined ? x.joinedShaper : x.inputShaper;
        const CMM::sShaperMatrix& out = joined ? x.joinedShaper : x.outputShaper;
        for (int c = 0; c < 3; ++c) {
            for (int v = 0; v < 256; ++v)
                first[c][v] = in.Enter(c, uint16_t(v * 257));
            // One entry for each 16-bit value, which makes the last curve a plain lookup in Eval.
            last[c].resize(65536);
            for (int y = 0; y < 65536; ++y)
                last[c][std::size_t(y)] = out.LastCurve(c, uint16_t(y));
        }
    }

    // Three working values of 8-bit samples (v * 257) to three device values.
    void Eval(const uint16_t* w, uint16_t* o) const
    {
        const CMM::sShaperMatrix& in = joined ? xf->joinedShaper : xf->inputShaper;
        // The high byte recovers the sample: 200 * 257 = 51400, and 51400 >> 8 = 200. A working
        // value that is not a multiple of 257 would lose its low byte here.
        int64_t x[3] = {first[0][w[0] >> 8], first[1][w[1] >> 8], first[2][w[2] >> 8]};
        in.ApplyMatrix(x);
        if (joined) {
            for (int c = 0; c < 3; ++c)
                o[c] = last[c][in.Leave(x[c])];
            return;
        }
        uint16_t a[4] = {in.Leave(x[0]), in.Leave(x[1]), in.Leave(x[2]), 0};
        const uint16_t* v = a;
        uint16_t b[4] = {};
        if (xf->pcsConversion.IsActive()) {
            xf->pcsConversion.Eval(a, b);
            // Three saturated connection-space values count as white and take the stored output
            // white, bypassing the output matrix and curves. The folded form has no such shortcut;
            // any difference this makes at a compared colour counts in the check in Build.
            if (IsClippedWhite(b)) {
                for (int c = 0; c < 3; ++c)
                    o[c] = xf->outputWhite[std::size_t(c)];
                return;
            }
            v = b;
        }
        const CMM::sShaperMatrix& out = xf->outputShaper;
        int64_t y[3] = {out.Enter(0, v[0]), out.Enter(1, v[1]), out.Enter(2, v[2])};
        out.ApplyMatrix(y);
        for (int c = 0; c < 3; ++c)
            o[c] = last[c][out.Leave(y[c])];
    }
};

// The folded form: per input channel and 8-bit value, that channel's column
// of the one matrix times its linear value (the offset folded into red's),
// with kFraction bits below the output table's index; the output table maps
// the index (1.0 at kOne) to the 8-bit result.
struct FoldedTables {
    static constexpr int kOne = 16384, kFraction = 8;
    // Each row of four int32_t fills 16 bytes, so with this alignment every row can be read by the
    // aligned SSE2 loads in Texel.
    alignas(16) int32_t columns[3][256][4];
    uint8_t out[3][kOne + 1];

    // Null when the stages between the curves are not linear or the folded
    // form strays more than 1 from the exact one.
    static std::unique_ptr<FoldedTables> Build(const cXForm& x, const ShaperTables& exact)
    {
        const bool joined = exact.joined;
        // A matrix with an offset can be merged with its neighbours; any other active
        // connection-space step cannot, and the null result leaves DisplayTables on the exact
        // form.
        if (!joined && x.pcsConversion.IsActive() && x.pcsConversion.operation != &CMM::sPCSConversion::ConvXYZToXYZ)
            return {};
        using M = CMM::sShaperMatrix;
        // Coefficients are stored with 65536 as 1.0. A stage without the matrix flag counts as the
        // identity, so the products below need no special case.
        const auto matrixOf = [](const M& s, double m[3][3]) {
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    m[r][c] = (s.flags & M::kMatrix) ? s.matrix[std::size_t(3 * r + c)] / 65536.0 : double(r == c);
        };
        // The product is built in t first because the callers pass m both as an operand and as the
        // result.
        const auto multiply = [](const double a[3][3], const double b[3][3], double out[3][3]) {
            double t[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    t[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
            std::memcpy(out, t, sizeof t);
        };
        double m[3][3], offset[3] = {0, 0, 0};
        matrixOf(joined ? x.joinedShaper : x.inputShaper, m);
        if (!joined) {
            if (x.pcsConversion.IsActive()) {
                double p[3][3];
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        p[r][c] = x.pcsConversion.matrix[std::size_t(3 * r + c)] / 65536.0;
                // The later stage stands on the left: the merged matrix applies the input matrix
                // first, then the connection-space one.
                multiply(p, m, m);
                for (int r = 0; r < 3; ++r)
                    offset[r] = x.pcsConversion.offset[std::size_t(r)] / 65536.0;
            }
            double o[3][3];
            matrixOf(x.outputShaper, o);
            multiply(o, m, m);
            double shifted[3];
            // The offset is added ahead of the output matrix, so it has to pass through that
            // matrix as well: o * (p * x + offset) = o * p * x + o * offset.
            for (int r = 0; r < 3; ++r)
                shifted[r] = o[r][0] * offset[0] + o[r][1] * offset[1] + o[r][2] * offset[2];
            std::memcpy(offset, shifted, sizeof shifted);
        }
        auto t = std::make_unique<FoldedTables>();
        // Linear values are 16.16 (1.0 at 65536); indices carry kFraction more bits.
        const double scale = double(kOne) * (1 << kFraction) / 65536.0;
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v) {
                const double linear = double(exact.first[c][v]);
                for (int r = 0; r < 3; ++r) {
                    // The scale works out at 64. A coefficient of 0.5 on linear 65536 gives
                    // 2097152, which Index shifts down to 8192, half of kOne.
                    double e = m[r][c] * linear * scale;
                    // Each pixel sums one entry per channel, so what is to be added once goes into
                    // a single channel. The extra 128 is half an index step and turns the shift in
                    // Index into rounding: 400 + 128 = 528 gives 2, where 400 alone would give 1.
                    if (c == 0)
                        e += offset[r] * 65536.0 * scale + (1 << (kFraction - 1));
                    // The limit is just under 2^27, so three such terms stay below 2^31 and their
                    // sum cannot overflow. Written as a negated comparison, the test also rejects
                    // NaN.
                    if (!(std::fabs(e) < 0x7FFFFFF))
                        return {};
                    t->columns[c][v][r] = int32_t(std::lround(e));
                }
                t->columns[c][v][3] = 0;
            }
        // Spreads the indices 0 to kOne over the 65536 entries of the exact table, rounded to
        // nearest: 8192 reads entry 32768 and 16384 reads entry 65535.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i <= kOne; ++i)
                t->out[c][i] = To8(exact.last[c][std::size_t((int64_t(i) * 65535 + kOne / 2) / kOne)]);
        // The folded form against the exact one over a lattice and the grey axis.
        const auto close = [&](int r, int g, int b) {
            const uint16_t w[3] = {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)};
            uint16_t o[kWorkingChannels] = {};
            exact.Eval(w, o);
            uint8_t f[3];
            t->Pixel(uint8_t(r), uint8_t(g), uint8_t(b), f);
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(f[c]) - int(To8(o[c]))) > 1)
                    return false;
            return true;
        };
        // Greys are compared at all 256 levels, so a tint or step along the neutral axis cannot
        // exceed the tolerance unnoticed.
        for (int v = 0; v < 256; ++v)
            if (!close(v, v, v))
                return {};
        // A step of 15 divides 255, so both ends of each channel are included: 18 levels per
        // channel, 5832 colours. Colours between these points are not compared.
        for (int r = 0; r < 256; r += 15)
            for (int g = 0; g < 256; g += 15)
                for (int b = 0; b < 256; b += 15)
                    if (!close(r, g, b))
                        return {};
        return t;
    }

    static int Index(int32_t sum)
    {
        // A negative sum stays negative after the shift and is clamped to 0; sums above 1.0 take
        // the last entry. Both ends are valid indices of out.
        const int i = sum >> kFraction;
        return i < 0 ? 0 : (i > kOne ? kOne : i);
    }
    // R, G, B results of one pixel.
    void Pixel(uint8_t r, uint8_t g, uint8_t b, uint8_t* rgb) const
    {
        const int32_t* a = columns[0][r];
        const int32_t* m = columns[1][g];
        const int32_t* n = columns[2][b];
        for (int c = 0; c < 3; ++c)
            rgb[c] = out[c][Index(a[c] + m[c] + n[c])];
    }
    // One pixel as B, G, R, alpha in one word (little-endian bytes).
    uint32_t Texel(uint8_t r, uint8_t g, uint8_t b, uint32_t alpha) const
    {
#if defined(__SSE2__)
        // Must agree with Pixel, since the check in Build runs Pixel and not this branch. The
        // three rows are added lane by lane, with the zero padding in the fourth.
        __m128i s = _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(columns[0][r])),
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(columns[1][g])));
        s = _mm_add_epi32(s, _mm_load_si128(reinterpret_cast<const __m128i*>(columns[2][b])));
        s = _mm_srai_epi32(s, kFraction);
        // Packing saturates at 32767, which is above kOne, so an index of 40000 still ends at
        // 16384 after the clamp. Narrowing comes first because SSE2 has signed minimum and maximum
        // for 16-bit lanes but not for 32-bit ones.
        s = _mm_packs_epi32(s, s);
        s = _mm_min_epi16(_mm_max_epi16(s, _mm_setzero_si128()), _mm_set1_epi16(kOne));
        const uint32_t red = out[0][_mm_extract_epi16(s, 0)];
        const uint32_t green = out[1][_mm_extract_epi16(s, 1)];
        const uint32_t blue = out[2][_mm_extract_epi16(s, 2)];
#else
        uint8_t rgb[3];
        Pixel(r, g, b, rgb);
        const uint32_t red = rgb[0], green = rgb[1], blue = rgb[2];
#endif
        // Red 3, green 2, blue 1 and alpha 255 make 0xFF030201, stored in memory as 1, 2, 3, 255.
        return blue | green << 8 | red << 16 | alpha << 24;
    }
};

// 8-bit RGB, with or without one extra channel, to the display's B, G, R (A).
constexpr uint32_t kRGB8 = 393241, kRGBA8 = 393369;

struct DisplayTables {
    ShaperTables exact;
    std::unique_ptr<FoldedTables> folded;
    // Build reads exact, so exact must stay declared before folded: members are initialised in the
    // order of declaration.
    explicit DisplayTables(const cXForm& x) : exact(x), folded(FoldedTables::Build(x, exact)) {}

    uint32_t Texel(uint8_t r, uint8_t g, uint8_t b, uint32_t alpha) const
    {
        if (folded)
            return folded->Texel(r, g, b, alpha);
        const uint16_t w[3] = {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)};
        uint16_t o[kWorkingChannels] = {};
        exact.Eval(w, o);
        return uint32_t(To8(o[2])) | uint32_t(To8(o[1])) << 8 | uint32_t(To8(o[0])) << 16 | alpha << 24;
    }
};

void Store(uint32_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

template <uint32_t In, uint32_t Out>
class tShaperDisplayProcessing final
    : public CMM::cProcessing,
      public cPlanarDisplayProcessing,
      public CMM::tStaticProcessor<Detail::tInputConv<In>, Detail::tOutputConv<Out>> {
    using InFormat = CMM::tColorFormat<In>;
    using OutFormat = CMM::tColorFormat<Out>;

public:
    tShaperDisplayProcessing(const cXForm::ptr_t& xform, std::shared_ptr<const DisplayTables> tables)
        : cProcessing(CMM::cXFormBase::ptr_t(xform)), tables_(std::move(tables))
    {}
    void Process(const void* src, void* dst, int32_t count) const override
    {
        constexpr int eIn = int(InFormat::extraChannels), eOut = int(OutFormat::extraChannels);
        const auto* s = static_cast<const uint8_t*>(src);
        auto* d = static_cast<uint8_t*>(dst);
        // The format comparisons are fixed for each instantiation; only the presence of the folded
        // tables varies at run time.
        if (tables_->folded && In == kRGB8 && Out == Detail::kDisplayBGR[0]) {
            for (int32_t i = 0; i < count; ++i, s += 3, d += 3) {
                // The alpha byte is never stored here, so 0 is as good as any value. All three
                // samples are read before the first write, which lets src equal dst.
                const uint32_t t = tables_->folded->Texel(s[0], s[1], s[2], 0);
                d[0] = uint8_t(t), d[1] = uint8_t(t >> 8), d[2] = uint8_t(t >> 16);
            }
            return;
        }
        if (tables_->folded && In == kRGBA8 && Out == Detail::kDisplayBGRA[0]) {
            for (int32_t i = 0; i < count; ++i, s += 4, d += 4) {
                const uint32_t t = tables_->folded->Texel(s[0], s[1], s[2], s[3]);
                std::memcpy(d, &t, 4);
            }
            return;
        }
        uint16_t w[kWorkingChannels] = {}, o[kWorkingChannels] = {};
        // Extra channels travel past the transform; missing ones become 65535.
        for (int k = eIn; k < eOut; ++k)
            w[3 + k] = 0xFFFF;
        for (int32_t i = 0; i < count; ++i) {
            s = Detail::tInputConv<In>::Read(s, w);
            tables_->exact.Eval(w, o);
            // Eval fills only the three colour slots, so the extra channels are carried over by
            // hand before the write.
            for (int k = 0; k < eOut; ++k)
                o[3 + k] = w[3 + k];
            d = Detail::tOutputConv<Out>::Write(o, d);
        }
    }
    void ProcessPlanes(const uint8_t* r, const uint8_t* g, const uint8_t* b, const uint8_t* a, uint8_t* bgra,
                       int32_t count) const override
    {
        // Taking the texel function as a parameter settles folded or exact once per call, outside
        // the pixel loops. A null alpha plane gives opaque pixels (255).
        const auto run = [&](const auto& texel) {
            auto* out = reinterpret_cast<uint32_t*>(bgra);
            if (a)
                for (int32_t i = 0; i < count; ++i)
                    Store(out + i, texel(r[i], g[i], b[i], a[i]));
            else
                for (int32_t i = 0; i < count; ++i)
                    Store(out + i, texel(r[i], g[i], b[i], 255u));
        };
        if (const FoldedTables* f = tables_->folded.get())
            run([f](uint8_t x, uint8_t y, uint8_t z, uint32_t w) { return f->Texel(x, y, z, w); });
        else
            run([t = tables_.get()](uint8_t x, uint8_t y, uint8_t z, uint32_t w) { return t->Texel(x, y, z, w); });
    }

private:
    std::shared_ptr<const DisplayTables> tables_;
};

// Reading equal 8-bit samples gives v * 257 in the three colour slots.
template <uint32_t In>
bool ReadsEightBit()
{
    // Tries the 16 values 0, 17, ... 255; 17, for example, must read as 4369. With every byte
    // equal, this tests the scaling of the samples but not their channel order.
    for (int v = 0; v < 256; v += 17) {
        uint8_t px[8] = {uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v),
                         uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v)};
        uint16_t w[kWorkingChannels] = {};
        Detail::tInputConv<In>::Read(px, w);
        for (int c = 0; c < 3; ++c)
            if (w[c] != v * 257)
                return false;
    }
    return true;
}

} // namespace

CMM::cProcessing::ptr_t MakeShaperDisplayProcessing(const cXForm::ptr_t& xform)
{
    if (!xform || !xform->IsUsable())
        return {};
    const cXForm& x = *xform;
    using M = CMM::sShaperMatrix;
    const bool joined = x.evaluate == &CMM::EvalJoinedShaper && x.joinedShaper.IsBuilt() &&
                        (x.joinedShaper.flags & M::kJoined) == M::kJoined;
    // Comparing under the kJoined mask also requires its remaining bits to be clear: the first
    // stage may carry only the input part and the second only the output part, which is how
    // ShaperTables uses them.
    if (!joined && !(CMM::IsShaperPipeline(x) && (x.inputShaper.flags & M::kJoined) == M::kInput &&
                     (x.outputShaper.flags & M::kJoined) == M::kOutput))
        return {};
    const uint32_t in = x.inputFormat, out = x.outputFormat;
    // The formats are compared before any table is made, as the tables take close to 200000 curve
    // evaluations. The extra channel must match too: three-channel input with four-channel output
    // gets null.
    if (in == kRGB8 && out == Detail::kDisplayBGR[0] && ReadsEightBit<kRGB8>())
        return CMM::cProcessing::ptr_t(
            new tShaperDisplayProcessing<kRGB8, Detail::kDisplayBGR[0]>(xform, std::make_shared<DisplayTables>(x)));
    if (in == kRGBA8 && out == Detail::kDisplayBGRA[0] && ReadsEightBit<kRGBA8>())
        return CMM::cProcessing::ptr_t(
            new tShaperDisplayProcessing<kRGBA8, Detail::kDisplayBGRA[0]>(xform, std::make_shared<DisplayTables>(x)));
    return {};
}

} // namespace Veltrin::DataStorage
