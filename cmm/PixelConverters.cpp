/*
 * Chooses the functions that unpack and pack one pixel for a colour-format code. Both selectors go
 * through Choose, which settles the sample rule first and then indexes a compile-time table by
 * channel order; a code it cannot serve leaves the converter null.
 */
#include "cmm/PixelConverters.h"

#include "cmm/ColorMath.h"

#include <algorithm>

namespace Veltrin::CMM {

namespace {

using namespace Conv;

template <class Rule>
constexpr auto kReaders = OrderTable<InputConverter, 6>([]<int Ord>() { return &ReadPixel<Rule, Ord>; });
template <class Rule>
constexpr auto kWriters = OrderTable<OutputConverter, 6>([]<int Ord>() { return &WritePixel<Rule, Ord>; });

// Float Lab, indexed by the two order bits.
constexpr auto kLabReaders = kReaders<F32Lab>;
constexpr auto kLabWriters = kWriters<F32Lab>;

template <class Fn, class Table>
Fn Choose(uint32_t code, const std::array<Fn, 6>& lab, Table table)
{
    // A sample size of 0 means float. Float Lab needs its own rule because L and a, b have
    // different ranges; the order bits reach only the first four table entries, not the
    // single-channel ones.
    if (ColorFormatField::ColorSpace(code) == kColorFormatSpaceLab && ColorFormatField::BytesPerSample(code) == 0)
        return FitsWorkingPixel(code) ? lab[ColorFormatField::OrderBits(code)] : nullptr;
    return ForSampleSize<Fn>(code, [&](auto rule) { return table(rule)[ConverterVariant(code)]; });
}

} // namespace

bool FitsWorkingPixel(uint32_t code)
{
    const int c = int(ColorFormatField::ColorChannels(code));
    const int e = int(ColorFormatField::ExtraChannels(code));
    // Twelve colour and four extra channels just fit in 16 slots; a fifth extra does not.
    if (std::max(c, 3) + e <= kWorkingChannels)
        return true;
    qCCritical(CmmLogCategory()) << "Unsupported channel count:" << c + e;
    return false;
}

void LogUnsupportedSampleSize(uint32_t bytes) { qCCritical(CmmLogCategory()) << "Unsupported bytes size:" << bytes; }

int ConverterVariant(uint32_t code)
{
    // The added bit lies outside the order bits, so one reversed channel gives 0x100400, while
    // 0x100800 falls to the default.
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
