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

template <class Fn, class Table>
Fn Choose(uint32_t code, const Fn (&lab)[4], Table table)
{
    if (ColorFormatField::ColorSpace(code) == kColorFormatSpaceLab && ColorFormatField::BytesPerSample(code) == 0)
        return FitsWorkingPixel(code) ? lab[ColorFormatField::OrderBits(code)] : nullptr;
    return ForSampleSize<Fn>(code, [&](auto rule) { return table(rule)[ConverterVariant(code)]; });
}

} // namespace

bool FitsWorkingPixel(uint32_t code)
{
    const int c = int(ColorFormatField::ColorChannels(code));
    const int e = int(ColorFormatField::ExtraChannels(code));
    if (std::max(c, 3) + e <= kWorkingChannels)
        return true;
    qCCritical(CmmLogCategory()) << "Unsupported channel count:" << c + e;
    return false;
}

void LogUnsupportedSampleSize(uint32_t bytes)
{
    qCCritical(CmmLogCategory()) << "Unsupported bytes size:" << bytes;
}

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
    conv.inputConv = Choose(code, kLabReaders, [](auto rule) { return kReaders<decltype(rule)>; });
}

void SelectOutputConverter(Detail::sOutputConv& conv, uint32_t code)
{
    conv.code = code;
    conv.outputConv = Choose(code, kLabWriters, [](auto rule) { return kWriters<decltype(rule)>; });
}

} // namespace Veltrin::CMM
