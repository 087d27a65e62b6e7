/*
 * Picks at run time the routines that move stored pixels into and out of the working pixel. A
 * code's sample size and colour space choose the rule, its order bits an entry in that rule's
 * small table, and the setters keep code and routine together.
 */
#include "cmm/StorageConverters.h"

#include "cmm/ColorMath.h"

namespace Veltrin::DataStorage::Detail {

namespace {

using namespace CMM;
using namespace CMM::Conv;

// Indexed by the two order bits.
template <class Rule, bool Single>
constexpr auto kStoredReaders = OrderTable<InputConverter, 4>([]<int Ord>() {
    return &StoredRead<Rule, Ord, Single>;
});
// Indexed like the readers; one table per rule serves every channel count.
template <class Rule>
constexpr auto kStoredWriters = OrderTable<OutputConverter, 4>([]<int Ord>() { return &StoredWrite<Rule, Ord>; });

// The storage Lab rule of each sample rule.
template <class Rule>
struct tStoredLab;
template <>
struct tStoredLab<U8> {
    using type = U8StoredLab;
};
template <>
struct tStoredLab<U16> {
    using type = U16StoredLab;
};
template <>
struct tStoredLab<F32> {
    using type = F32StoredLab;
};

// Turns the code's run-time sample size into a rule type. The pick callback gets a rule object
// only for its type, which it recovers with decltype.
template <class Fn, class Pick>
Fn ChooseStored(uint32_t code, Pick pick)
{
    const bool lab = StoredIsLab(code);
    return ForSampleSize<Fn>(
        code, [&](auto rule) { return lab ? pick(typename tStoredLab<decltype(rule)>::type{}) : pick(rule); });
}

} // namespace

InputConverter InputConvDo::Select(uint32_t code)
{
    const uint32_t order = ColorFormatField::OrderBits(code);
    const bool single = StoredIsSingle(code);
    return ChooseStored<InputConverter>(code, [&](auto rule) {
        using Rule = decltype(rule);
        // Single is a template argument, so the run-time choice has to name both tables.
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
