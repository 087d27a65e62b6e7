#include "cmm/PixelConverters.h"

#include "cmm/ColorMath.h"

#include <algorithm>

namespace Veltrin::CMM {

namespace {

using namespace Conv;

template <class Rule>
constexpr InputConverter kReaders[6] = {&ReadPixel<Rule, kNatural>, &ReadPixel<Rule, kReverse>,
                                        &ReadPixel<Rule, kLastFirst>, &ReadPixel<Rule, kBoth>,
                                        &ReadPixel<Rule, kSingle>, &ReadPixel<Rule, kSingleReverse>};
template <class Rule>
constexpr OutputConverter kWriters[6] = {&WritePixel<Rule, kNatural>, &WritePixel<Rule, kReverse>,
                                         &WritePixel<Rule, kLastFirst>, &WritePixel<Rule, kBoth>,
                                         &WritePixel<Rule, kSingle>, &WritePixel<Rule, kSingleReverse>};

// Float Lab, indexed by the two order bits.
constexpr InputConverter kLabReaders[4] = {&ReadPixel<F32Lab, kNatural>, &ReadPixel<F32Lab, kReverse>,
                                           &ReadPixel<F32Lab, kLastFirst>, &ReadPixel<F32Lab, kBoth>};
constexpr OutputConverter kLabWriters[4] = {&WritePixel<F32Lab, kNatural>, &WritePixel<F32Lab, kReverse>,
                                            &WritePixel<F32Lab, kLastFirst>, &WritePixel<F32Lab, kBoth>};

// Input extra channels start at slot max(C, 3); everything must stay inside
// the working pixel.
bool FitsWorkingPixel(uint32_t code)
{
    const int c = int(ColorFormatField::ColorChannels(code));
    const int e = int(ColorFormatField::ExtraChannels(code));
    if (std::max(c, 3) + e <= kWorkingChannels)
        return true;
    qCCritical(CmmLogCategory()) << "Unsupported channel count:" << c + e;
    return false;
}

template <class Fn>
Fn Choose(uint32_t code, const Fn (&u8)[6], const Fn (&u16)[6], const Fn (&f32)[6], const Fn (&lab)[4])
{
    if (!FitsWorkingPixel(code))
        return nullptr;
    const uint32_t size = ColorFormatField::BytesPerSample(code);
    if (ColorFormatField::ColorSpace(code) == kColorFormatSpaceLab && size == 0)
        return lab[ColorFormatField::OrderBits(code)];
    const int variant = ConverterVariant(code);
    switch (size) {
    case 1: return u8[variant];
    case 2: return u16[variant];
    case 0: return f32[variant];
    default:
        qCCritical(CmmLogCategory()) << "Unsupported bytes size:" << size;
        return nullptr;
    }
}

} // namespace

int ConverterVariant(uint32_t code)
{
    const uint32_t key = (ColorFormatField::ColorChannels(code) == 1 ? 0x100000u : 0u) + (code & 0xC00u);
    switch (key) {
    case 0x400: return kReverse;
    case 0x800: return kLastFirst;
    case 0xC00: return kBoth;
    case 0x100000: return kSingle;
    case 0x100400: return kSingleReverse;
    default: return kNatural;
    }
}

void SelectInputConverter(Detail::sInputConv& conv, uint32_t code)
{
    conv.code = code;
    conv.inputConv = Choose(code, kReaders<U8>, kReaders<U16>, kReaders<F32>, kLabReaders);
}

void SelectOutputConverter(Detail::sOutputConv& conv, uint32_t code)
{
    conv.code = code;
    conv.outputConv = Choose(code, kWriters<U8>, kWriters<U16>, kWriters<F32>, kLabWriters);
}

} // namespace Veltrin::CMM
