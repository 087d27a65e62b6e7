#include "cmm/StorageConverters.h"

#include "cmm/ColorMath.h"

namespace Veltrin::DataStorage::Detail {

namespace {

using namespace CMM;
using namespace CMM::Conv;

// Indexed by the two order bits.
template <class Rule, bool Single>
constexpr InputConverter kStoredReaders[4] = {&StoredRead<Rule, kNatural, Single>, &StoredRead<Rule, kReverse, Single>,
                                              &StoredRead<Rule, kLastFirst, Single>, &StoredRead<Rule, kBoth, Single>};
template <class Rule>
constexpr OutputConverter kStoredWriters[4] = {&StoredWrite<Rule, kNatural>, &StoredWrite<Rule, kReverse>,
                                               &StoredWrite<Rule, kLastFirst>, &StoredWrite<Rule, kBoth>};

// Input extra channels start at slot max(C, 3): everything must stay inside
// the working pixel.
bool FitsStoredWorkingPixel(uint32_t code)
{
    const int c = int(ColorFormatField::ColorChannels(code));
    const int e = int(ColorFormatField::ExtraChannels(code));
    if (std::max(c, 3) + e <= kWorkingChannels)
        return true;
    qCCritical(CmmLogCategory()) << "Unsupported channel count:" << c + e;
    return false;
}

template <class Fn, class Pick>
Fn ChooseStored(uint32_t code, Pick pick)
{
    if (!FitsStoredWorkingPixel(code))
        return nullptr;
    const uint32_t size = ColorFormatField::BytesPerSample(code);
    const bool lab = StoredIsLab(code);
    switch (size) {
    case 1: return lab ? pick(U8StoredLab{}) : pick(U8{});
    case 2: return lab ? pick(U16StoredLab{}) : pick(U16{});
    case 0: return lab ? pick(F32StoredLab{}) : pick(F32{});
    default:
        qCCritical(CmmLogCategory()) << "Unsupported bytes size:" << size;
        return nullptr;
    }
}

} // namespace

InputConverter InputConvDo::Select(uint32_t code)
{
    const uint32_t order = ColorFormatField::OrderBits(code);
    const bool single = StoredIsSingle(code);
    return ChooseStored<InputConverter>(code, [&](auto rule) {
        using Rule = decltype(rule);
        return single ? kStoredReaders<Rule, true>[order] : kStoredReaders<Rule, false>[order];
    });
}

OutputConverter OutputConvDo::Select(uint32_t code)
{
    const uint32_t order = ColorFormatField::OrderBits(code);
    return ChooseStored<OutputConverter>(code, [&](auto rule) { return kStoredWriters<decltype(rule)>[order]; });
}

void SelectInputConverter(sInputConv& conv, uint32_t code)
{
    conv.code = code;
    conv.inputConv = InputConvDo::Select(code);
}

void SelectOutputConverter(sOutputConv& conv, uint32_t code)
{
    conv.code = code;
    conv.outputConv = OutputConvDo::Select(code);
}

} // namespace Veltrin::DataStorage::Detail
