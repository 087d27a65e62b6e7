#pragma once
// Colour-space kinds: which working profile a channel set, an ICC colour
// space or a colour value uses. The enumerator names are the settings texts.
#include <QString>

#include <cstdint>
#include <optional>

namespace Veltrin::DataStorage {

enum eColorSpace : int32_t {
    ColorSpace_Unknown = 0,
    ColorSpace_Gray = 1,
    ColorSpace_RGB = 2,
    ColorSpace_CMYK = 3,
    ColorSpace_LAB = 4,
    ColorSpace_Indexed = 5,
    ColorSpace_Count = 6,
};

// 'GRAY' 1, 'RGB ' 2, 'CMYK' 3, 'Lab ' 4, anything else 0.
int ColorSpaceFromSignature(uint32_t signature);
// From the colour part of a channel set: 2 Gray, 28 RGB, 480 CMYK, 3584 Lab, 4096 Indexed.
int ColorSpaceFromChannelSet(uint32_t channelSet);
// The exact enumerator name; no value for any other text.
std::optional<int> ColorSpaceFromString(const QString& text);
QString ColorSpaceName(int kind);

} // namespace Veltrin::DataStorage
