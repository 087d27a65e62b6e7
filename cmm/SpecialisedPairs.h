#pragma once
// The table of specialised processors: one compiled instance of
// tDefCMMProcessing per supported pair of codes, 345 in all, spread over a
// few translation units by input sample size.
//   the 16 integer plain codes x the 16 integer plain codes   256 (factory)
//   the 8 float plain codes x the 8 float plain codes           64 (factory)
//   plain codes without extra channel -> B, G, R (394265)       12 (display)
//   plain codes with one extra channel -> B, G, R, A (396441)   12 (display)
//   B, G, R, A -> B, G, R, A                                      1 (display)
#include "cmm/DefCMMProcessing.h"

#include <array>
#include <span>
#include <utility>

namespace Veltrin::DataStorage::Detail {

using ProcessorMaker = CMM::cProcessing* (*)(const CMM::cXForm::ptr_t&);

struct sSpecialisedPair {
    uint32_t in;
    uint32_t out;
    ProcessorMaker make;
};

// The plain codes by sample size: RGB, Gray, Lab, CMYK without, then with
// one extra channel.
inline constexpr uint32_t kPlainU8[8] = {393241, 327689, 262169, 524321, 393369, 327817, 262297, 524449};
inline constexpr uint32_t kPlainU16[8] = {393242, 327690, 262170, 524322, 393370, 327818, 262298, 524450};
inline constexpr uint32_t kPlainF32[8] = {393240, 327688, 262168, 524320, 393368, 327816, 262296, 524448};
inline constexpr uint32_t kPlainInteger[16] = {393241, 327689, 262169, 524321, 393369, 327817, 262297, 524449,
                                               393242, 327690, 262170, 524322, 393370, 327818, 262298, 524450};
// The display upload's layouts.
inline constexpr uint32_t kDisplayBGR[1] = {394265};
inline constexpr uint32_t kDisplayBGRA[1] = {396441};

template <uint32_t In, uint32_t Out>
CMM::cProcessing* MakeSpecialised(const CMM::cXForm::ptr_t& xform)
{
    return new tDefCMMProcessing<In, Out>(xform);
}

// Every pair of Ins[Begin, End) with every code of Outs.
template <const auto& Ins, size_t Begin, size_t End, const auto& Outs>
constexpr auto PairGrid()
{
    constexpr size_t rows = End - Begin, cols = std::size(Outs);
    return [&]<size_t... K>(std::index_sequence<K...>)
    {
        return std::array<sSpecialisedPair, rows * cols>{sSpecialisedPair{
            Ins[Begin + K / cols], Outs[K % cols], &MakeSpecialised<Ins[Begin + K / cols], Outs[K % cols]>}...};
    }
    (std::make_index_sequence<rows * cols>{});
}

template <class T, size_t... N>
constexpr auto JoinPairs(const std::array<T, N>&... parts)
{
    std::array<T, (N + ...)> all{};
    size_t k = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + k), k += parts.size()), ...);
    return all;
}

// Each translation unit's share.
std::span<const sSpecialisedPair> SpecialisedPairsU8();
std::span<const sSpecialisedPair> SpecialisedPairsU16();
std::span<const sSpecialisedPair> SpecialisedPairsF32();

} // namespace Veltrin::DataStorage::Detail
