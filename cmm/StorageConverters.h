#pragma once
// The pixel storage's converters between stored pixels and the 16-bit working
// pixel. They differ from the engine's own (cmm/PixelConverters.h) in Lab:
// storage keeps L, a and b on the full scale of the sample type (8-bit L 0..255
// for 0..100, a and b zero at 128; 16-bit that scale times 257; float that
// scale divided by 255). The generic processor picks them at run time, the
// specialised processors at compile time; both call the same templates, so
// their results agree bit for bit.
#include "cmm/PixelConverters.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace Veltrin::CMM::Conv {

// Lab channels are the first three of a Lab pixel; extra channels follow the
// plain rule of their sample type.
struct U8StoredLab {
    using Sample = uint8_t;
    static uint16_t In(uint8_t v, int i) { return i < 3 ? uint16_t(v * 256u) : U8::In(v, i); }
    static uint8_t Out(uint16_t w, int i)
    {
        return i < 3 ? uint8_t((std::min<uint32_t>(w, 65280u) + 127u) / 256u) : U8::Out(w, i);
    }
};

struct U16StoredLab {
    using Sample = uint16_t;
    static uint16_t In(uint16_t v, int i) { return i < 3 ? uint16_t((v * 256u + 128u) / 257u) : v; }
    static uint16_t Out(uint16_t w, int i)
    {
        return i < 3 ? uint16_t((std::min<uint32_t>(w, 65280u) * 257u + 128u) / 256u) : w;
    }
};

struct F32StoredLab {
    using Sample = float;
    // The single-precision numbers nearest to 1/65535 and 1/65280.
    static constexpr float kInv65535 = std::bit_cast<float>(0x37800080u);
    static constexpr float kInv65280 = std::bit_cast<float>(0x37808081u);
    static uint16_t In(float v, int i) { return i < 3 ? RoundToWorking(v * 65280.0f) : F32::In(v, i); }
    static float Out(uint16_t w, int i)
    {
        if (i >= 3)
            return F32::Out(w, i);
        return w > 65280 ? 1.0f : float(w) * kInv65280;
    }
};
static_assert(F32StoredLab::kInv65535 == 1.0f / 65535.0f, "the float pack rule of the engine");

// One colour channel (Gray) fills working slots 0, 1 and 2; its extra
// channels start at slot 3. Every order of the two order bits is honoured, so
// an extra channel stored first (A, Gray) reads as it should.
template <class Rule, int Ord, class Src>
void ReadSingle(const Src& src, uint16_t* w, int n)
{
    using S = typename Rule::Sample;
    w[0] = w[1] = w[2] = Rule::In(src.template get<S>(MemoryIndex(Ord, 0, n)), 0);
    for (int j = 1; j < n; ++j)
        w[2 + j] = Rule::In(src.template get<S>(MemoryIndex(Ord, j, n)), j);
}

// The rule of a code: by sample size, storage Lab for colour space 4. Sizes 3
// and up have none (void).
template <uint32_t Bytes, bool Lab>
struct tStoredRule {
    using type = void;
};
template <>
struct tStoredRule<1, false> {
    using type = U8;
};
template <>
struct tStoredRule<2, false> {
    using type = U16;
};
template <>
struct tStoredRule<0, false> {
    using type = F32;
};
template <>
struct tStoredRule<1, true> {
    using type = U8StoredLab;
};
template <>
struct tStoredRule<2, true> {
    using type = U16StoredLab;
};
template <>
struct tStoredRule<0, true> {
    using type = F32StoredLab;
};

// The input routine of a code: the order bits choose the variant; one colour
// channel outside Lab reads through ReadSingle.
template <class Rule, int Ord, bool Single, class Src>
void StoredReadFrom(const Src& src, uint16_t* w, int n)
{
    if constexpr (Single)
        ReadSingle<Rule, Ord>(src, w, n);
    else
        ReadPixelFrom<Rule, Ord>(src, w, n);
}

template <class Rule, int Ord, bool Single>
const uint8_t* StoredRead(const uint8_t* src, uint16_t* w, int n)
{
    StoredReadFrom<Rule, Ord, Single>(InterleavedIn{src}, w, n);
    return src + size_t(n) * sizeof(typename Rule::Sample);
}

// Output needs no single-channel variant: a Gray pixel's extra channel sits
// at slot 1, right after it, where the natural order finds it.
template <class Rule, int Ord>
uint8_t* StoredWrite(const uint16_t* w, uint8_t* dst, int n)
{
    return WritePixel<Rule, Ord>(w, dst, n);
}

constexpr bool StoredIsLab(uint32_t code) { return ColorFormatField::ColorSpace(code) == kColorFormatSpaceLab; }

constexpr bool StoredIsSingle(uint32_t code)
{
    return !StoredIsLab(code) && ColorFormatField::ColorChannels(code) == 1;
}

} // namespace Veltrin::CMM::Conv

namespace Veltrin::DataStorage::Detail {

// The converter set of the generic processor: the code and the routine
// chosen for it at run time.
struct sCommonConv : CMM::cColorFormat {};

struct InputConvDo {
    // The input routine of a code; null (with a critical message) for an
    // unsupported sample size or more channels than the working pixel holds.
    static CMM::InputConverter Select(uint32_t code);
};

struct OutputConvDo {
    static CMM::OutputConverter Select(uint32_t code);
};

struct sInputConv : sCommonConv, InputConvDo {
    CMM::InputConverter inputConv = nullptr;
};

struct sOutputConv : sCommonConv, OutputConvDo {
    CMM::OutputConverter outputConv = nullptr;
};

void SelectInputConverter(sInputConv& conv, uint32_t code);
void SelectOutputConverter(sOutputConv& conv, uint32_t code);

// The same fixed at compile time for the specialised processors: code N's
// routines as static members, inlined into the pixel loop.
template <uint32_t N>
struct tCommonConv : CMM::tColorFormat<N> {
    using Rule =
        typename CMM::Conv::tStoredRule<CMM::ColorFormatField::BytesPerSample(N), CMM::Conv::StoredIsLab(N)>::type;
    static_assert(!std::is_void_v<Rule>, "a code without a sample rule");
    static constexpr int kOrder = int(CMM::ColorFormatField::OrderBits(N));
    static constexpr int kChannels = int(CMM::ColorFormatField::Channels(N));
};

template <uint32_t N>
struct tInputConv : tCommonConv<N>, InputConvDo {
    static const uint8_t* Read(const uint8_t* src, uint16_t* w)
    {
        using C = tCommonConv<N>;
        return CMM::Conv::StoredRead<typename C::Rule, C::kOrder, CMM::Conv::StoredIsSingle(N)>(src, w, C::kChannels);
    }
    template <class Src>
    static void ReadFrom(const Src& src, uint16_t* w)
    {
        using C = tCommonConv<N>;
        CMM::Conv::StoredReadFrom<typename C::Rule, C::kOrder, CMM::Conv::StoredIsSingle(N)>(src, w, C::kChannels);
    }
};

template <uint32_t N>
struct tOutputConv : tCommonConv<N>, OutputConvDo {
    static uint8_t* Write(const uint16_t* w, uint8_t* dst)
    {
        using C = tCommonConv<N>;
        return CMM::Conv::StoredWrite<typename C::Rule, C::kOrder>(w, dst, C::kChannels);
    }
    template <class Dst>
    static void WriteTo(const uint16_t* w, const Dst& dst)
    {
        using C = tCommonConv<N>;
        CMM::Conv::WritePixelTo<typename C::Rule, C::kOrder>(w, dst, C::kChannels);
    }
};

} // namespace Veltrin::DataStorage::Detail
