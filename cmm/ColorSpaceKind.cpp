/*
 * Maps ICC signatures, channel sets and settings texts to colour-space kinds by exact match.
 * Signatures and sets that match nothing become the unknown kind, whereas an unmatched text gives
 * no value.
 */
#include "cmm/ColorSpaceKind.h"

#include "cmm/ColorMath.h"

namespace Veltrin::DataStorage {

namespace {
// Indexed by the enumerator values, so order and length must follow eColorSpace, including its
// Count entry.
const char* const kNames[] = {"ColorSpace_Unknown", "ColorSpace_Gray",    "ColorSpace_RGB",  "ColorSpace_CMYK",
                              "ColorSpace_LAB",     "ColorSpace_Indexed", "ColorSpace_Count"};
} // namespace

int ColorSpaceFromSignature(uint32_t s)
{
    using CMM::Sig;
    switch (s) {
    case Sig("GRAY"): return ColorSpace_Gray;
    case Sig("RGB "): return ColorSpace_RGB;
    case Sig("CMYK"): return ColorSpace_CMYK;
    case Sig("Lab "): return ColorSpace_LAB;
    default: return ColorSpace_Unknown;
    }
}

int ColorSpaceFromChannelSet(uint32_t set)
{
    // Keeps bits 1 to 12, so other channels do not affect the kind: 8192 + 28 is still RGB.
    switch (set & 0x1FFEu) {
    case 2: return ColorSpace_Gray;
    case 28: return ColorSpace_RGB;
    case 480: return ColorSpace_CMYK;
    case 3584: return ColorSpace_LAB;
    case 4096: return ColorSpace_Indexed;
    default: return ColorSpace_Unknown;
    }
}

std::optional<int> ColorSpaceFromString(const QString& text)
{
    for (int i = 0; i < ColorSpace_Count + 1; ++i)
        if (text == QLatin1String(kNames[i]))
            return i;
    return std::nullopt;
}

QString ColorSpaceName(int kind)
{
    return kind >= 0 && kind <= ColorSpace_Count ? QString::fromLatin1(kNames[kind]) : QString();
}

} // namespace Veltrin::DataStorage
